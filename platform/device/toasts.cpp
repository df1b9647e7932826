#include "platform/device/toasts.h"

#include <algorithm>

#include "platform/engine/frame_demand.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/plain_text.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace plat {

namespace {

// Above every canvas of the game and above the adverts; not full-window, so a toast stays
// clear of a banner docked at the bottom.
constexpr int kSortOrder = 2000;
constexpr float kFadeSeconds = 0.2f;
constexpr float kFontSize = 30;
constexpr float kMaxWidth = 640;
constexpr float kPadding = 44;

struct State {
    std::string text;
    float remaining = 0;
    float duration = 0;
    std::int64_t shown = 0;
    Ref<Object> root;
    Ref<Object> pill;
    Ref<Image> back;
    Ref<Text> label;
};

State& state() {
    static State s;
    return s;
}

void build(State& s) {
    World* w = World::current();
    if (!w) return;
    Object* root = ui::overlayRoot(*w, "ToastLayer", kSortOrder, false);
    Object* pill = ui::rect(root, "Toast", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {0, 190}, {400, 84});
    s.back = Ref<Image>(ui::image(pill, "ui/pill", Color::fromHex("#2b2f38f0")));
    Object* words = ui::rect(pill, "Text", ui::kStretch, {0, 4}, {-kPadding, -16});
    Text* t = ui::text(words, "", kFontSize, Color::white(), false);
    t->wrap = true;
    s.label = Ref<Text>(t);
    s.pill = Ref<Object>(pill);
    s.root = Ref<Object>(root);
}

// A rough width of the words at this size, so the pill hugs short messages and wraps long ones
// onto a second line; the renderer lays the words out exactly inside it.
Vec2 pillSize(const std::string& text) {
    std::size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    const float oneLine = kPadding + static_cast<float>(chars) * kFontSize * 0.52f;
    if (oneLine <= kMaxWidth) return {std::max(160.0f, oneLine), 84};
    return {kMaxWidth, 128};
}

void apply(State& s) {
    if (!s.root) build(s);
    Object* root = s.root.get();
    if (!root) return;
    const bool on = s.remaining > 0;
    root->SetActive(on);
    if (!on) return;
    const float shownFor = s.duration - s.remaining;
    const float alpha = std::min({1.0f, shownFor / kFadeSeconds + 0.25f, s.remaining / kFadeSeconds});
    if (Image* b = s.back.get()) b->color.a = 0.94f * alpha;
    if (Text* t = s.label.get()) {
        t->setText(s.text);
        t->color.a = alpha;
    }
    if (Object* p = s.pill.get())
        if (auto* rt = p->GetComponent<RectTransform>()) rt->sizeDelta = pillSize(s.text);
}

void pump() {
    State& s = state();
    if (s.remaining <= 0) return;
    s.remaining -= Time::deltaTime;
    // Counted on frame time: the window must not sleep through the end of a toast.
    FrameDemand::everyFrame();
    // Frame times are floats: a sliver left over from rounding is no time at all.
    if (s.remaining <= 0.0005f) s.remaining = 0;
    apply(s);
}

void show(std::string_view text, float seconds) {
    State& s = state();
    MainThread::every(&pump);
    s.text = plainText(text);
    s.duration = seconds;
    s.remaining = s.text.empty() ? 0 : seconds;
    ++s.shown;
    Log::Info("toast: " + s.text);
    apply(s);
}

}  // namespace

void Toasts::ShowLong(std::string_view text) { show(text, kLongSeconds); }
void Toasts::ShowShort(std::string_view text) { show(text, kShortSeconds); }
const std::string& Toasts::current() {
    static const std::string none;
    return state().remaining > 0 ? state().text : none;
}
float Toasts::remainingSeconds() { return state().remaining; }
std::int64_t Toasts::shownCount() { return state().shown; }
void Toasts::clear() {
    State& s = state();
    s.remaining = 0;
    s.text.clear();
    if (Object* r = s.root.get()) r->SetActive(false);
}

}  // namespace plat
