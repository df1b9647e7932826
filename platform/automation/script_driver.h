#pragma once
// Drives a headless run from a script, one verb a line, read as the run goes (a pipe works):
//   pref KEY int VALUE | pref KEY text VALUE   (before the first other verb: applied before the scene loads)
//   date YYYY-MM-DD | wait SECONDS | frames N
//   press X Y | move X Y | release             (world units)   spress X Y | smove X Y (window pixels)
//   click PATH | key NAME | focus on|off | dump FILE | shot FILE
//   ad fill on|off | ad latency SECONDS | ad fail "MESSAGE" | ad video SECONDS   (also in the preamble)
// click taps the middle of the button through the same hit test as a finger; when something else
// is drawn over that point (a splash, a dialog) it fails naming it, so a script cannot press
// what a player could not. '#' starts a comment. The run ends when the script ends.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/vec.h"

namespace plat {

class Runner;

class ScriptDriver {
public:
    // The game adds its own state to every dump.
    static inline std::function<void(nlohmann::ordered_json&)> gameDump;

    ScriptDriver(std::FILE* in, std::string name);
    ~ScriptDriver();

    // Applies the leading pref and date lines; call before the scene is built.
    bool applyPreamble();
    // Runs verbs until one asks for time to pass; false at the end of the script or on error.
    bool beforeFrame(Runner& runner);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The engine's part of the state dump (the game's part is added by gameDump). Takes the log
    // lines captured since the previous dump ("log"; "logDropped" counts any that did not fit).
    static nlohmann::ordered_json dumpState(Runner& runner);

private:
    bool nextLine(std::string& line);
    bool execute(const std::string& line, Runner& runner);
    bool fail(const std::string& message);
    bool pointer(int kind, Vec2 screen, Runner& runner);

    std::FILE* in_;
    std::string name_;
    int lineNo_ = 0;
    std::string pending_;
    bool hasPending_ = false;
    std::int64_t framesToWait_ = 0;
    bool ended_ = false;
    std::string error_;
    Vec2 lastPointer_{};
};

}  // namespace plat
