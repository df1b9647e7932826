/*
 * Turns argv into a ParsedCommandLine by looking up each argument in the option table and letting
 * the matching row's apply function check and store the value. The value parsers share one
 * convention: an empty string means success, other text is the reason for refusal, and
 * parseCommandLine puts the option's name in front of it. Parsing stops at the first mistake, or
 * at a request for help or the version. The help text walks the same table.
 */
#include "app/command_line.h"

#include <limits>

#include "plenquor_version.h"

namespace {

// Smallest window side in pixels that parseSize accepts; insets may go down to 0.
constexpr int kMinSide = 64;
// Far beyond any display, small enough that width × height × 4 bytes stays well inside memory.
constexpr int kMaxSide = 8192;

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// "450x900" splits at the first 'x' into "450" and "900". A second 'x', as in "450x900x2", stays
// in the height and is refused there as a non-digit.
std::string parseSize(std::string_view text, CommandLine& into) {
    const std::size_t x = text.find('x');
    const std::string_view w = x == std::string_view::npos ? text : text.substr(0, x);
    const std::string_view h = x == std::string_view::npos ? std::string_view{} : text.substr(x + 1);
    std::uint64_t width = 0, height = 0;
    // Parsing from 0 rather than kMinSide lets a side such as 10 through to the check below, which
    // answers with the permitted range.
    if (x == std::string_view::npos || !parseWholeNumber(w, 0, kMaxSide, width).empty() ||
        !parseWholeNumber(h, 0, kMaxSide, height).empty())
        return quoted(text) + " is not WIDTHxHEIGHT in pixels, e.g. 450x900";
    if (width < kMinSide || height < kMinSide)
        return quoted(text) + ": width and height must each be from " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide);
    into.width = static_cast<int>(width);
    into.height = static_cast<int>(height);
    return {};
}

// The edges gather in a local array, so a bad third inset leaves the command line's safeArea as it
// was.
std::string parseInsets(std::string_view text, CommandLine& into) {
    std::array<int, 4> edges{};
    std::string_view rest = text;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const std::size_t comma = rest.find(',');
        const bool last = i + 1 == edges.size();
        // A comma must follow the first three numbers and must not follow the fourth. "0,80,0"
        // fails at the third number, which has no comma, and "0,80,0,40,5" at the fourth, which
        // has one.
        if (last != (comma == std::string_view::npos))
            return quoted(text) + " is not four insets L,T,R,B in pixels, e.g. 0,80,0,40";
        std::uint64_t n = 0;
        // For the last number comma is npos, and substr(0, npos) takes the whole remainder.
        if (!parseWholeNumber(rest.substr(0, comma), 0, kMaxSide, n).empty())
            return quoted(text) + ": each inset must be a whole number from 0 to " + std::to_string(kMaxSide);
        edges[i] = static_cast<int>(n);
        if (!last) rest = rest.substr(comma + 1);
    }
    into.safeArea = edges;
    return {};
}

// Refuses an empty value such as the one in "--assets=", because an empty string in CommandLine
// means the option was not given. The text in what completes the sentence "needs ...".
std::string nonEmpty(std::string_view text, std::string& into, const char* what) {
    if (text.empty()) return std::string("needs ") + what;
    into = std::string(text);
    return {};
}

}  // namespace

// Writes out on success alone, so a caller's variable keeps its old value when the text is
// refused.
std::string parseWholeNumber(std::string_view text, std::uint64_t min, std::uint64_t max, std::uint64_t& out) {
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (text.empty()) return "needs " + range;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return quoted(text) + " is not " + range;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Checks before multiplying, since unsigned arithmetic would wrap silently. With the limit
        // 18446744073709551615 and value 1844674407370955161, a next digit 5 passes because (limit
        // - 5) / 10 equals value, while 6 gives a quotient one lower and is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return quoted(text) + " is not " + range;
        value = value * 10 + digit;
    }
    if (value < min || value > max) return quoted(text) + " is not " + range;
    out = value;
    return {};
}

