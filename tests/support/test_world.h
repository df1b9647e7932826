#pragma once
// The set-up every scene-driven test shares: the clock at zero, a fresh memory preference store,
// the log captured instead of printed, every component type of the game known to the scene
// loader, and a world built from scene data and wired by the game's own composition root.
// Fixtures derive from TestWorld, add their own test components after TestWorld::SetUp, and call
// useScene before building.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/register_components.h"
#include "app/wiring.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"
#include "platform/online/analytics.h"
#include "platform/store/prefs.h"
#include "tests/platform/engine/engine_test_support.h"

namespace testsupport {

using enginetest::kFrame;  // 10 ms

struct TestWorld : ::testing::Test {
    plat::SceneDesc desc;
    plat::World world;

    void SetUp() override {
        enginetest::resetTime();
        plat::Prefs::setStore(nullptr);  // a fresh memory store
        plat::Log::setEcho(false);
        plat::Log::setCapture(true);
        plat::Log::clearCaptured();
        registerComponents();
        // The shipped scene switches analytics on; its lines must not land in the player's folder.
        plat::Analytics::reset();
        const auto analytics = std::filesystem::temp_directory_path() / "plenquor-test-analytics";
        std::error_code ec;
        std::filesystem::create_directories(analytics, ec);
        plat::Analytics::setFolder(analytics.string());
    }
    void TearDown() override {
        plat::Log::setCapture(false);
        plat::Log::clearCaptured();
        plat::Log::setEcho(true);
        plat::Prefs::setStore(nullptr);
        plat::Analytics::reset();
    }

    // Parses the scene into desc and makes it what buildScene and LoadScene build; any error in
    // the data fails the test. Call it through ASSERT_NO_FATAL_FAILURE.
    void useScene(const char* json, const char* what) {
        std::vector<std::string> errors;
        ASSERT_TRUE(plat::SceneLoader::parse(nlohmann::json::parse(json), what, desc, errors)) << errors.front();
        setBuilder();
    }
    // The same from a scene file and the files it includes (the shipped scene).
    void useSceneFile(const std::string& path) {
        std::vector<std::string> errors;
        ASSERT_TRUE(plat::SceneLoader::parseFile(path, desc, errors)) << errors.front();
        setBuilder();
    }
    void setBuilder() {
        world.setSceneBuilder([this](plat::World& w, int) {
            std::vector<std::string> errs;
            plat::SceneLoader::build(w, desc, errs);
            app::WireScene(w);
            ASSERT_TRUE(errs.empty()) << errs.front();
        });
    }

    // The first call builds the scene; a later one reloads it, as a new game does, so that each
    // case of a table starts from a fresh scene. Then the frame in which the scene starts.
    void startScene() {
        if (!built_) {
            world.buildScene(0);
            built_ = true;
        } else {
            world.LoadScene(0);
            frame();
        }
        frame();
    }

    // One ordinary 10 ms frame; frames(n) runs n of them.
    void frame() { world.runFrame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // How many captured log lines read exactly `text`.
    static int countLog(std::string_view text) {
        int n = 0;
        for (const auto& l : plat::Log::captured()) n += l.text == text ? 1 : 0;
        return n;
    }

  private:
    bool built_ = false;
};

}  // namespace testsupport
