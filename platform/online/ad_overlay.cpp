/*
 * Builds the adverts out of UI objects beneath one overlay root, which is made on demand in the
 * current world. A full-screen view is built once per showing and torn down by hideFullScreen,
 * while setVideoTime and tick update it through the handles kept here. The banner works
 * differently: showBanner stores what is wanted, and tick calls buildBanner, which builds the
 * strip again when its height changes or its objects are gone. Presses go back to the caller
 * through the callbacks handed in.
 */
#include "platform/online/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/reserved_area.h"
#include "platform/ui/scene_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace plat {

namespace {

// Above every canvas of the game, below the toasts.
constexpr int kSortOrder = 1000;
const Color kBadge = Color::fromHex("#ffd23f");
const Color kInk = Color::fromHex("#1b2033");
const Color kGrey = Color::fromHex("#6b7285");
constexpr float kFilmLoop = 2.6f;  // seconds of the house film before it starts again
// The film lays its cells out four to a row, so a new count has to suit that grid, the tray's size
// and the timing in tick.
constexpr int kFilmCells = 16;

using ui::Anchor;

// Uses one point for all three parts of the anchor, which pins an object to a single spot of its
// parent instead of stretching it between two.
Anchor at(float ax, float ay) { return {{ax, ay}, {ax, ay}, {ax, ay}}; }

// The "Ad" mark every advert carries.
void badge(Object* parent, Anchor a, Vec2 pos, float height, bool test) {
    // The longer wording needs a wider pill: at height 52 it is 150.8 wide for a test advert and
    // 91 otherwise. buildBanner repeats both factors to place the text beside the badge, so change
    // them together.
    const float w = height * (test ? 2.9f : 1.75f);
    Object* b = ui::rect(parent, "Badge", a, pos, {w, height});
    ui::image(b, "ui/pill", kBadge);
    Object* t = ui::rect(b, "Text", ui::kStretch, {0, height * 0.04f}, {0, 0});
    ui::text(t, test ? "Test ad" : "Ad", height * 0.56f, kInk);
}

// Text size and margins follow the pill's height, so a height of 104 gives a font of about 43.7.
// The button comes back without a listener, for the caller to attach one.
Button* pill(Object* parent, std::string name, Anchor a, Vec2 pos, Vec2 size, const std::string& words, Color fill) {
    Object* o = ui::rect(parent, std::move(name), a, pos, size);
    ui::image(o, "ui/pill", fill, true);
    Button* b = ui::button(o);
    Object* t = ui::rect(o, "Text", ui::kStretch, {0, size.y * 0.06f}, {-size.y * 0.4f, 0});
    ui::text(t, words, size.y * 0.42f, Color::white());
    return b;
}

Text* label(Object* parent, std::string name, Anchor a, Vec2 pos, Vec2 size, const std::string& words, float font,
            Color color, bool bold, TextAlign align = TextAlign::Center) {
    Object* o = ui::rect(parent, std::move(name), a, pos, size);
    Text* t = ui::text(o, words, font, color, bold);
    t->alignment = align;
    // Wrapping is the default; a caller that needs a single line turns it off on the returned
    // text, as the banner's headline does.
    t->wrap = true;
    return t;
}

// A creative without cells falls back to nine numbered sprites, so i = 10 gives "Dark/2".
// Otherwise its own list repeats: with three cells, i = 7 takes index 1. The modulo lets boards of
// different sizes share one list.
std::string cellSprite(const HouseCreative& c, int i) {
    if (c.cells.empty()) return "Dark/" + std::to_string(1 + i % 9);
    return c.cells[static_cast<std::size_t>(i) % c.cells.size()];
}

}  // namespace

AdOverlay& AdOverlay::get() {
    static AdOverlay o;
    return o;
}

// Returns null when there is no current world, so callers must check before building anything.
Object* AdOverlay::root() {
    if (Object* r = root_.get()) return r;
    World* w = World::current();
    if (!w) return nullptr;
    Object* r = ui::overlayRoot(*w, "AdLayer", kSortOrder, true);
    root_ = Ref<Object>(r);
    // A new root has no banner beneath it, so the remembered height is made invalid and the next
    // buildBanner cannot return early.
    bannerBuiltFor_ = -1;
    return r;
}

