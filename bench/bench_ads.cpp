// What the adverts cost a frame on the shipped scene, headless with the software renderer at
// 540 x 960: the ad layer's part of the frame (the network's tick, the house film's animation, the
// answers it hands over) and the drawing of the ad layer alone (laid out and rasterised), for a
// rewarded video played to the end, an interstitial card and the banner. Prints the median and the
// worst frame of each against a bar of 1 ms; a measurement, not a test.
#include <cstdio>
#include <string>
#include <vector>

#include "app/boot.h"
#include "bench/bench_clock.h"
#include "platform/backends/backend.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/world.h"
#include "platform/loop/runner.h"
#include "platform/online/ad_banner.h"
#include "platform/online/ad_interstitial.h"
#include "platform/online/ad_network.h"
#include "platform/online/ad_rewarded.h"
#include "platform/render/draw_list.h"
#include "platform/ui/scene_renderer.h"

namespace {

constexpr double kBarMs = 1.0;
double gPumpStart = 0;
std::vector<double>* gPumpTimes = nullptr;

void pumpStarts() { gPumpStart = bench::threadCpuMs(); }
void pumpEnds() {
    if (gPumpTimes) gPumpTimes->push_back(bench::threadCpuMs() - gPumpStart);
}

// The ad layer drawn on its own: every other root is off for the moment of the measurement.
double drawAdLayerAlone(plat::World& world, plat::Runner& runner, plat::DrawList& list) {
    std::vector<plat::Object*> off;
    for (plat::Object* r : world.roots())
        if (r->name != "AdLayer" && r->activeSelf()) off.push_back(r);
    for (plat::Object* r : off) r->SetActive(false);
    const double t0 = bench::threadCpuMs();
    runner.scene().build(world, runner.host().renderer(), list);
    runner.host().renderer().submit(list);
    const double ms = bench::threadCpuMs() - t0;
    for (plat::Object* r : off) r->SetActive(true);
    return ms;
}

void report(const char* what, std::vector<double> ms) {
    double worst = 0;
    for (double v : ms) worst = v > worst ? v : worst;
    std::printf("%-46s median %.4f ms, worst %.4f ms over %zu frames (bar %.1f ms: %s)\n", what, bench::median(ms), worst,
                ms.size(), kBarMs, worst <= kBarMs ? "met" : "MISSED");
}

}  // namespace

int main() {
    plat::Log::setEcho(false);
    plat::Log::setCapture(false);
    // The timer's start goes in before the network's pump, its end after the toasts' and the network's.
    plat::MainThread::every(&pumpStarts);
    plat::AdNetwork& net = plat::AdNetwork::get();
    plat::HostOptions options;
    options.assetDir = PLENQUOR_SOURCE_ASSET_DIR;
    auto host = plat::makeHost("headless", options);
    plat::World world;
    plat::Runner runner(*host, world);
    std::string error;
    if (!bootGame(world, PLENQUOR_SOURCE_ASSET_DIR, error)) {
        std::printf("%s\n", error.c_str());
        return 1;
    }
    plat::MainThread::every(&pumpEnds);
    net.settings().latencySeconds = 0;
    net.settings().videoSeconds = 5;
    for (int i = 0; i < 400; ++i) runner.frame();  // past the splash; the scene's own adverts load

    plat::DrawList list;
    std::vector<double> pump, draw;
    gPumpTimes = &pump;

    plat::RewardedAd video(net.settings().units["rewarded"]);
    video.LoadAd({});
    runner.frame();
    video.Show();
    pump.clear();
    while (net.fullScreen()) {
        runner.frame();
        draw.push_back(drawAdLayerAlone(world, runner, list));
    }
    report("rewarded video: ad layer's part of the frame", pump);
    report("rewarded video: drawing the ad layer", draw);

    plat::InterstitialAd card(net.settings().units["interstitial"]);
    card.LoadAd({});
    runner.frame();
    card.Show();
    pump.clear();
    draw.clear();
    for (int i = 0; i < 300; ++i) {
        runner.frame();
        draw.push_back(drawAdLayerAlone(world, runner, list));
    }
    net.closeFullScreen();
    report("interstitial: ad layer's part of the frame", pump);
    report("interstitial: drawing the ad layer", draw);

    pump.clear();
    draw.clear();
    for (int i = 0; i < 300; ++i) {
        runner.frame();
        draw.push_back(drawAdLayerAlone(world, runner, list));
    }
    report("banner alone: ad layer's part of the frame", pump);
    report("banner alone: drawing the ad layer", draw);
    gPumpTimes = nullptr;
    return 0;
}
