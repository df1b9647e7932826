// Pictures of extreme proportions or sizes: every raster the sprite kit makes, for drawing or for
// judging opacity, stays within the 4096-pixel cap and costs no more than a normal sprite.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "platform/backends/headless/headless_host.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"
#include "tests/platform/backends/backend_test_files.h"

namespace plat {
namespace {

long peakRssKib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::string svg(const std::string& w, const std::string& h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#336699\"/></svg>";
}

TEST(SvgRasterBounds, ExtremeProportionsRasteriseWithinTheCap) {
    struct Case {
        const char* name;
        std::string w, h;
        float drawW, drawH;  // window pixels asked for
    };
    const Case cases[] = {
        {"sliver", "0.001", "1000", 1, 1000},
        {"wide sliver", "1000", "0.001", 4000, 1},
        {"tiny", "1e-30", "1e-30", 50, 50},
        {"huge", "1e30", "1e30", 100, 100},
        {"asked huge", "100", "100", 1e9f, 1e9f},
    };
    test::TempDir assets;
    for (const Case& c : cases) assets.write(std::string("sprites/Test/") + c.name + ".svg", svg(c.w, c.h));
    HeadlessOptions o;
    o.assetDir = assets.path();
    o.renderWidth = 64;
    o.renderHeight = 64;
    HeadlessHost host(o);
    RenderBackend& r = host.renderer();
    const long rssBefore = peakRssKib();
    const auto start = std::chrono::steady_clock::now();
    DrawList list;
    for (const Case& c : cases) {
        const SpriteId id = r.sprite(std::string("Test/") + c.name);
        ASSERT_GE(id, 0) << c.name;
        r.spriteOpaque(id);  // the probe rasterises a small copy once
        DrawCommand d;
        d.kind = DrawCommand::Kind::Sprite;
        d.id = id;
        d.cx = d.cy = 32;
        d.w = c.drawW;
        d.h = c.drawH;
        list.commands.push_back(d);
    }
    r.submit(list);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A raster at the cap (4096 x 4096) is 64 MiB; the sliver's probe at its old size was gigabytes.
    EXPECT_LT(peakRssKib() - rssBefore, 200 * 1024);
    EXPECT_LT(seconds, 3.0);
}

}  // namespace
}  // namespace plat