void AdOverlay::showRewarded(const HouseCreative& c, bool test, std::function<void()> onClose) {
    hideFullScreen();
    Object* r = root();
    if (!r) return;
    Object* v = ui::rect(r, "Rewarded", ui::kStretch, {0, 0}, {0, 0});
    ui::image(v, "ads/video_back", Color::white(), true);

    // The film: a little board of the advertised look filling up and clearing, over and over.
    Object* stage = ui::rect(v, "Film", at(0.5f, 0.5f), {0, 70}, {620, 760});
    if (!c.picture.empty()) ui::image(stage, c.picture, {1, 1, 1, 0.9f});
    Object* tray = ui::rect(stage, "Board", at(0.5f, 0.5f), {0, -60}, {440, 440});
    ui::image(tray, "ui/panel_dark", {1, 1, 1, 0.88f});
    for (int i = 0; i < kFilmCells; ++i) {
        // Centres are 100 apart around the middle of the tray: cell 5 is column 1, row 1, at (-50,
        // 50).
        const float x = -150.0f + 100.0f * static_cast<float>(i % 4), y = 150.0f - 100.0f * static_cast<float>(i / 4);
        Object* cell = ui::rect(tray, "Cell" + std::to_string(i), at(0.5f, 0.5f), {x, y}, {92, 92});
        ui::image(cell, cellSprite(c, i), Color::white());
        // Cells start at zero size, and tick scales them up from there.
        cell->transform.localScale = {0, 0, 1};
    }
    label(stage, "Headline", at(0.5f, 1), {0, -90}, {580, 120}, c.headline, 44, Color::white(), true);
    // tick finds the cells by child index 0 to 15, so the tray should hold nothing else ahead of
    // them. Setting this handle is also what starts the film.
    board_ = Ref<Object>(tray);
    filmTime_ = 0;

    Object* bar = ui::rect(v, "Progress", {{0, 1}, {1, 1}, {0, 1}}, {0, 0}, {0, 10});
    Image* p = ui::image(bar, "ui/white", c.accent);
    p->fillAmount = 0;
    progress_ = Ref<Image>(p);

    badge(v, at(0, 1), {90, -66}, 52, test);
    Object* cd = ui::rect(v, "Countdown", at(1, 1), {-250, -66}, {250, 56});
    ui::image(cd, "ui/pill", {1, 1, 1, 0.16f});
    Object* cdt = ui::rect(cd, "Text", ui::kStretch, {0, 2}, {0, 0});
    countdown_ = Ref<Text>(ui::text(cdt, "", 26, Color::white()));
    // No real countdown value is negative, so the first setVideoTime is sure to write the text.
    shownSeconds_ = -1;

    Object* close = ui::rect(v, "Close", at(1, 1), {-64, -66}, {80, 80});
    ui::image(close, "ads/close", Color::white(), true);
    ui::button(close)->AddListener(std::move(onClose));

    Object* info = ui::rect(v, "Info", at(0.5f, 0), {0, 110}, {660, 150});
    ui::image(info, "ads/card", Color::white());
    Object* icon = ui::rect(info, "Icon", at(0, 0.5f), {26, 0}, {104, 104});
    ui::image(icon, c.icon.empty() ? "ui/splash_logo" : c.icon, Color::white())->preserveAspect = true;
    label(info, "Advertiser", at(0, 0.5f), {150, 30}, {300, 44}, c.advertiser, 30, kInk, true, TextAlign::Left);
    label(info, "Body", at(0, 0.5f), {150, -22}, {290, 64}, c.body.empty() ? "Sponsored" : c.body, 21, kGrey, false,
          TextAlign::Left);
    // Drawn without a button: a rewarded view takes no click callback, and its only control is the
    // close button.
    Object* cta = ui::rect(info, "CallToAction", at(1, 0.5f), {-26, 0}, {170, 76});
    ui::image(cta, "ui/pill", c.accent);
    Object* ctat = ui::rect(cta, "Text", ui::kStretch, {0, 4}, {-20, 0});
    ui::text(ctat, c.callToAction, 26, Color::white());
    rewarded_ = Ref<Object>(v);
}

