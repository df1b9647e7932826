#pragma once
// Keeps the listed panels inside the display's safe area (away from notches and rounded corners):
// each panel's anchors span exactly the safe part of its canvas. Checked every frame, so a
// rotation, a resize or a new safe area is followed.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"

class canvasScalerHandle : public plat::Component {
public:
    // ---- Set up in the scene ----
    int resWidht = 720;
    int resHeight = 1440;
    float match = 0.5f;
    std::vector<plat::Ref<plat::RectTransform>> Panels;

    // ---- Taken from the screen ----
    int width = 0;
    int height = 0;
    plat::RectF LastSafeArea;  // pixels, all zero until first applied

    // Reads the safe area and, when it or the screen changed, sets the panels' anchors.
    void ApplySafeArea();

    static void Describe(plat::TypeBuilder<canvasScalerHandle>& t);

protected:
    void Start() override { ApplySafeArea(); }
    void Update() override { ApplySafeArea(); }

private:
    void SetAnchors(plat::Vec2 min, plat::Vec2 max);
    bool warnedEmpty_ = false;
};
