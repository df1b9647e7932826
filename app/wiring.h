#pragma once
// The composition root: the one place where the game's subsystems are connected to each other.
// Components never reach into each other's hooks; the scene builder calls WireScene after every
// build and reload, and the tests build their worlds through the same call.
namespace plat {
class World;
}

namespace app {

// Connects every hook whose two ends the freshly built scene holds.
void WireScene(plat::World& world);

}  // namespace app
