/*
 * Checks how the camera fits its design area into a window, given a zoom factor, a usable part of
 * the window and a reserved strip at the bottom. Each test sets these inputs first and then calls
 * setViewport, after which it reads the scale and the design rectangle.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/render/reserved_area.h"

namespace plat {
namespace {

struct CameraTest : ::testing::Test {
    World world;
    // Initialised from world, so it must stay declared after it.
    Camera* cam = world.CreateObject("Camera")->AddComponent<Camera>();
};

TEST_F(CameraTest, ZoomBelowOneShrinksTheDesignAreaAndNothingMakesItOverflow) {
    cam->setViewport(960, 1600);  // 100 pixels per unit with the zoom at 1
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
    cam->zoomFactor = 0.8f;
    cam->setViewport(960, 1600);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 80);
    EXPECT_FLOAT_EQ(cam->visibleHeight(), 20);
    // Zero, negative, above one and NaN all act as a zoom of 1, which gives 100 pixels per unit
    // again.
    for (float bad : {0.0f, -1.0f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        cam->zoomFactor = bad;
        cam->setViewport(960, 1600);
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100) << bad;
    }
}

TEST_F(CameraTest, TheDesignAreaFitsTheUsablePartAndTouchesStillLandWhereTheyAreDrawn) {
    // A 1080 x 2340 phone with a 96-pixel notch at the top and a 48-pixel bar at the bottom.
    cam->setUsableArea({0, 96, 1080, 2196});
    cam->setViewport(1080, 2340);
    const Camera::PixelRect d = cam->designRect();
    // The width decides the scale: 1080 / 9.6 = 112.5 pixels per unit.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 1080 / 9.6f);
    EXPECT_GE(d.y, 96);
    EXPECT_LE(d.y + d.h, 2340 - 48 + 0.01f);
    EXPECT_FLOAT_EQ(d.y + d.h * 0.5f, 96 + 2196 * 0.5f);  // centred in what is left
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-4.5f, 4.5f, 0}, Vec3{4.8f, -8, 0}}) {
        const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4);
        EXPECT_NEAR(back.y, w.y, 1e-4);
    }
    EXPECT_GT(cam->visibleCentre().y, 0) << "the window's middle lies above the design area's, as the notch is at the top";

    // Landscape: the notch on the left pushes the column right.
    cam->setUsableArea({96, 0, 2244, 1080});
    cam->setViewport(2340, 1080);
    // The centre is 96 + 1122 = 1218, not the window's own 1170.
    EXPECT_FLOAT_EQ(cam->designRect().x + cam->designRect().w * 0.5f, 96 + 2244 * 0.5f);
    EXPECT_FLOAT_EQ(cam->designRect().h, 1080);
}

TEST_F(CameraTest, ANotchAtTheTopAndABannerAtTheBottomAreBothLeftFree) {
    ReservedArea::setBottomDp(50);
    const float strip = ReservedArea::bottomPx({1080, 2340});
    // The strip must exceed the 48-pixel bar, or the last check would not show that the banner
    // counts.
    ASSERT_GT(strip, 48);
    cam->setUsableArea({0, 96, 1080, 2340 - 96 - 48});
    cam->setViewport(1080, 2340);
    const Camera::PixelRect d = cam->designRect();
    // The strip is static state, so it is cleared before the checks and does not reach later
    // tests.
    ReservedArea::setBottomDp(0);
    EXPECT_GE(d.y, 96);
    EXPECT_LE(d.y + d.h, 2340 - strip + 0.01f);
}

TEST_F(CameraTest, AnEmptyOrOutsideUsableAreaMeansTheWholeWindow) {
    // In turn: empty, wholly outside the window, negative width, and smaller than one pixel. Each
    // must give 540 / 9.6 = 56.25 pixels per unit, centred at 270.
    for (Camera::PixelRect u : {Camera::PixelRect{}, Camera::PixelRect{5000, 5000, 100, 100},
                                Camera::PixelRect{0, 0, -10, 900}, Camera::PixelRect{0, 0, 0.5f, 0.5f}}) {
        cam->setUsableArea(u);
        cam->setViewport(540, 960);
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 56.25f) << u.x << "," << u.y << " " << u.w << "x" << u.h;
        EXPECT_FLOAT_EQ(cam->designRect().x + cam->designRect().w * 0.5f, 270);
    }
}

}  // namespace
}  // namespace plat
