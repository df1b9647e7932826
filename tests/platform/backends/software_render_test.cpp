// Draws through the headless host's software target and checks the written PNG pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/engine/log.h"
#include "tests/platform/backends/backend_test_files.h"

namespace plat {
namespace {

// Left half red, right half green: shows position, rotation direction and tint at once.
constexpr const char* kHalvesSvg =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- test sprite -->\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
    "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
    "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#00ff00\"/></svg>";

// Places a shape by its centre, so (100, 100) with size 100 by 100 covers 50 to 150 on both axes.
// Angle, tint and clip are not set here and keep DrawCommand's defaults; callers change them on
// the returned copy.
DrawCommand command(DrawCommand::Kind kind, std::int32_t id, float cx, float cy, float w, float h) {
    DrawCommand c;
    c.kind = kind;
    c.id = id;
    c.cx = cx;
    c.cy = cy;
    c.w = w;
    c.h = h;
    return c;
}

// The ids are handed out by the renderer that built the scene, so a scene must be submitted to
// that same renderer.
struct Scene {
    SpriteId halves = -1;
    TextId label = -1;
    SizeF labelSize;
    DrawList list;
};

// Looks up the sprite and lays out the label first, because the commands carry their ids. The
// halves sprite file must already be in the asset folder. The probes in the pixel test are tied to
// the positions used here, so moving a shape means moving its probes too.
Scene buildScene(RenderBackend& r) {
    Scene s;
    s.halves = r.sprite("Test/halves");
    s.label = r.createText();
    TextStyle style;
    style.pixelSize = 48;
    style.bold = true;
    s.labelSize = r.setText(s.label, "Hi", style);
    s.list.clear = Color{0, 0, 0, 1};
    s.list.commands.push_back(command(DrawCommand::Kind::Sprite, s.halves, 100, 100, 100, 100));
    DrawCommand turned = command(DrawCommand::Kind::Sprite, s.halves, 300, 100, 100, 100);
    // A positive angle turns counter-clockwise on screen: the red left half ends up at the bottom
    // and the green right half on top.
    turned.angle = 90;
    s.list.commands.push_back(turned);
    DrawCommand faded = command(DrawCommand::Kind::Sprite, s.halves, 450, 100, 100, 100);
    // Half alpha over the black clear colour halves the red: 255 * 0.5 is about 128, which the
    // probe at (420, 100) expects.
    faded.tint = Color{1, 1, 1, 0.5f};
    s.list.commands.push_back(faded);
    DrawCommand blue = command(DrawCommand::Kind::Rect, -1, 100, 300, 80, 40);
    blue.tint = Color{0, 0, 1, 1};
    s.list.commands.push_back(blue);
    DrawCommand clipped = command(DrawCommand::Kind::Rect, -1, 300, 300, 100, 100);
    // The rect spans x 250 to 350 but the clip spans 300 to 350, so its left half is cut: (320,
    // 300) is white and (280, 300) stays black.
    clipped.clipX = 300;
    clipped.clipY = 250;
    clipped.clipW = 50;
    clipped.clipH = 100;
    s.list.commands.push_back(clipped);
    // Turned by 90 degrees, the 100 by 20 bar covers x 460 to 480 and y 250 to 350. Unturned it
    // would cover x 420 to 520, so the probe at (505, 300) catches a rotation that was ignored.
    DrawCommand bar = command(DrawCommand::Kind::Rect, -1, 470, 300, 100, 20);  // stands upright
    bar.angle = 90;
    bar.tint = Color{0, 1, 1, 1};
    s.list.commands.push_back(bar);
    // Width and height are zero because a text takes its extent from its layout; (270, 600) is the
    // centre of that block.
    DrawCommand text = command(DrawCommand::Kind::Text, s.label, 270, 600, 0, 0);
    text.tint = Color{1, 1, 0, 1};
    s.list.commands.push_back(text);
    s.list.commands.push_back(command(DrawCommand::Kind::Sprite, -1, 50, 50, 10, 10));  // missing: nothing
    return s;
}

class SoftwareRender : public ::testing::Test {
  protected:
    // Runs before the test body creates a host, so the file is there when the sprite is first
    // looked up. The name Test/halves maps to sprites/Test/halves.svg in the asset folder.
    void SetUp() override { assets_.write("sprites/Test/halves.svg", kHalvesSvg); }
    HeadlessOptions options() const {
        HeadlessOptions o;
        o.assetDir = assets_.path();
        return o;
    }
    // Renders the scene in a fresh host and returns the PNG's bytes.
    std::string renderOnce(const std::string& name) {
        // A new host for each call means that no raster or text layout is carried over from an
        // earlier render.
        HeadlessHost host(options());
        Scene s = buildScene(host.renderer());
        host.renderer().submit(s.list);
        const std::string path = out_.file(name);
        // EXPECT is used since a gtest ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(host.renderer().capturePng(path));
        return test::readBytes(path);
    }
    // As fixture members the folders outlive the hosts, which are locals of the test bodies and
    // read from these paths.
    test::TempDir assets_, out_;
};

TEST_F(SoftwareRender, PixelsLandWhereTheDrawListPutsThem) {
    HeadlessHost host(options());
    Scene s = buildScene(host.renderer());
    // Stops here when the sprite or the font did not load, before the pixel checks fail in less
    // telling ways.
    ASSERT_GE(s.halves, 0);
    ASSERT_GT(s.labelSize.w, 20);
    ASSERT_GT(s.labelSize.h, 30);
    host.renderer().submit(s.list);
    ASSERT_TRUE(host.renderer().capturePng(out_.file("frame.png")));
    const test::RgbImage img = test::readPng(out_.file("frame.png"));
    // The probes are absolute pixel positions in a 540 by 960 frame, so any other size would make
    // them meaningless.
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);

