// A FIFO or a device where the game expects a file: every reader refuses it at once instead of
// waiting forever for a writer. Each case runs in a child so that a reader that does block fails
// the test after a few seconds instead of hanging the suite.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "platform/backends/headless/headless_host.h"
#include "platform/backends/headless/silent_audio.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/engine/log.h"
#include "platform/render/render_backend.h"
#include "platform/store/atomic_file.h"
#include "tests/platform/backends/backend_test_files.h"

namespace plat {
namespace {

struct SpecialRead {
    const char* name;
    const char* relative;  // where the special file sits in the asset folder
    // True when the reader refused the file (what we want); run with the special file in place.
    std::function<bool(const test::TempDir& assets)> read;
};
void PrintTo(const SpecialRead& c, std::ostream* os) {
    *os << c.name;
}

HeadlessOptions optionsFor(const test::TempDir& assets) {
    HeadlessOptions o;
    o.assetDir = assets.path();
    o.renderWidth = 64;
    o.renderHeight = 64;
    return o;
}

const SpecialRead kReads[] = {
    {"ReadFile", "data.txt",
     [](const test::TempDir& a) {
         std::string out;
         return !readFile(a.file("data.txt"), out) && out.empty() && !regularFileReadable(a.file("data.txt"));
     }},
    {"Sprite", "sprites/Test/cell.svg",
     [](const test::TempDir& a) {
         HeadlessHost host(optionsFor(a));
         return host.renderer().sprite("Test/cell") == -1;
     }},
    {"Font", "fonts/bold.ttf",
     [](const test::TempDir& a) {
         HeadlessOptions o = optionsFor(a);
         o.boldFont = a.file("fonts/bold.ttf");
         HeadlessHost host(o);
         TextStyle bold;
         bold.bold = true;
         return host.renderer().setText(host.renderer().createText(), "Score", bold).w == 0;
     }},
    {"Texture", "skins/day.png",
     [](const test::TempDir& a) {
         HeadlessHost host(optionsFor(a));
         return host.renderer().loadTexture(a.file("skins/day.png")) == -1;
     }},
    {"SilentClip", "sounds/tap.wav",
     [](const test::TempDir& a) {
         SilentAudio audio;
         return audio.load(a.file("sounds/tap.wav")) == -1;
     }},
    {"SdlClip", "sounds/tap.wav",
     [](const test::TempDir& a) {
         setenv("SDL_AUDIODRIVER", "dummy", 1);
         SdlAudio audio;
         return audio.load(a.file("sounds/tap.wav")) == -1;
     }},
};

enum class Outcome { Refused, Accepted, Hung };
void PrintTo(Outcome o, std::ostream* os) {
    *os << (o == Outcome::Refused ? "refused" : o == Outcome::Accepted ? "accepted" : "hung");
}

// Runs read in a child with a deadline.
Outcome runWithDeadline(const std::function<bool()>& read) {
    const pid_t child = ::fork();
    if (child == 0) {
        Log::setEcho(false);
        ::_exit(read() ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::Hung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Refused : Outcome::Accepted;
}

class SpecialFile : public ::testing::TestWithParam<SpecialRead> {};

TEST_P(SpecialFile, FifoAndDeviceAreRefusedWithoutWaiting) {
    const SpecialRead& c = GetParam();
    {
        test::TempDir assets;
        assets.write(c.relative, "");
        const std::string path = assets.file(c.relative);
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        EXPECT_EQ(runWithDeadline([&] { return c.read(assets); }), Outcome::Refused) << "a FIFO";
    }
    {
        // A device that never ends: a reader that only checked after reading would never stop.
        test::TempDir assets;
        assets.write(c.relative, "");
        const std::string path = assets.file(c.relative);
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        EXPECT_EQ(runWithDeadline([&] { return c.read(assets); }), Outcome::Refused) << "/dev/zero";
    }
}

TEST(SpecialFile, TheReaderLogsWhatItRefused) {
    test::TempDir dir;
    const std::string path = dir.file("settings.json");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(runWithDeadline([&] {
                  Log::setCapture(true);
                  std::string out;
                  return !readFile(path, out) && Log::contains(path + ": not a regular file");
              }),
              Outcome::Refused);
}

INSTANTIATE_TEST_SUITE_P(Readers, SpecialFile, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<SpecialRead>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace plat