// The table is built on the first call and lives until the process ends, so pointers to its rows
// stay valid. The rows for --help and --version have no apply function; parseCommandLine must
// handle them before it reaches the apply call.
const std::vector<CommandLineOption>& commandLineOptions() {
    static const std::vector<CommandLineOption> table = {
        {"--help", nullptr, "show this help and exit", nullptr},
        {"--version", nullptr, "show the version and exit", nullptr},
        {"--data-dir", "DIR", "keep saved games and preferences in DIR instead of the player's data folder",
         [](std::string_view v, CommandLine& c) { return nonEmpty(v, c.dataDir, "a folder"); }},
        {"--assets", "DIR", "read the game's files (scene, pictures, sounds) from DIR",
         [](std::string_view v, CommandLine& c) { return nonEmpty(v, c.assetDir, "a folder"); }},
        {"--size", "WxH", "open the window WIDTH x HEIGHT pixels, e.g. 450x900 (headless: the screen the game lays itself out for)",
         [](std::string_view v, CommandLine& c) { return parseSize(v, c); }},
        {"--safe-area", "L,T,R,B", "keep the game out of L, T, R, B pixels at the window's edges, as a phone's notch does",
         [](std::string_view v, CommandLine& c) { return parseInsets(v, c); }},
        {"--seed", "N", "start the random numbers from N (0 to 18446744073709551615), for a repeatable game",
         [](std::string_view v, CommandLine& c) {
             std::uint64_t n = 0;
             // The full 64-bit range is open, and 0 is a real seed; that is why "not given" is an
             // unset optional rather than a special number.
             std::string e = parseWholeNumber(v, 0, std::numeric_limits<std::uint64_t>::max(), n);
             if (e.empty()) c.seed = n;
             return e;
         }},
        {"--headless", nullptr, "run without a window, at a fixed 1/100 s a frame, silently",
         [](std::string_view, CommandLine& c) {
             c.headless = true;
             return std::string();
         }},
        {"--script", "FILE", "with --headless: drive the run from FILE, one verb a line (- reads standard input)",
         [](std::string_view v, CommandLine& c) { return nonEmpty(v, c.script, "a file or -"); }},
        {"--test-keys", nullptr, "let R deal three single cells, Space save and A restore the game (for testing)",
         [](std::string_view, CommandLine& c) {
             c.testKeys = true;
             return std::string();
         }},
        {"--report-first-frame", nullptr, "print the monotonic clock when the first frame is drawn",
         [](std::string_view, CommandLine& c) {
             c.reportFirstFrame = true;
             return std::string();
         }},
    };
    return table;
}

std::string commandLineHelp() {
    std::string s = "Usage: plenquor [OPTION]...\n"
                    "A calm block-placement puzzle: drop pieces on a 9 x 9 board and clear rows, columns and squares.\n\n"
                    "Options:\n";
    for (const CommandLineOption& o : commandLineOptions()) {
        std::string left = std::string("  ") + o.name;
        if (o.valueName) left += std::string(" ") + o.valueName;
        // Help starts at column 24: "  --seed N" is 10 characters long and gets 14 spaces. A left
        // part of 24 characters or more puts its help on the next line, indented to the same
        // column.
        if (left.size() < 24) left.resize(24, ' ');
        else left += "\n" + std::string(24, ' ');
        s += left + o.help + "\n";
    }
    s += "\nSaved games and preferences live in $XDG_DATA_HOME/plenquor (usually ~/.local/share/plenquor).\n"
         "Exit status: 0 when the game ends normally, 1 when it cannot start, 2 for a wrong command line\n"
         "or a script error.\n";
    return s;
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine r;
    // Marks the result as a usage error with exit code 2 and returns a copy, so the callers below
    // can return it directly.
    auto fail = [&r](const std::string& message) {
        r.exit = true;
        r.exitCode = 2;
        r.error = "plenquor: " + message + "\nTry 'plenquor --help' for more information.\n";
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=' and for arguments starting with "--" alone, so "--data-dir=a=b"
        // gives the value "a=b", and a bare value containing '=' is not cut.
        if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const CommandLineOption* option = nullptr;
        for (const CommandLineOption& o : commandLineOptions())
            if (arg == o.name || (arg == "-h" && std::string_view(o.name) == "--help")) option = &o;
        // Quotes the argument as typed, since arg may have lost its "=value" part by now.
        if (!option) return fail("unknown option " + quoted(argv[i]));

        const std::string_view name = option->name;
        if (!option->valueName && inlineValue) return fail(std::string(name) + " takes no value");
        // Help and version end the parsing at once: what follows them is not checked, but a
        // mistake before them has already been reported.
        if (name == "--help") {
            r.exit = true;
            r.out = commandLineHelp();
            return r;
        }
        if (name == "--version") {
            r.exit = true;
            r.out = "plenquor " PLENQUOR_VERSION "\n";
            return r;
        }
        std::string_view value;
        // The separate form takes the next argument whatever it looks like, so "--data-dir --seed"
        // names a folder "--seed". The ++i keeps the loop from reading that argument again as an
        // option.
        if (option->valueName) {
            if (inlineValue) value = *inlineValue;
            else if (i + 1 < argc) value = argv[++i];
            else return fail(std::string(name) + " needs " + option->valueName);
        }
        // Flags get an empty value here. An option given twice is applied twice, and the later
        // value replaces the earlier one.
        if (std::string e = option->apply(value, r.line); !e.empty()) return fail(std::string(name) + ": " + e);
    }
    // Checked after the loop so that --script may stand before --headless.
    if (!r.line.script.empty() && !r.line.headless) return fail("--script needs --headless");
    return r;
}
