#pragma once
// A full-screen world picture: keeps its sprite renderer just large enough to cover everything
// the camera shows, at the picture's own proportions, centred on the camera, whatever the
// window's shape. Pictures and skins are portrait (720 x 1440), so a tall phone crops the sides
// and a wide window the top and bottom.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/vec.h"

class BackgroundCover : public plat::Component {
public:
    // Width over height of the pictures shown.
    float aspect = 0.5f;
    // Extra cover on every side, in world units, so no edge shows while the window is resized.
    float margin = 0.5f;

    // The size that covers a visible area of w x h.
    static plat::Vec2 CoverSize(float visibleW, float visibleH, float aspect, float margin);

    static void Describe(plat::TypeBuilder<BackgroundCover>& t) {
        t.field("aspect", &BackgroundCover::aspect).field("margin", &BackgroundCover::margin);
    }

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};
