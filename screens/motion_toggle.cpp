/*
 * Toggle stores the opposite setting first, because Show reads it back for the label.
 */
#include "screens/motion_toggle.h"

#include "pieces/motion.h"

void MotionToggle::Toggle() {
    Motion::ReducedMotion = Motion::reduced() ? 0 : 1;
    Show();
}

void MotionToggle::Show() {
    if (plat::Text* t = label.get()) t->setText(Motion::reduced() ? "Reduced motion: on" : "Reduced motion: off");
}
