// Every way out of a game, taken while a clear is still shrinking (its row already gone from the
// board, its points not yet counted), followed by a restart: the board the restart restores and
// the score it shows are exactly those of a game that was left to finish the move.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_game.h"

using namespace testing_support;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kToPlay = "pref Gamestatus int 1\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 5\n";
// The middle piece of the queue onto the middle of the board, released; the glide takes five
// frames, so eight frames later its clear has begun shrinking.
constexpr const char* kDropMiddle = "press 0 -6\nwait 0.2\nmove 0 -3\nwait 0.2\nmove 0 0\nwait 0.3\nrelease\n";
constexpr const char* kSeed = "--seed 11";

// A headless game whose script is written as it runs, as a player would go on playing.
class LiveGame {
  public:
    LiveGame(const std::string& dataDir, const std::string& log) {
        int in[2];
        if (::pipe(in) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(in[1]);
            ::execl(PLENQUOR_BINARY, PLENQUOR_BINARY, "--headless", "--script", "-", "--data-dir", dataDir.c_str(),
                    "--seed", "11", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        script_ = in[1];
    }
    ~LiveGame() {
        if (script_ >= 0) ::close(script_);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void send(const std::string& lines) {
        ASSERT_EQ(::write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    // Asks for a dump and waits until the run has written it.
    Json dump(const std::string& path) {
        send("dump " + path + "\n");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Json::parse(readAll(path), nullptr, false);
    }
    void signal(int s) { ::kill(pid_, s); }
    // Ends the script: the run ends once it has done what it was sent.
    void endScript() {
        if (script_ >= 0) ::close(script_);
        script_ = -1;
    }
    // The exit status, or -1 when the run had not ended within the time.
    int wait(int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int script_ = -1;
    bool exited_ = false;
};

int at(const Json& dump, int x, int y) {
    return dump["board"][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get<int>();
}
int score(const Json& dump) {
    return dump["score"]["current"].get<int>();
}

// A saved game whose row y is full but for the cells the scripted drop fills: the drop completes it.
std::string snapshotCompletedBy(const std::set<std::pair<int, int>>& piece, int y) {
    std::string list;
    for (int x = 0; x < 9; ++x)
        for (int yy = 0; yy < 9; ++yy) {
            const bool filled = yy == y && !piece.count({x, yy});
            list += std::string(list.empty() ? "" : ",") + (filled ? "3" : "-1");
        }
    return "{\"listdata\":[" + list + "],\"blockTypeData\":[]}";
}

struct Finished {
    std::string snapshot;  // the saved game to start from
    Json board;            // what the board is once the move has settled
    int score = 0;
};

// Learns where the seeded drop lands, builds a saved game it completes a row of, and plays that
// game to the end of the move: what every way out must leave behind.
const Finished& finished() {
    static const Finished f = [] {
        Finished out;
        const std::string learn = freshDir("ways-learn");
        const RunResult r = runHeadless(std::string(kToPlay) + "dump " + learn + "/before.json\n" + kDropMiddle +
                                            "wait 1\ndump " + learn + "/after.json\n",
                                        learn, kSeed);
        const Json before = Json::parse(readAll(learn + "/before.json"), nullptr, false);
        const Json after = Json::parse(readAll(learn + "/after.json"), nullptr, false);
        if (r.exitCode != 0 || before.is_discarded() || after.is_discarded()) return out;
        std::set<std::pair<int, int>> piece;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (at(before, x, y) == -1 && at(after, x, y) != -1) piece.insert({x, y});
        if (piece.empty()) return out;
        out.snapshot = snapshotCompletedBy(piece, piece.begin()->second);

        const std::string ref = freshDir("ways-reference");
        fs::create_directories(ref + "/data");
        std::ofstream(ref + "/data/board1111.txt") << out.snapshot;
        const RunResult played =
            runHeadless(std::string(kToPlay) + kDropMiddle + "wait 1\ndump " + ref + "/end.json\n", ref, kSeed);
        const Json end = Json::parse(readAll(ref + "/end.json"), nullptr, false);
        if (played.exitCode != 0 || end.is_discarded()) return out;
        out.board = end["board"];
        out.score = score(end);
        return out;
    }();
    return f;
}

struct WayOut {
    const char* name;
    // Takes the way out of a game in the middle of a clear.
    void (*leave)(LiveGame& game);
};
void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

const WayOut kWaysOut[] = {
    {"SIGTERM", [](LiveGame& g) { g.signal(SIGTERM); }},
    {"SIGINT", [](LiveGame& g) { g.signal(SIGINT); }},
    {"SIGHUP", [](LiveGame& g) { g.signal(SIGHUP); }},
    // The window system's quit request: what closing the window and Ctrl+Q both send.
    {"CtrlQ", [](LiveGame& g) { g.send("key Ctrl+Q\nframes 300\n"); }},
    // Not a quit: the scene reloads for the home screen, destroying the clear's routine.
    {"PauseThenHome",
     [](LiveGame& g) {
         g.send("click /GameCanvas/GamePlay/PauseButton\nframes 2\nclick /PopupCanvas/Pause/Card/HomeButton\n"
                "frames 3\n");
     }},
};

class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, TheRestartFindsTheBoardTheScoreAndTheSavedGameAgreeing) {
    const Finished& f = finished();
    ASSERT_FALSE(f.snapshot.empty()) << "the scripted drop could not be staged";
    const std::string dir = freshDir(std::string("ways-") + GetParam().name);
    fs::create_directories(dir + "/data");
    std::ofstream(dir + "/data/board1111.txt") << f.snapshot;
    {
        LiveGame game(dir + "/data", dir + "/run.log");
        game.send(std::string(kToPlay) + kDropMiddle + "frames 8\n");
        const Json mid = game.dump(dir + "/mid.json");
        ASSERT_FALSE(mid.is_discarded()) << readAll(dir + "/run.log");
        // The row is gone from the board, its points not yet counted: a clear in progress.
        ASSERT_LT(score(mid), f.score) << "the quit must come while the clear still owes its points";
        GetParam().leave(game);
        if (std::string(GetParam().name) == "PauseThenHome") {
            const Json home = game.dump(dir + "/home.json");
            EXPECT_EQ(score(home), f.score) << "Home kept the clear's points";
            game.endScript();
        }
        EXPECT_EQ(game.wait(), 0) << readAll(dir + "/run.log");
    }
    // The restart: Play restores the saved game.
    const RunResult again = runHeadless(std::string(kToPlay) + "dump " + dir + "/restart.json\n", dir, kSeed);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const Json restart = Json::parse(readAll(dir + "/restart.json"), nullptr, false);
    ASSERT_FALSE(restart.is_discarded());
    EXPECT_EQ(restart["board"], f.board);
    EXPECT_EQ(score(restart), f.score);
}

INSTANTIATE_TEST_SUITE_P(Game, WaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& p) { return std::string(p.param.name); });

}  // namespace