    struct Probe {
        int x, y;
        int r, g, b;
        const char* what;
    };
    const Probe probes[] = {
        {5, 5, 0, 0, 0, "clear colour"},
        {70, 100, 255, 0, 0, "sprite left half"},
        {130, 100, 0, 255, 0, "sprite right half"},
        {300, 130, 255, 0, 0, "turned a quarter counter-clockwise: left half at the bottom"},
        {300, 70, 0, 255, 0, "turned a quarter counter-clockwise: right half on top"},
        {420, 100, 128, 0, 0, "half-transparent tint"},
        {100, 300, 0, 0, 255, "rect"},
        {100, 330, 0, 0, 0, "outside the rect"},
        {320, 300, 255, 255, 255, "rect inside its clip"},
        {280, 300, 0, 0, 0, "rect cut by its clip"},
        {470, 340, 0, 255, 255, "turned rect, along its new length"},
        {505, 300, 0, 0, 0, "turned rect, beside its old length"},
    };
    for (const Probe& p : probes) {
        const test::RgbImage::Rgb c = img.at(p.x, p.y);
        // The tolerance of 3 leaves room for rounding in blending, such as 127 instead of 128 for
        // the half-transparent red.
        EXPECT_NEAR(c.r, p.r, 3) << p.what;
        EXPECT_NEAR(c.g, p.g, 3) << p.what;
        EXPECT_NEAR(c.b, p.b, 3) << p.what;
    }