void AdOverlay::setVideoTime(double elapsed, double total) {
    const double left = std::max(0.0, total - elapsed);
    if (Image* p = progress_.get()) p->fillAmount = total > 0 ? static_cast<float>(std::min(1.0, elapsed / total)) : 1;
    const int secs = static_cast<int>(std::ceil(left));
    // Called on each frame of a video, so the text is set only when the whole second changes.
    if (secs != shownSeconds_) {
        shownSeconds_ = secs;
        if (Text* t = countdown_.get()) t->setText("Reward in " + std::to_string(secs) + " s");
    }
}

void AdOverlay::showInterstitial(const HouseCreative& c, bool test, std::function<void()> onClose,
                                 std::function<void()> onCallToAction) {
    hideFullScreen();
    Object* r = root();
    if (!r) return;
    Object* v = ui::rect(r, "Interstitial", ui::kStretch, {0, 0}, {0, 0});
    ui::image(v, "ui/white", {0.03f, 0.04f, 0.09f, 0.82f}, true);
    Object* card = ui::rect(v, "Card", at(0.5f, 0.5f), {0, 0}, {620, 1060});
    ui::image(card, "ads/card", Color::white());
    Object* pic = ui::rect(card, "Picture", at(0.5f, 1), {0, -100}, {540, 460});
    ui::image(pic, c.picture.empty() ? "ads/video_back" : c.picture, Color::white());
    // This board is still: its cells are built at full size and board_ is not set, so tick leaves
    // it alone. Cell 5 is column 2, row 1, at (90, 0).
    Object* tray = ui::rect(pic, "Board", at(0.5f, 0.5f), {0, 0}, {300, 300});
    ui::image(tray, "ui/panel_dark", {1, 1, 1, 0.9f});
    for (int i = 0; i < 9; ++i) {
        // A finished little board: the picture of the look being advertised.
        const float x = -90.0f + 90.0f * static_cast<float>(i % 3), y = 90.0f - 90.0f * static_cast<float>(i / 3);
        Object* cell = ui::rect(tray, "Cell" + std::to_string(i), at(0.5f, 0.5f), {x, y}, {82, 82});
        ui::image(cell, cellSprite(c, i), Color::white());
    }
    badge(card, at(0, 1), {80, -48}, 48, test);
    Object* close = ui::rect(card, "Close", at(1, 1), {-48, -48}, {80, 80});
    ui::image(close, "ads/close", Color::white(), true);
    ui::button(close)->AddListener(std::move(onClose));

    label(card, "Headline", at(0.5f, 0), {0, 390}, {540, 110}, c.headline, 44, kInk, true);
    label(card, "Body", at(0.5f, 0), {0, 310}, {540, 80}, c.body, 27, kGrey, false);
    label(card, "Advertiser", at(0.5f, 0), {0, 250}, {540, 44}, c.advertiser, 26, kGrey, true);
    pill(card, "CallToAction", at(0.5f, 0), {0, 120}, {380, 104}, c.callToAction, c.accent)
        ->AddListener(std::move(onCallToAction));
    interstitial_ = Ref<Object>(v);
}

// Both full-screen builders call this first, so two views cannot overlap, and calling it with
// nothing shown does no harm. Resetting board_ stops the film in tick; the other handles go too,
// so setVideoTime has nothing left to touch.
void AdOverlay::hideFullScreen() {
    World* w = World::current();
    if (Object* v = rewarded_.get(); v && w) w->Destroy(v);
    if (Object* v = interstitial_.get(); v && w) w->Destroy(v);
    rewarded_.reset();
    interstitial_.reset();
    board_.reset();
    countdown_.reset();
    progress_.reset();
}

