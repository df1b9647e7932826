/*
 * Picks the main camera's zoom from the screen's size. Start records the size and applies the
 * zoom; Update compares the size with the recorded one and applies the zoom again when it differs.
 * On platforms other than Android the zoom is left alone.
 */
#include "screens/camera_scaler.h"

#include <cmath>
#include <string>

#include "platform/device/screen.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"

void CameraScaler::Describe(plat::TypeBuilder<CameraScaler>& t) {
    t.field("bg", &CameraScaler::bg).op("SetScreenSize", &CameraScaler::SetScreenSize);
}

float CameraScaler::DeviceDiagonalSizeInInches() {
    const float w = static_cast<float>(plat::Screen::width()), h = static_cast<float>(plat::Screen::height());
    // The negated tests below also catch a NaN dpi, which a plain dpi <= 0 would let through.
    const float dpi = plat::Screen::dpi();
    // Some displays report no dpi at all: dividing by it would give an infinite screen.
    if (!(dpi > 0) || !(w > 0) || !(h > 0)) {
        plat::Log::Warning("Getting device inches: unknown (screen " + std::to_string(static_cast<int>(w)) + " x " +
                           std::to_string(static_cast<int>(h)) + ", dpi " + std::to_string(dpi) +
                           "); the default layout is kept");
        return 0;
    }
    // Pixels over dpi give inches per side: 1200 x 1920 at 240 dpi is 5 x 8 inches, a diagonal of
    // about 9.43.
    const float inches = std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi));
    plat::Log::Info("Getting device inches: " + std::to_string(inches));
    return inches;
}

void CameraScaler::SetScreenSize() {
    plat::Log::Error("Screen dpi:" + std::to_string(plat::Screen::dpi()));
    if (plat::Screen::platform() != plat::RuntimePlatform::Android) return;
    plat::Camera* cam = plat::Camera::main.get();
    const int w = plat::Screen::width(), h = plat::Screen::height();
    // Matched to the exact pixel and in this orientation, these sizes take the tablet zoom
    // whatever their dpi.
    if ((w == 800 && h == 1280) || (w == 800 && h == 480)) {
        if (cam) cam->zoomFactor = kTabletZoom;
        plat::Log::Error("own screen");
        return;
    }
    const float inches = DeviceDiagonalSizeInInches();
    plat::Log::Error("it's Table");
    // An unknown size arrives as 0 and so gets the phone zoom, as does a diagonal of exactly 6.5.
    if (cam) cam->zoomFactor = inches > kTabletInches ? kTabletZoom : kPhoneZoom;
}

void CameraScaler::Start() {
    seenW_ = plat::Screen::width();
    seenH_ = plat::Screen::height();
    SetScreenSize();
}

void CameraScaler::Update() {
    const int w = plat::Screen::width(), h = plat::Screen::height();
    if (w == seenW_ && h == seenH_) return;
    seenW_ = w;
    seenH_ = h;
    SetScreenSize();
}