    // The text is yellow glyphs inside its laid-out box and nothing outside it.
    const int x0 = 270 - static_cast<int>(s.labelSize.w / 2), x1 = 270 + static_cast<int>(s.labelSize.w / 2);
    const int y0 = 600 - static_cast<int>(s.labelSize.h / 2), y1 = 600 + static_cast<int>(s.labelSize.h / 2);
    int inside = 0, outside = 0;
    // The scanned window lies around the text centre. The other shapes end at y 350, so whatever
    // is not black in here was drawn by the text.
    for (int y = 500; y < 700; ++y)
        for (int x = 150; x < 390; ++x) {
            const test::RgbImage::Rgb c = img.at(x, y);
            // Counts nearly solid yellow and leaves out the darker blended edges of the glyphs.
            // The check for stray pixels is stricter: any channel above zero counts.
            const bool lit = c.r > 200 && c.g > 200 && c.b < 40;
            // One pixel of slack on each side makes up for the truncated half sizes: a width of
            // 45.4 gives a half of 22, though the block reaches 22.7 from the centre.
            const bool inBox = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
            if (lit && inBox) ++inside;
            if ((c.r | c.g | c.b) != 0 && !inBox) ++outside;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(SoftwareRender, SameFrameGivesTheSameBytes) {
    const std::string a = renderOnce("a.png");
    const std::string b = renderOnce("b.png");
    // Without this check two failed captures would both read as empty and compare equal.
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
}

// Tells two counters apart: spriteRasterisations grows with each raster made, while spriteRasters
// is the number held at the moment.
TEST_F(SoftwareRender, SpritesRasteriseOncePerSizeBucket) {
    HeadlessHost host(options());
    SdlRenderer& r = host.sdlRenderer();
    const SpriteId id = r.sprite("Test/halves");
    DrawList list;
    list.commands.push_back(command(DrawCommand::Kind::Sprite, id, 100, 100, 100, 100));
    // Three frames at the same size must share the raster made for the first one.
    for (int i = 0; i < 3; ++i) r.submit(list);
    EXPECT_EQ(r.spriteRasterisations(), 1u);
    list.commands[0].w = list.commands[0].h = 99;  // same bucket
    r.submit(list);
    EXPECT_EQ(r.spriteRasterisations(), 1u);
    // Growing through many sizes keeps only a few per sprite.
    for (float size = 120; size < 900; size *= 1.3f) {
        // The loop passes through eight sizes: 120, 156, 203, 264, 343, 446, 579 and 753, rounded.
        list.commands[0].w = list.commands[0].h = size;
        r.submit(list);
    }
    // The first raster is already in this count, so more than 5 means that at least five of the
    // eight larger sizes needed a new one. At most three may still be held afterwards, so older
    // ones were dropped.
    EXPECT_GT(r.spriteRasterisations(), 5u);
    EXPECT_LE(r.spriteRasters(), 3u);
}

// textLayouts is a running count. Setting the same text and style again, or submitting more
// frames, must leave it alone; a new string or a new style must each add one.
TEST_F(SoftwareRender, TextIsLaidOutAgainOnlyWhenItChanges) {
    HeadlessHost host(options());
    SdlRenderer& r = host.sdlRenderer();
    const TextId t = r.createText();
    TextStyle style;
    DrawList list;
    list.commands.push_back(command(DrawCommand::Kind::Text, t, 100, 100, 0, 0));
    const SizeF one = r.setText(t, "1", style);
    r.submit(list);
    r.submit(list);
    EXPECT_EQ(r.setText(t, "1", style).w, one.w);
    r.submit(list);
    // Two setText calls with equal arguments and three frames so far, yet one layout.
    EXPECT_EQ(r.textLayouts(), 1u);
    const SizeF many = r.setText(t, "1000", style);
    EXPECT_GT(many.w, one.w);
    r.submit(list);
    EXPECT_EQ(r.textLayouts(), 2u);
    // The string stays "1000", so the next layout is caused by the style alone.
    style.pixelSize = 48;
    EXPECT_GT(r.setText(t, "1000", style).h, many.h);
    r.submit(list);
    EXPECT_EQ(r.textLayouts(), 3u);

    // Wrapping makes more lines, not a wider block.
    style.wrapWidth = std::round(many.w * 1.5f);
    // Four words cannot share a line this narrow. The height must exceed 2.5 times that of a
    // single word at the same 48 pixels, which takes about three lines.
    const SizeF wrapped = r.setText(t, "1000 1000 1000 1000", style);
    EXPECT_LE(wrapped.w, style.wrapWidth);
    EXPECT_GT(wrapped.h,
              2.5f * r.setText(r.createText(), "1000", TextStyle{48, false, 0, TextAlign::Center}).h);
}

TEST_F(SoftwareRender, MissingOrBrokenSpritesLogOnceAndDrawNothing) {
    assets_.write("sprites/Test/garbage.svg", "this is not an svg");
    HeadlessHost host(options());
    Log::setCapture(true);
    // Drops lines captured earlier so that the exact count below covers the three lookups alone.
    Log::clearCaptured();
    EXPECT_EQ(host.renderer().sprite("Test/none"), -1);
    // The second lookup of the same missing name must fail again without another line: three
    // lookups, two lines.
    EXPECT_EQ(host.renderer().sprite("Test/none"), -1);
    EXPECT_EQ(host.renderer().sprite("Test/garbage"), -1);
    // Copied before capturing is switched off, and switched off before the asserts, so that an
    // early return does not leave the capture on for later tests.
    const std::vector<LogLine> lines = Log::captured();
    Log::setCapture(false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find(assets_.file("sprites/Test/none.svg")), std::string::npos);
    EXPECT_NE(lines[1].text.find(assets_.file("sprites/Test/garbage.svg")), std::string::npos);
    EXPECT_FLOAT_EQ(host.renderer().spriteSize(-1).w, 0);

    DrawList list;
    // None of these ids was handed out by this host. Each must be skipped without stopping the
    // frame, which is still captured and black where they would have been.
    list.commands.push_back(command(DrawCommand::Kind::Sprite, -1, 10, 10, 10, 10));
    list.commands.push_back(command(DrawCommand::Kind::Sprite, 12345, 10, 10, 10, 10));
    list.commands.push_back(command(DrawCommand::Kind::Text, 99, 10, 10, 10, 10));
    list.commands.push_back(command(DrawCommand::Kind::Texture, -7, 10, 10, 10, 10));
    host.renderer().submit(list);
    ASSERT_TRUE(host.renderer().capturePng(out_.file("empty.png")));
    const test::RgbImage img = test::readPng(out_.file("empty.png"));
    ASSERT_EQ(img.w, 540);
    EXPECT_EQ(img.at(10, 10).r + img.at(10, 10).g + img.at(10, 10).b, 0);
}

TEST_F(SoftwareRender, MissingFontLogsOnceAndLeavesTextsBlank) {
    // Both font paths point to files that do not exist. The texts are bold, so the logged path is
    // expected to be the bold one.
    HeadlessOptions o = options();
    o.boldFont = assets_.file("fonts/none-bold.ttf");
    o.regularFont = assets_.file("fonts/none.ttf");
    HeadlessHost host(o);
    RenderBackend& r = host.renderer();
    Log::setCapture(true);
    Log::clearCaptured();
    TextStyle bold;
    bold.bold = true;
    const TextId a = r.createText();
    const TextId b = r.createText();
    const SizeF sa = r.setText(a, "Score", bold);
    r.setText(b, "Best", bold);
    r.setText(b, "Best 2", bold);
    // Three bold texts were set by now, but the font failure may be logged just once.
    const std::size_t lines = Log::captured().size();
    const bool named = Log::contains(o.boldFont);
    Log::setCapture(false);
    EXPECT_EQ(sa.w, 0);
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(named);

    DrawList list;
    // Submitting a text that has no font must still leave a frame that can be captured.
    list.commands.push_back(command(DrawCommand::Kind::Text, a, 100, 100, 0, 0));
    r.submit(list);
    EXPECT_TRUE(r.capturePng(out_.file("blank.png")));
    r.destroyText(a);
    r.destroyText(a);  // twice is harmless
}

TEST_F(SoftwareRender, LoadedPngDrawsAndBadFilesFailCleanly) {
    // A capture is itself a PNG the game loads again (the shared screenshot).
    {
        // This host is gone before the second one starts; the picture passes between them through
        // the file on disk.
        HeadlessHost host(options());
        Scene s = buildScene(host.renderer());
        host.renderer().submit(s.list);
        ASSERT_TRUE(host.renderer().capturePng(out_.file("shot.png")));
    }
    assets_.write("bad.png", "not a png");
    HeadlessOptions o = options();
    // A tenth of the usual 540 by 960, so the loaded screenshot fills this frame exactly when
    // drawn at its centre (27, 48).
    o.renderWidth = 54;
    o.renderHeight = 96;
    HeadlessHost host(o);
    Log::setCapture(true);
    EXPECT_EQ(host.renderer().loadTexture(assets_.file("bad.png")), -1);
    EXPECT_TRUE(Log::contains(assets_.file("bad.png")));
    Log::setCapture(false);
    const TextureId shot = host.renderer().loadTexture(out_.file("shot.png"));
    ASSERT_GE(shot, 0);
    DrawList list;
    list.commands.push_back(command(DrawCommand::Kind::Texture, shot, 27, 48, 54, 96));
    host.renderer().submit(list);
    ASSERT_TRUE(host.renderer().capturePng(out_.file("small.png")));
    const test::RgbImage img = test::readPng(out_.file("small.png"));
    ASSERT_EQ(img.w, 54);
    // The blue rect of the big frame (centre 100,300) lands at a tenth of the size.
    EXPECT_GT(img.at(10, 30).b, 200);
    // The big rect covers x 60 to 140 and y 280 to 320, here 6 to 14 and 28 to 32. The probe sits
    // in its middle, away from edges blurred by scaling, and low red rules out a white picture.
    EXPECT_LT(img.at(10, 30).r, 40);
    host.renderer().releaseTexture(shot);
}

TEST_F(SoftwareRender, CaptureBeforeAnyFrameFailsWithALogLine) {
    HeadlessHost host(options());
    Log::setCapture(true);
    Log::clearCaptured();
    // Nothing was submitted, so there is no frame to write: the call returns false and the log
    // names the path.
    EXPECT_FALSE(host.renderer().capturePng(out_.file("never.png")));
    EXPECT_TRUE(Log::contains(out_.file("never.png")));
    Log::setCapture(false);
    // A failed capture must not leave a partly written picture behind.
    EXPECT_TRUE(test::readBytes(out_.file("never.png")).empty());
}

}  // namespace
}  // namespace plat
