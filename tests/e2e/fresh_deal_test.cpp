// Each launch deals afresh; the seed it drew is logged and dumped, and giving it back with --seed
// replays the same deal.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;

namespace {

struct Deal {
    std::uint64_t seed = 0;
    Json queue;
    std::string output;
};

Deal play(const std::string& name, const std::string& extra = "") {
    const std::string dir = freshDir(name);
    const RunResult r = runHeadless(
        "pref Gamestatus int 1\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 60\ndump " + dir + "/deal.json\n", dir,
        extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Deal d;
    d.output = r.output;
    const Json j = Json::parse(readAll(dir + "/deal.json"), nullptr, false);
    if (j.is_discarded()) {
        ADD_FAILURE() << "no dump";
        return d;
    }
    d.seed = j.value("seed", std::uint64_t{0});
    for (const Json& piece : j["queue"])
        d.queue.push_back({piece["blockType"], piece["rotateIndex"], piece["color"]});
    return d;
}

TEST(FreshDeal, EachLaunchDealsAfreshAndItsSeedReplaysIt) {
    const Deal first = play("deal-a"), second = play("deal-b");
    ASSERT_EQ(first.queue.size(), 3u);
    EXPECT_NE(first.seed, second.seed);
    // Kind, turn and colour of three pieces: two random launches agree by chance about once in
    // a few million.
    EXPECT_NE(first.queue, second.queue);
    EXPECT_NE(first.output.find("seed " + std::to_string(first.seed)), std::string::npos) << first.output;

    const Deal replay = play("deal-replay", "--seed " + std::to_string(first.seed));
    EXPECT_EQ(replay.seed, first.seed);
    EXPECT_EQ(replay.queue, first.queue);
}

}  // namespace
