/*
 * Plays keyframe tracks on a panel and the objects below it. readScene checks each track as it is
 * loaded, Awake turns target paths into objects, and Start applies the pose at time 0. Update then
 * advances the clock and has Apply write each track's valueAt result to its target. Once the
 * duration is reached the player stops for good and calls the onEnd listeners once.
 */
#include "screens/panel_animator.h"
#include "pieces/motion.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/frame_demand.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

struct NamedEase {
    const char* name;
    plat::Ease ease;
};
// Names are matched exactly, capitals included; a name missing here makes readScene reject the
// track.
constexpr NamedEase kEases[] = {
    {"Linear", plat::Ease::Linear},       {"InQuad", plat::Ease::InQuad},       {"OutQuad", plat::Ease::OutQuad},
    {"InOutQuad", plat::Ease::InOutQuad}, {"InCubic", plat::Ease::InCubic},     {"OutCubic", plat::Ease::OutCubic},
    {"InOutCubic", plat::Ease::InOutCubic}, {"InSine", plat::Ease::InSine},     {"OutSine", plat::Ease::OutSine},
    {"InOutSine", plat::Ease::InOutSine}, {"InBack", plat::Ease::InBack},       {"OutBack", plat::Ease::OutBack},
    {"InOutBack", plat::Ease::InOutBack}, {"OutElastic", plat::Ease::OutElastic}, {"OutBounce", plat::Ease::OutBounce},
};

struct NamedProp {
    const char* name;
    AnimTrack::Prop prop;
    int values;  // most values a key may carry
};
// The value count must be above zero: readScene takes a count of 0 as the sign that no name
// matched.
constexpr NamedProp kProps[] = {
    {"pos", AnimTrack::Prop::Position, 2}, {"scale", AnimTrack::Prop::Scale, 2}, {"rot", AnimTrack::Prop::Rotation, 1},
    {"alpha", AnimTrack::Prop::Alpha, 1},  {"active", AnimTrack::Prop::Active, 1},
};

// Overwrites the alpha of every graphic on the object and below it. Nothing is multiplied, so a
// child drawn at 0.5 becomes fully opaque when the track reaches 1.
void setAlpha(plat::Object* o, float a) {
    for (const auto& c : o->components())
        if (auto* g = dynamic_cast<plat::Graphic*>(c.get())) g->color.a = a;
    for (plat::Object* child : o->children()) setAlpha(child, a);
}

}  // namespace

