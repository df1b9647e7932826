/*
 * Runs the SDL audio backend without real speakers, by choosing SDL's audio driver through an
 * environment variable. The variable has to be set before the SdlAudio object is built, since
 * opening the device happens there. Loading and playing must behave the same with or without a
 * device, and the captured log tells the two cases apart. A small WAV made in memory serves the
 * general tests, while another decodes the game's own clips.
 */
#include "platform/backends/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/log.h"
#include "tests/platform/backends/backend_test_files.h"

namespace plat {
namespace {

// A tenth of a second of a quiet 440 Hz-ish square wave, 16-bit mono.
std::string tinyWav() {
    // 22050 / 10 = 2205 samples of two bytes each, so 4410 bytes of sound.
    const std::uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::string w;
    // WAV numbers are stored with the lowest byte first; shifting gives that order on any machine.
    auto u32 = [&w](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&w](std::uint16_t v) {
        w.push_back(static_cast<char>(v & 0xff));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the 44-byte header plus
    // 4410 of data gives 4446.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM, and the 1 after it is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second; then come the bytes per sample frame, 2, and the bits per sample, 16. All
    // three must agree with the mono 16-bit data.
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    // The sign changes every 25 samples, so a full wave takes 50 and sounds at 22050 / 50 = 441
    // Hz. The cast stores -2000 as its two's complement bits, 63536.
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 25) % 2 ? 2000 : static_cast<std::uint16_t>(-2000));
    return w;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.write("beep.wav", tinyWav());
        // Capturing starts before the test builds its SdlAudio, so a message from the constructor
        // is counted.
        Log::setCapture(true);
        Log::clearCaptured();
    }
    void TearDown() override {
        Log::setCapture(false);
        // The driver choice belongs to the process and would otherwise carry over into later
        // tests.
        unsetenv("SDL_AUDIODRIVER");
    }
    int noDeviceLines() const {
        int n = 0;
        for (const LogLine& l : Log::captured())
            n += l.text.find("audio: no device") != std::string::npos ? 1 : 0;
        return n;
    }
    test::TempDir dir_;
};

TEST_F(SdlAudioTest, DummyDriverPlaysOrFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    // Either outcome passes, as long as the log agrees with it: no line when a device opened,
    // exactly one when it did not.
    EXPECT_EQ(noDeviceLines(), audio.deviceOpen() ? 0 : 1);
    const ClipId beep = audio.load(dir_.file("beep.wav"));
    ASSERT_GE(beep, 0);
    EXPECT_EQ(audio.load(dir_.file("missing.wav")), -1);
    EXPECT_TRUE(Log::contains(dir_.file("missing.wav")));
    // More one-shots than channels: the oldest make way, nothing fails.
    for (int i = 0; i < 3 * SdlAudio::kChannels; ++i) audio.playOneShot(beep, 0.5f);
    // The id of a failed load must be accepted and ignored.
    audio.playOneShot(-1, 1);
    audio.playMusic(beep, true, 0.4f);
    EXPECT_TRUE(audio.musicPlaying());
    audio.setMusicVolume(0.1f);
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
}

// Every clip the game ships decodes here, the compressed music included: a build whose mixer
// lacks a codec fails this rather than playing silence.
TEST_F(SdlAudioTest, ShippedClipsDecode) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "SDL's dummy audio device needs threads, which the browser build leaves out";
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    // Has to stop the test here: without a device a load can still return a valid id, so the
    // checks below would prove nothing about decoding.
    ASSERT_TRUE(audio.deviceOpen());
    const std::string dir = std::string(PLENQUOR_SOURCE_ASSET_DIR) + "/sounds/";
    const nlohmann::json clips = nlohmann::json::parse(std::ifstream(dir + "clips.json"));
    ASSERT_TRUE(clips.contains("music"));
    // The JSON object maps a role to a file name; the role labels a failure.
    for (const auto& [role, file] : clips.items()) EXPECT_GE(audio.load(dir + file.get<std::string>()), 0) << role;
    EXPECT_FALSE(Log::contains("cannot load"));
}

TEST_F(SdlAudioTest, NoDeviceSaysSoOnceAndStaysUsable) {
    // A driver name SDL does not know makes opening fail on any machine.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.deviceOpen());
    const ClipId beep = audio.load(dir_.file("beep.wav"));
    EXPECT_GE(beep, 0);  // ids stay valid so the game never notices
    audio.playOneShot(beep, 1);
    audio.playMusic(beep, true, 1);
    // Music counts as playing until it is stopped, even though nothing can be heard.
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.load(dir_.file("missing.wav")), -1);
    // Counted last, after loads and plays, to show that none of them repeats the message.
    EXPECT_EQ(noDeviceLines(), 1);
}

}  // namespace
}  // namespace plat
