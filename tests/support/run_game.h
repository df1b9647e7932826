#pragma once
// Runs the real game binary for end-to-end tests.
#include <string>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs `plenquor --headless --script <file with scriptText> --data-dir dataDir extraArgs`.
RunResult runHeadless(const std::string& scriptText, const std::string& dataDir, const std::string& extraArgs = "");
std::string freshDir(const std::string& name);
std::string readAll(const std::string& path);

}  // namespace testing_support
