// A scene file, as any bytes: parsed, then built into a world with every component the game
// registers, so field binding sees the bytes too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/register_components.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        plat::Log::setEcho(false);
        registerComponents();
        return true;
    }();
    (void)ready;
    plat::SceneDesc scene;
    std::vector<std::string> errors;
    // Includes name files beside a scene that does not exist: they fail to read, as they should.
    if (!plat::SceneLoader::parseText(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "/nonexistent/plenquor-fuzz/scene.json", scene, errors))
        return 0;
    plat::World world;
    plat::SceneLoader::build(world, scene, errors);
    return 0;
}
