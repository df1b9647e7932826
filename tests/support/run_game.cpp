/*
 * Writes a script into a test's directory, runs the game on it through the shell and returns the
 * output with the exit code. The directory has to exist beforehand, usually from freshDir, because
 * opening the script for writing creates no directories.
 */
#include "tests/support/run_game.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace testing_support {

std::string freshDir(const std::string& name) {
    // The process id keeps test processes running at the same time apart; reusing a name within
    // one process empties the earlier directory.
    auto dir = std::filesystem::temp_directory_path() / ("plenquor-test-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

RunResult runHeadless(const std::string& scriptText, const std::string& dataDir, const std::string& extraArgs) {
    const std::string script = dataDir + "/script.txt";
    {
        // Closed at the end of this block, so the whole script is on disk before the game opens
        // it.
        std::ofstream out(script, std::ios::binary);
        out << scriptText;
    }
    // PLENQUOR_GAME runs the same flows against another build of the game (the browser build
    // under node, say): a command the arguments are appended to.
    const char* game = std::getenv("PLENQUOR_GAME");
    const std::string cmd = std::string(game != nullptr && *game != '\0' ? game : PLENQUOR_BINARY) + " --headless --script '" +
                            script + "' --data-dir '" + dataDir + "/data' " + extraArgs + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    // A shell ended by a signal has no exit status and gives -1, the same value as when popen
    // fails.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