// Everything needed to draw the strip is stored, because buildBanner runs again from tick long
// after this call has returned.
void AdOverlay::showBanner(const HouseCreative& c, AdSize size, bool test, std::function<void()> onClick) {
    bannerWanted_ = true;
    bannerCreative_ = c;
    bannerSize_ = size;
    bannerTest_ = test;
    bannerClick_ = std::move(onClick);
    // Must come before buildBanner, which takes the strip's height from the reserved area.
    ReservedArea::setBottomDp(size.heightDp);
    // Forces a rebuild even at an unchanged height, since the creative, size or test mark may be
    // new.
    bannerBuiltFor_ = -1;
    buildBanner();
}

void AdOverlay::hideBanner() {
    // Cleared so that the next tick does not build the strip again.
    bannerWanted_ = false;
    ReservedArea::setBottomDp(0);
    if (Object* b = banner_.get(); b && World::current()) World::current()->Destroy(b);
    banner_.reset();
    bannerBuiltFor_ = -1;
}

// The wish alone is not enough: without a world the banner is wanted but has no objects.
bool AdOverlay::bannerShown() const { return bannerWanted_ && banner_; }

void AdOverlay::buildBanner() {
    Object* r = root();
    if (!r || !bannerWanted_) return;
    const SizeF window = adWindowSize();
    const float sf = SceneRenderer::canvasScale(*r->GetComponent<Canvas>(), window);
    const SizeF px = bannerSize_.pixels(window);
    // Dividing by the canvas scale turns pixels into canvas units: 150 px at a scale of 1.5 is 100
    // units.
    const float h = ReservedArea::bottomPx(window) / sf, w = px.w / sf;
    // This early return makes the call from tick cheap. Differences under half a unit are ignored,
    // and the -1 marker is at least 1 away from a height of zero or more, so it forces a build.
    if (std::fabs(h - bannerBuiltFor_) < 0.5f && banner_) return;
    if (Object* old = banner_.get()) r->world()->Destroy(old);
    bannerBuiltFor_ = h;

    Object* bar = ui::rect(r, "Banner", {{0, 0}, {1, 0}, {0.5f, 0}}, {0, 0}, {0, h});
    ui::image(bar, "ads/strip", Color::white(), true);
    Object* ad = ui::rect(bar, "Advert", at(0.5f, 0.5f), {0, 0}, {w, h});
    ui::image(ad, "ui/white", Color::fromHex("#202a4a"), true);
    // The whole advert is one button, not just its call to action. The callback is read at the
    // moment of the press, so it is the one showBanner stored last.
    ui::button(ad)->AddListener([this] {
        if (bannerClick_) bannerClick_();
    });
    const HouseCreative& c = bannerCreative_;
    const float u = std::min(h, 140.0f);  // the row's height: fonts follow it
    // The medium rectangle stacks picture, headline and call to action, placed by fractions of its
    // height; the other kinds share the single row below.
    if (bannerSize_.kind == AdSize::Kind::MediumRectangle) {
        Object* pic = ui::rect(ad, "Picture", {{0, 0.42f}, {1, 1}, {0.5f, 0.5f}}, {0, 0}, {0, 0});
        ui::image(pic, c.picture.empty() ? "ads/video_back" : c.picture, Color::white());
        label(ad, "Headline", {{0, 0.22f}, {1, 0.42f}, {0.5f, 0.5f}}, {0, 0}, {-24, 0}, c.headline, h * 0.055f,
              Color::white(), true);
        pill(ad, "CallToAction", {{0.5f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}}, {0, 0}, {w * 0.5f, h * 0.12f},
             c.callToAction, c.accent);
        badge(ad, at(0, 1), {h * 0.1f, -h * 0.06f}, h * 0.075f, bannerTest_);
    } else {
        // One row: icon, the words, the call to action; sized from the bar's height.
        Object* icon = ui::rect(ad, "Icon", at(0, 0.5f), {u * 0.18f, 0}, {u * 0.7f, u * 0.7f});
        ui::image(icon, c.icon.empty() ? "ui/splash_logo" : c.icon, Color::white())->preserveAspect = true;
        // With u = 100 and w = 1000 the text starts at 105, the call to action is 230 wide (2.3 u
        // is less than 30% of w), and 1000 - 105 - 230 - 35 leaves 630 for words. The floor of 40
        // keeps the width positive on a narrow strip.
        const float textLeft = u * 1.05f, ctaW = std::min(w * 0.3f, u * 2.3f);
        const float textW = std::max(40.0f, w - textLeft - ctaW - u * 0.35f);
        // One line of headline: its size shrinks until a rough measure of it fits the space.
        const float font = std::min(u * 0.27f, textW / (0.68f * static_cast<float>(std::max<std::size_t>(8, c.headline.size()))));
        Text* head = label(ad, "Headline", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {textLeft, u * 0.16f}, {textW, u * 0.42f},
                           c.headline, font, Color::white(), true, TextAlign::Left);
        // The font was chosen to fit one line, so wrapping is off. In a width of 630 with u = 100,
        // a 30 character headline keeps the cap of 27, while 50 characters bring it down to about
        // 18.5.
        head->wrap = false;
        // Works out the width badge will give itself, so the advertiser's name starts just to the
        // right of it.
        const float badgeH = u * 0.28f, badgeW = badgeH * (bannerTest_ ? 2.9f : 1.75f);
        badge(ad, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {textLeft, -u * 0.2f}, badgeH, bannerTest_);
        label(ad, "Advertiser", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {textLeft + badgeW + u * 0.1f, -u * 0.2f},
              {textW - badgeW - u * 0.1f, u * 0.34f}, c.advertiser, u * 0.21f, Color::fromHex("#c5cbe0"), false,
              TextAlign::Left);
        Object* cta = ui::rect(ad, "CallToAction", at(1, 0.5f), {-ctaW * 0.5f - u * 0.18f, 0}, {ctaW, u * 0.56f});
        ui::image(cta, "ui/pill", c.accent);
        Object* t = ui::rect(cta, "Text", ui::kStretch, {0, u * 0.03f}, {-u * 0.2f, 0});
        ui::text(t, c.callToAction, u * 0.24f, Color::white());
    }
    banner_ = Ref<Object>(bar);
}

