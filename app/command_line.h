#pragma once
// The command line as one table of options: the help text, the parsing and the error messages all
// come from the same rows, so an option added in one place is documented and checked everywhere.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::string script;   // a file, or "-" for standard input; only with headless
    std::string dataDir;  // empty: the player's data folder
    std::string assetDir; // empty: looked for beside the executable, then in the source tree
    std::optional<std::uint64_t> seed;
    std::optional<int> width, height;  // unset: the window picks a size that fits the display
    bool reportFirstFrame = false;     // for the start-up benchmark
    bool testKeys = false;             // R, Space and A as the testers' shortcuts
    // Pixels hidden at the left, top, right and bottom edges, to try a phone's notch on a desktop.
    std::optional<std::array<int, 4>> safeArea;
};

struct CommandLineOption {
    const char* name;       // "--seed"
    const char* valueName;  // "N"; null for a flag
    const char* help;
    // An empty string when the value was taken, otherwise what is wrong with it.
    std::function<std::string(std::string_view value, CommandLine& into)> apply;
};

const std::vector<CommandLineOption>& commandLineOptions();

struct ParsedCommandLine {
    CommandLine line;
    bool exit = false;  // --help, --version or an error: print and stop with exitCode
    int exitCode = 0;
    std::string out;    // for standard output (help, version)
    std::string error;  // for standard error, already prefixed with "plenquor: "
};

// Accepts "--name value" and "--name=value".
ParsedCommandLine parseCommandLine(int argc, const char* const* argv);
std::string commandLineHelp();

// Strict whole numbers: digits only, no sign, no spaces, nothing after, within [min, max].
// An empty string when taken, otherwise the reason.
std::string parseWholeNumber(std::string_view text, std::uint64_t min, std::uint64_t max, std::uint64_t& out);
