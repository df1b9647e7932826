/*
 * Parses the scene file once and keeps the result at file scope, where the builder handed to the
 * world finds it again on later builds. A parse failure ends the boot before the world is touched,
 * while build errors are logged and the boot goes on.
 */
#include "app/boot.h"

#include <memory>

#include "app/register_components.h"
#include "app/wiring.h"
#include "platform/automation/script_driver.h"
#include "platform/engine/hook.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"

namespace {
// Must be set before the first buildScene(), because the builder dereferences it without a check.
std::shared_ptr<plat::SceneDesc> gScene;
}

bool bootGame(plat::World& world, const std::string& assetDir, std::string& error) {
    registerComponents();
    auto scene = std::make_shared<plat::SceneDesc>();
    std::vector<std::string> errors;
    const std::string path = assetDir + "/scene/scene.json";
    if (!plat::SceneLoader::parseFile(path, *scene, errors)) {
        // The message carries the first problem alone; the log gets the whole list.
        error = "cannot load the scene " + path + ": " + (errors.empty() ? std::string("?") : errors.front());
        for (const auto& e : errors) plat::Log::Error(e);
        return false;
    }
    gScene = scene;
    // Wiring comes after build() because WireScene looks up the components the build has created.
    world.setSceneBuilder([](plat::World& w, int) {
        std::vector<std::string> errs;
        plat::SceneLoader::build(w, *gScene, errs);
        for (const auto& e : errs) plat::Log::Error("scene: " + e);
        app::WireScene(w);
    });
    world.buildScene(0);
    // Whatever the first scene leaves unconnected waits for a layer that is not there.
    plat::HookBase::ReportUnconnected();
    return true;
}
