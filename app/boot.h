#pragma once
#include <string>

namespace plat {
class World;
}

// Registers the component types, reads the scene description and builds scene 0; later scene
// loads rebuild from the same description, and every build is wired by the composition root.
// Whatever the first build leaves unconnected is logged by name. False with a message when the
// scene cannot load.
bool bootGame(plat::World& world, const std::string& assetDir, std::string& error);
