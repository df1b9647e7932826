#pragma once
// The animation player of a UI panel: keyframed tracks that move, scale, turn, fade, show or hide
// objects of the panel, played once from the panel's first frame; when the last moment passes it
// calls its end-of-animation listeners (how the tutorial's panels hand over to the next one).
//
// Scene data, one track per changing value:
//   {"type": "PanelAnimator", "duration": 4.2, "onEnd": ["/TutorialCanvas:TutorialManager.FirstPanelAimEnd"],
//    "tracks": [{"target": "Card/Hand", "prop": "pos", "ease": "InOutQuad", "keys": [[0, 120, -300], [0.8, 0, -40]]}]}
// A target is a path below the animator's object ("" is the object itself). Keys are
// [time, value...]: pos takes x and y (the anchored position, canvas units), scale one uniform
// factor or x and y, rot degrees, alpha sets the opacity of every picture and label in the
// target's subtree, and active shows (1) or hides (0) the target from that moment on.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"
#include "platform/engine/component_type.h"
#include "platform/engine/easing.h"
#include "platform/engine/field_value.h"
#include "platform/engine/listener.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

struct AnimTrack {
    enum class Prop : std::uint8_t { Position, Scale, Rotation, Alpha, Active };
    struct Key {
        float t = 0;
        float v[2] = {0, 0};
        int n = 1;  // values given
    };

    std::string targetPath;
    plat::Ref<plat::Object> target;  // resolved when the animator wakes
    Prop prop = Prop::Position;
    plat::Ease ease = plat::Ease::InOutQuad;
    std::vector<Key> keys;  // by time

    // The value at time t: held before the first key and after the last, eased between keys
    // (a step for Active).
    Key valueAt(float t) const;
    static bool readScene(const nlohmann::json& j, AnimTrack& out, plat::FieldResolver& r, std::string& err);
};

class PanelAnimator : public plat::Component {
public:
    float duration = 1;
    std::vector<AnimTrack> tracks;
    std::vector<plat::Listener> onEnd;

    float elapsed() const { return elapsed_; }
    bool finished() const { return ended_; }
    // Shows the animation at time t (tests, and every frame while playing).
    void Apply(float t);

    static void Describe(plat::TypeBuilder<PanelAnimator>& t) {
        t.field("duration", &PanelAnimator::duration).field("tracks", &PanelAnimator::tracks).field("onEnd", &PanelAnimator::onEnd);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
    bool ended_ = false;
};
