/*
 * Tests sound at two levels: sources attached to objects in a world, and the static Audio front
 * that passes their calls to whichever backend is attached. The silent backend records what it was
 * asked to play, so the tests read its records instead of listening. The attached backend and the
 * asset folder are shared by the whole process, so each test that changes one puts it back or
 * detaches it before ending. A last test covers how asset names become paths.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/audio.h"
#include "platform/backends/headless/silent_audio.h"
#include "platform/engine/assets.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "tests/platform/engine/engine_test_support.h"

namespace {

using enginetest::kFrame;

struct AudioSourceTest : ::testing::Test {
    void SetUp() override { plat::Audio::attach(&audio); }
    // Detaching here keeps Audio from pointing at the fixture's backend once the fixture is gone.
    void TearDown() override { plat::Audio::attach(nullptr); }
    plat::AudioSource* source(const char* name, const char* clip, bool loop = true) {
        plat::Object* o = world.CreateObject(name);
        auto* s = o->AddComponent<plat::AudioSource>();
        s->clip = plat::AudioClip(clip);
        s->loop = loop;
        return s;
    }
    plat::SilentAudio audio;
    // Declared after the backend and so destroyed before it.
    plat::World world;
};

TEST_F(AudioSourceTest, OnlyAnEnabledSourceSoundsAndSwitchingItOffStopsItsMusic) {
    plat::AudioSource* a = source("A", "sounds/music.ogg");
    const plat::AudioClip tap("sounds/button_tap.wav");
    // While disabled, neither music nor a one-shot reaches the backend.
    a->SetEnabled(false);
    a->Play();
    a->PlayOneShot(tap);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.oneShotCount(), 0u);

    a->SetEnabled(true);
    a->volume = 0.5f;
    a->Play();
    a->PlayOneShot(tap, 0.5f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(audio.clipPath(audio.music()), plat::Assets::path("sounds/music.ogg"));
    ASSERT_EQ(audio.oneShots().size(), 1u);
    // The source's volume and the volume of the call multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio.oneShots()[0].volume, 0.25f);

    // No Stop call is made; disabling alone has to end the music this source started.
    a->SetEnabled(false);
    EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(AudioSourceTest, TheMusicChannelBelongsToTheLastSourceThatPlayed) {
    plat::AudioSource* a = source("A", "sounds/music.ogg");
    // Does not loop, unlike a, so the loop flag read from the backend tells whose music is on the
    // channel.
    plat::AudioSource* b = source("B", "sounds/level_start.wav", false);
    a->Play();
    b->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(audio.musicLoops());
    a->Stop();  // not a's any more: b plays on
    a->SetEnabled(false);
    EXPECT_TRUE(audio.musicPlaying());
    world.Destroy(b->gameObject());
    // The source's silence is checked only after a frame has run, giving the destruction time to
    // be carried out.
    world.runFrame(kFrame);
    EXPECT_FALSE(audio.musicPlaying());  // a destroyed source falls silent
}

TEST(Audio, WithoutABackendEverythingIsSilentAndFilesLoadOncePerBackend) {
    plat::Audio::attach(nullptr);
    const plat::AudioClip clip("sounds/take_block.wav");
    // With no backend there is nowhere to load the file, so the id is -1, and the calls that
    // follow must be harmless.
    EXPECT_EQ(clip.id(), -1);
    plat::Audio::playOneShot(0, 1);
    plat::Audio::stopMusic();
    EXPECT_FALSE(plat::Audio::musicPlaying());

    plat::SilentAudio first;
    plat::Audio::attach(&first);
    EXPECT_EQ(clip.id(), 0);  // loaded now that there is somewhere to load it
    // The same path gives the same id, and the failed loads below add nothing, so one clip path is
    // listed at the end.
    EXPECT_EQ(plat::Audio::load("sounds/take_block.wav"), 0);
    EXPECT_EQ(plat::Audio::load("sounds/missing.wav"), -1);
    EXPECT_EQ(plat::Audio::load("sounds/missing.wav"), -1);
    EXPECT_EQ(first.clipPaths().size(), 1u);

    plat::SilentAudio second;
    plat::Audio::attach(&second);
    // Takes id 0 in the new backend. Without it the clip would get 0 again, and a stale id could
    // not be told from a fresh one.
    plat::Audio::load("sounds/button_tap.wav");
    EXPECT_EQ(clip.id(), 1);  // the old id meant nothing to the new backend
    EXPECT_EQ(second.clipPath(1), plat::Assets::path("sounds/take_block.wav"));
    // Done before the two local backends go out of scope.
    plat::Audio::attach(nullptr);
}

TEST(Assets, NamesJoinTheAssetFolderOnce) {
    // The folder is global state, so it is saved here and restored at the end for the tests that
    // follow.
    const std::string saved = plat::Assets::dir();
    // The trailing slash must not be doubled in the joined path, and "rel" below must gain one.
    plat::Assets::setDir("/opt/game/assets/");
    EXPECT_EQ(plat::Assets::path("sounds/a.wav"), "/opt/game/assets/sounds/a.wav");
    plat::Assets::setDir("rel");
    EXPECT_EQ(plat::Assets::path("sounds/a.wav"), "rel/sounds/a.wav");
    EXPECT_EQ(plat::Assets::path("/abs/a.wav"), "/abs/a.wav");
    EXPECT_EQ(plat::Assets::path(""), "");
    plat::Assets::setDir(saved);
}

}  // namespace
