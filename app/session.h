#pragma once
// A running game: start-up once, then one call per frame. The desktop calls frames in a loop; the
// browser calls one each time it draws (a page must return to the browser between frames).
#include <memory>
#include <string>

#include "app/command_line.h"

namespace plat {
class Host;
class Runner;
class ScriptDriver;
class World;
}  // namespace plat

class Session {
public:
    // Starts the game as the command line asks. Null when it cannot (the reason is on standard
    // error); exitCode then says how the process should end.
    static std::unique_ptr<Session> start(const CommandLine& line, const std::string& argv0, int& exitCode);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one frame; false once the game has ended (the window closed, or the script is done).
    bool frame();
    // How the process should end once frame() has returned false.
    int exitCode() const;

    plat::Runner& runner() { return *runner_; }

private:
    Session();

    std::unique_ptr<plat::ScriptDriver> driver_;
    std::unique_ptr<plat::Host> host_;
    std::unique_ptr<plat::World> world_;
    std::unique_ptr<plat::Runner> runner_;
    bool ended_ = false;
};
