#pragma once
// A tablet sees the board at a phone's size: on Android the camera zooms out a little on large
// screens (over 6.5 inches across) and on two particular screen sizes. Run at start and again
// whenever the screen's size changes.
#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/render/sprite_renderer.h"

class CameraScaler : public plat::Component {
public:
    // ---- Set up in the scene ----
    plat::Ref<plat::SpriteRenderer> bg;  // held only

    static constexpr float kTabletZoom = 0.8f;
    static constexpr float kPhoneZoom = 1.0f;
    static constexpr float kTabletInches = 6.5f;

    void SetScreenSize();
    // The screen's diagonal in inches; 0 (and a log line) when the size or the dpi is unknown.
    static float DeviceDiagonalSizeInInches();

    static void Describe(plat::TypeBuilder<CameraScaler>& t);

protected:
    void Start() override;
    void Update() override;

private:
    int seenW_ = -1, seenH_ = -1;
};
