#pragma once
// The folder the game's files (scene, sprites, sounds, settings) are read from. Components name
// files relative to it ("sounds/take_block.wav"), so the same scene works from any install place.
#include <string>
#include <string_view>

namespace plat {

class Assets {
public:
    // The source tree's assets until the app sets the folder it was given.
    static const std::string& dir();
    static void setDir(std::string dir);
    // A relative name joined to dir(); an absolute path or an empty name is returned unchanged.
    static std::string path(std::string_view name);
};

}  // namespace plat
