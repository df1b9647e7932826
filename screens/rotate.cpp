/*
 * Turns a copy of the angles taken at Start, so rotation set elsewhere later is overwritten.
 */
#include "screens/rotate.h"

#include "platform/engine/object.h"
#include "platform/engine/time.h"

void Rotate::Start() { angle = transform().localEulerAngles; }

void Rotate::Update() {
    angle.y += plat::Time::deltaTime * kDegreesPerSecond;
    transform().localEulerAngles = angle;
}
