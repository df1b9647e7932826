// The command line: every malformed or out-of-range value is refused with a message naming the
// option and exit status 2; good lines land in the right fields; help and version go to stdout.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "plenquor_version.h"

namespace {

// Puts the program name in slot 0, as a real argv has it. That insert must come before the
// pointers are collected, because growing the vector could move the strings they point into. The
// pointers are valid only while args lives, so a result must not keep them.
ParsedCommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "plenquor");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One refused command line: args leaves out the program name, which parse adds.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;  // the message must name what is wrong
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

class BadCommandLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRefusedWithAMessageAndExitStatus2) {
    const ParsedCommandLine r = parse(GetParam().args);
    EXPECT_TRUE(r.exit);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the program's name.
    EXPECT_EQ(r.error.rfind("plenquor: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("--help"), std::string::npos) << "points to the help: " << r.error;
}

// The numeric cases sit just outside the limits where they can: 18446744073709551616 is one more
// than 64 bits hold, and 63 and 8193 are one step beyond the size range of 64 to 8192. The last
// row gives a good seed before a bad one, so an accepted value must not hide a later mistake. The
// lambda at the end turns each row's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    testing::Values(
        BadLine{"NegativeSeed", {"--seed", "-5"}, "\"-5\" is not a whole number"},
        BadLine{"SeedBeyond64Bits", {"--seed", "99999999999999999999999"}, "--seed"},
        BadLine{"SeedOneAboveTheMaximum", {"--seed", "18446744073709551616"}, "18446744073709551615"},
        BadLine{"SeedWithPlusSign", {"--seed", "+5"}, "\"+5\""},
        BadLine{"SeedWithTrailingText", {"--seed", "12abc"}, "\"12abc\""},
        BadLine{"SeedWithSpace", {"--seed", " 7"}, "\" 7\""},
        BadLine{"SeedHex", {"--seed", "0x10"}, "\"0x10\""},
        BadLine{"SeedEmptyAfterEquals", {"--seed="}, "--seed: needs a whole number"},
        BadLine{"SeedMissing", {"--seed"}, "--seed needs N"},
        BadLine{"SizeTrailingX", {"--size", "100x100x"}, "\"100x100x\""},
        BadLine{"SizeZero", {"--size", "0x0"}, "from 64 to 8192"},
        BadLine{"SizeTooSmall", {"--size", "63x900"}, "from 64 to 8192"},
        BadLine{"SizeTooLarge", {"--size", "450x8193"}, "\"450x8193\""},
        BadLine{"SizeNegative", {"--size", "-450x900"}, "\"-450x900\""},
        BadLine{"SizeOneNumber", {"--size", "450"}, "WIDTHxHEIGHT"},
        BadLine{"SizeNoHeight", {"--size", "450x"}, "\"450x\""},
        BadLine{"SizeHugeWidth", {"--size", "99999999999999999999x900"}, "--size"},
        BadLine{"SizeUpperCaseX", {"--size", "450X900"}, "\"450X900\""},
        BadLine{"SizeMissing", {"--headless", "--size"}, "--size needs WxH"},
        BadLine{"SafeAreaThreeEdges", {"--safe-area", "0,80,0"}, "four insets"},
        BadLine{"SafeAreaFiveEdges", {"--safe-area", "0,80,0,40,1"}, "four insets"},
        BadLine{"SafeAreaNegative", {"--safe-area", "0,-80,0,40"}, "each inset"},
        BadLine{"SafeAreaEmptyEdge", {"--safe-area", "0,,0,40"}, "each inset"},
        BadLine{"UnknownOption", {"--fullscreen"}, "unknown option \"--fullscreen\""},
        BadLine{"StrayArgument", {"level1"}, "unknown option \"level1\""},
        BadLine{"FlagWithValue", {"--headless=yes"}, "--headless takes no value"},
        BadLine{"EmptyDataDir", {"--data-dir", ""}, "--data-dir: needs a folder"},
        BadLine{"ScriptWithoutHeadless", {"--script", "run.txt"}, "--script needs --headless"},
        BadLine{"BadValueAfterGoodOnes", {"--headless", "--seed", "3", "--seed", "x"}, "\"x\""}),
    [](const testing::TestParamInfo<BadLine>& p) { return std::string(p.param.name); });

// Mixes "--name value" with "--name=value" and uses the outermost accepted values: the largest
// 64-bit seed, the smallest width and the largest height. The four insets include three different
// non-zero numbers, so most swaps of edges would show.
TEST(CommandLine, GoodValuesLandInTheirFieldsInEitherSpelling) {
    const ParsedCommandLine r = parse({"--headless", "--script=-", "--seed", "18446744073709551615", "--size=64x8192",
                                       "--data-dir", "/tmp/d", "--assets=/opt/a", "--report-first-frame",
                                       "--safe-area=0,80,12,40"});
    // The test stops here if the line was refused, since the fields checked below would then mean
    // nothing.
    ASSERT_FALSE(r.exit) << r.error;
    EXPECT_TRUE(r.line.headless);
    // A lone dash must be taken as the option's value and not as another option. The script is
    // allowed here because --headless is on the same line.
    EXPECT_EQ(r.line.script, "-");
    EXPECT_EQ(r.line.seed, 18446744073709551615ull);
    EXPECT_EQ(r.line.width, 64);
    EXPECT_EQ(r.line.height, 8192);
    EXPECT_EQ(r.line.dataDir, "/tmp/d");
    EXPECT_EQ(r.line.assetDir, "/opt/a");
    EXPECT_TRUE(r.line.reportFirstFrame);
    EXPECT_EQ(r.line.safeArea, (std::array<int, 4>{0, 80, 12, 40}));

    // An empty line is valid, and options left out must stay without a value instead of taking a
    // default that looks like a choice.
    const ParsedCommandLine bare = parse({});
    ASSERT_FALSE(bare.exit);
    EXPECT_FALSE(bare.line.seed.has_value()) << "no seed means a fresh game each start, not seed 0";
    EXPECT_FALSE(bare.line.width.has_value());
    EXPECT_FALSE(bare.line.safeArea.has_value()) << "a desktop window is all safe";
    // An explicit 0 must arrive as a set value, distinct from the absent seed checked above.
    EXPECT_EQ(parse({"--seed", "0"}).line.seed, 0u);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndStopCleanly) {
    for (const char* flag : {"--help", "-h"}) {
        // The help flag stands between a good seed and a bad one. The bad value would be refused
        // with status 2 by itself, so this shows that help wins over an error that follows it.
        const ParsedCommandLine r = parse({"--seed", "4", flag, "--seed", "bad"});
        EXPECT_TRUE(r.exit);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.error.empty());
        EXPECT_EQ(r.out.rfind("Usage: plenquor", 0), 0u) << r.out;
        // Every row of the table is documented with its value name.
        for (const CommandLineOption& o : commandLineOptions()) {
            // The expected text is the name, a space and the value name, as in "--seed N"; an
            // option without a value is looked for by name alone. Reading the rows from
            // commandLineOptions() means a new option is checked without a change here.
            const std::string row = std::string(o.name) + (o.valueName ? std::string(" ") + o.valueName : "");
            EXPECT_NE(r.out.find(row), std::string::npos) << row;
        }
    }
    const ParsedCommandLine v = parse({"--version"});
    EXPECT_TRUE(v.exit);
    EXPECT_EQ(v.exitCode, 0);
    // The whole output is compared, so any text besides the name, the version and one newline
    // fails.
    EXPECT_EQ(v.out, std::string("plenquor ") + PLENQUOR_VERSION + "\n");
}

}  // namespace