// Times outside the keys hold the first or last key. Between them, linear keys of 0 at 0 s and 10
// at 1 s give 2.5 at 0.25 s.
AnimTrack::Key AnimTrack::valueAt(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front();
    if (t >= keys.back().t) return keys.back();
    // The search needs no bound because t is already known to lie before the last key. Two keys in
    // mid-track may share a time to make a jump: with 5 and then 9 at 1 s, t = 1 reads 5 and later
    // times start from 9.
    std::size_t i = 1;
    while (keys[i].t < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Switches are not blended: the earlier state holds until the next key's time is reached.
    if (prop == Prop::Active) return b.t <= t ? b : a;
    const float span = b.t - a.t;
    // The Back and Elastic eases can leave the range 0 to 1, so a blended value may overshoot its
    // keys.
    const float u = plat::evaluate(ease, span > 0 ? (t - a.t) / span : 1.0f);
    Key k = b;
    for (int n = 0; n < 2; ++n) k.v[n] = a.v[n] + (b.v[n] - a.v[n]) * u;
    return k;
}

bool AnimTrack::readScene(const nlohmann::json& j, AnimTrack& out, plat::FieldResolver&, std::string& err) {
    if (!j.is_object()) return err = "expected a track {\"target\", \"prop\", \"keys\"}", false;
    // Starts from defaults, so no keys or ease of an earlier read survive. After a failure the
    // track may be only partly filled.
    out = AnimTrack{};
    if (auto it = j.find("target"); it != j.end()) {
        if (!it->is_string()) return err = "track target: expected a path below the animator", false;
        out.targetPath = it->get<std::string>();
    }
    auto prop = j.find("prop");
    if (prop == j.end() || !prop->is_string()) return err = "track: expected \"prop\" (pos, scale, rot, alpha or active)", false;
    int most = 0;
    for (const auto& p : kProps)
        if (*prop == p.name) out.prop = p.prop, most = p.values;
    if (most == 0) return err = "track: unknown prop " + prop->get<std::string>(), false;
    if (auto it = j.find("ease"); it != j.end()) {
        bool known = false;
        for (const auto& e : kEases)
            if (it->is_string() && *it == e.name) out.ease = e.ease, known = true;
        if (!known) return err = "track: unknown ease " + it->dump(), false;
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) return err = "track: expected a list of keys", false;
    for (const auto& k : *keys) {
        // A key is its time plus one value, or two for pos and scale; [0.5, 90] suits rot, while
        // [0.5, 90, 0] is refused.
        if (!k.is_array() || k.size() < 2 || k.size() > static_cast<std::size_t>(most) + 1)
            return err = "track key " + k.dump() + ": expected [time, value" + (most > 1 ? ", value]" : "]"), false;
        Key key;
        for (const auto& num : k)
            if (!num.is_number()) return err = "track key " + k.dump() + ": expected numbers", false;
        key.t = k[0].get<float>();
        key.n = static_cast<int>(k.size()) - 1;
        for (int n = 0; n < key.n; ++n) key.v[n] = k[static_cast<std::size_t>(n) + 1].get<float>();
        // A single value serves both axes, so the scale key [0.5, 2] means 2 by 2.
        if (key.n == 1) key.v[1] = key.v[0];
        // valueAt searches forward and relies on this order. Equal times are accepted.
        if (!out.keys.empty() && key.t < out.keys.back().t) return err = "track keys must be in time order", false;
        out.keys.push_back(key);
    }
    return true;
}

void PanelAnimator::Awake() {
    for (auto& track : tracks) {
        plat::Object* o = track.targetPath.empty() ? gameObject() : gameObject()->FindChild(track.targetPath);
        // A missing target is logged and left null; Apply skips that track and the others still
        // play.
        if (!o) plat::Log::Error("PanelAnimator: no " + track.targetPath + " below " + gameObject()->path());
        track.target = plat::Ref<plat::Object>(o);
    }
}

void PanelAnimator::Start() { Apply(0); }

void PanelAnimator::Update() {
    if (ended_) return;
    // A key held still for a while would look like a screen at rest to the sleeping window.
    plat::FrameDemand::everyFrame();
    // Reduced motion plays the same keys faster, so every panel still ends where it should.
    const float lasts = Motion::seconds(duration);
    // Time is stretched, not the keys: a duration of 2 s that should last 0.5 s advances four
    // times as fast. If it should last no time at all, one step reaches the end.
    elapsed_ += lasts > 0 ? plat::Time::deltaTime * (duration / lasts) : duration;
    Apply(elapsed_);
    if (elapsed_ < duration) return;
    // Set before the listeners run, so a later Update cannot call them again.
    ended_ = true;
    // Copied: a listener may switch this panel off or bring in the next one.
    const auto listeners = onEnd;
    for (const auto& l : listeners) l.invoke();
}

void PanelAnimator::Apply(float t) {
    // Tracks run in list order; when two drive the same property of one object, the later one
    // wins.
    for (const auto& track : tracks) {
        plat::Object* o = track.target.get();
        if (!o || track.keys.empty()) continue;
        const AnimTrack::Key k = track.valueAt(t);
        switch (track.prop) {
            case AnimTrack::Prop::Position:
                // UI objects move by their anchored position; others move in local space and keep
                // their depth.
                if (auto* rt = o->GetComponent<plat::RectTransform>())
                    rt->anchoredPosition = {k.v[0], k.v[1]};
                else
                    o->transform.localPosition = {k.v[0], k.v[1], o->transform.localPosition.z};
                break;
            case AnimTrack::Prop::Scale: o->transform.localScale = {k.v[0], k.v[1], 1}; break;
            case AnimTrack::Prop::Rotation: o->transform.localEulerAngles.z = k.v[0]; break;
            // Clamped because an overshooting ease can pass 0 or 1.
            case AnimTrack::Prop::Alpha: setAlpha(o, std::clamp(k.v[0], 0.0f, 1.0f)); break;
            case AnimTrack::Prop::Active: {
                const bool on = k.v[0] >= 0.5f;
                // SetActive is called only on a real change, not on every frame the state holds.
                if (o->activeSelf() != on) o->SetActive(on);
                break;
            }
        }
    }
}