void AdOverlay::tick(float dt) {
    // Done before the film's early return, as a banner can be up with no video. Checking on each
    // tick is how the strip follows a resized window or a new root.
    if (bannerWanted_) buildBanner();
    Object* tray = board_.get();
    if (!tray) return;
    // Cells pop in one after another, the full board holds a moment, then everything clears.
    filmTime_ = std::fmod(filmTime_ + dt, static_cast<double>(kFilmLoop));
    const float t = static_cast<float>(filmTime_);
    // Cells start 1.6 / 16 = 0.1 s apart, so the last begins at 1.5 s and is full by 1.68 s. The
    // board then holds until 2.1 s and shrinks away by 2.6 s, when the loop restarts.
    const float fillEnd = 1.6f, clearAt = 2.1f;
    for (int i = 0; i < kFilmCells; ++i) {
        Object* cell = tray->GetChild(i);
        if (!cell) continue;
        float s;
        if (t < clearAt) {
            // k runs from 0 to 1 over the cell's own 0.18 s and is clamped outside it, so a cell
            // whose turn has not come stays at size zero. Cell 5 starts at 0.5 s; at 0.59 s k is
            // 0.5 and the scale is 1 - 0.25 + 0.12 = 0.87.
            const float k = clamp01((t - static_cast<float>(i) * fillEnd / kFilmCells) / 0.18f);
            s = 1 - (1 - k) * (1 - k) + 0.12f * std::sin(k * 3.14159f);  // a little overshoot
        } else {
            // All cells shrink together here: at 2.35 s, halfway from 2.1 to 2.6, each is at half
            // size.
            s = 1 - clamp01((t - clearAt) / (kFilmLoop - clearAt));
        }
        cell->transform.localScale = {s, s, 1};
    }
}

}  // namespace plat
