/*
 * Checks how an audio channel behaves on a headless device, where playback moves on with the
 * world's frames and no sound hardware is needed. The fixture builds a world with one speaker
 * object and reaches into the device behind it, so tests can compare what the channel reports with
 * what the device was told. Times are checked by stepping frames and counting, which ties the
 * expected numbers to the frame step. Later tests cover copying a channel, reading it from JSON
 * and loading its clip by path while a component is added to a world.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

#include "WavBytes.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessFileSystem.h"
#include "engine/platform/Services.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

// Builds a silent mono clip at 1000 samples per second, so one frame is one millisecond. Adding
// 0.5 before the cast rounds to the nearest frame, since a product such as 0.29 * 1000 may land
// just below the whole number and lose a frame.
std::shared_ptr<const eng::AudioClip> clipOf(double seconds, std::string name = "tone") {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 1000;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->frameCount = std::size_t(seconds * 1000 + 0.5);
    clip->samples.assign(clip->frameCount, 0);
    return clip;
}

// The members depend on their order: object comes from world, channel from object, and device from
// the world's services, so world has to be declared first.
class AudioChannelTest : public ::testing::Test {
protected:
    eng::World world;
    eng::SceneObject* object = world.createObject("Speaker");
    eng::AudioChannel* channel = object->addComponent<eng::AudioChannel>();
    eng::HeadlessAudioDevice& device = *eng::headless<eng::HeadlessAudioDevice>(world.services().audio);

    // Frames stepped until the channel stops playing (at most `cap`).
    int framesUntilSilent(int cap = 1000) {
        // The cap ends the loop for a channel that would play on, such as a looping one; a return
        // value equal to the cap therefore may mean it was still playing.
        int frames = 0;
        while (channel->isPlaying() && frames < cap) {
            world.step();
            ++frames;
        }
        return frames;
    }
    // Returns the voice with the lowest id from 0 to 63, or null if there is none. With a single
    // channel playing that is the fixture's own; with two, a test could not tell which one it got.
    const eng::HeadlessAudioDevice::Voice* voice() {
        for (int id = 0; id < 64; ++id)
            if (auto* v = device.voice(id)) return v;
        return nullptr;
    }
};

struct Duration {
    double seconds;
    float step;
    int frames;  // frames after which a clip started between frames has stopped
};
// Test names show the case, not its bytes.
void PrintTo(const Duration& c, std::ostream* os) { *os << c.seconds << " s at " << c.step << " s frames"; }

class AudioChannelDurationTest : public AudioChannelTest, public ::testing::WithParamInterface<Duration> {};

// Uses its own world because the frame step is fixed at construction, and the fixture's world has
// the default one. A clip ending between frames counts as playing until the next one: 0.04 s at 60
// fps is 2.4 frames, so it stops after 3.
TEST_P(AudioChannelDurationTest, IsPlayingEndsOnceTheDurationHasPassed) {
    const Duration& d = GetParam();
    eng::WorldOptions options;
    options.fixedFrameStep = d.step;
    eng::World stepped(options);
    auto* c = stepped.createObject("Speaker")->addComponent<eng::AudioChannel>();
    // One step before play() puts the start between two frames, the case the expected counts are
    // written for.
    stepped.step();
    c->setClip(clipOf(d.seconds));
    c->play();
    int frames = 0;
    while (c->isPlaying() && frames < 1000) {
        stepped.step();
        ++frames;
        if (c->isPlaying()) {
            // Checked only while playing: the position must not reach the end in a frame that
            // still reports the clip as playing.
            EXPECT_LT(c->time(), d.seconds);
        }
    }
    EXPECT_EQ(frames, d.frames);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioChannelDurationTest,
                         ::testing::Values(Duration{0.5, 1.f / 60, 30},  // exact at 60 fps
                                           Duration{0.1, 1.f / 60, 6},   // a sum of 1/60 steps reaching 0.1
                                           Duration{0.04, 1.f / 60, 3},  // ends between two frames
                                           Duration{1.0, 1.f / 30, 30},
                                           Duration{0.05, 0.02f, 3}));

// Plays its channel in one frame and notes the first later frame in which it is silent.
struct Starter : eng::BehaviourOf<Starter> {
    eng::AudioChannel* channel = nullptr;
    int playFrame = 3;
    // -1 means not yet seen; it also makes the first silent frame stick, as later ones no longer
    // pass the test for a negative value.
    std::int64_t stoppedFrame = -1;
    void onUpdate() override {
        auto frame = world()->time().frameCount;
        if (frame == playFrame) channel->play();
        // The strict comparison skips the frame of the play itself, and the silent frames before
        // it.
        if (frame > playFrame && stoppedFrame < 0 && !channel->isPlaying()) stoppedFrame = frame;
    }
};

TEST_F(AudioChannelTest, StartedFromABehaviourCountsFromThatFrame) {
    channel->setPlayOnAwake(false);
    channel->setClip(clipOf(0.25));
    auto* starter = object->addComponent<Starter>();
    starter->channel = channel;
    world.stepFrames(40);
    // 0.25 s at 60 fps is 15 frames, counted from the play in frame 3, so the first silent frame
    // is 18.
    EXPECT_EQ(starter->stoppedFrame, 3 + 15);
}

TEST_F(AudioChannelTest, LoopingClipPlaysOnAndItsTimeWraps) {
    channel->setClip(clipOf(0.5));
    channel->setLoop(true);
    channel->play();
    world.stepFrames(45);  // 0.75 s
    EXPECT_TRUE(channel->isPlaying());
    // 45 frames are one and a half rounds of the 0.5 s clip: 0.75 - 0.5 leaves 0.25.
    EXPECT_NEAR(channel->time(), 0.25, 1e-4);
}

TEST_F(AudioChannelTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    channel->setClip(clipOf(0.5));
    channel->play();
    world.stepFrames(12);
    channel->pause();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_TRUE(channel->isPaused());
    // Two seconds of pause, four times the clip's length, so a position that kept moving would be
    // far from 0.2.
    world.stepFrames(120);
    EXPECT_NEAR(channel->time(), 0.2, 1e-4);
    channel->unPause();
    EXPECT_TRUE(channel->isPlaying());
    // 12 of the clip's 30 frames were played before the pause, which leaves 18.
    EXPECT_EQ(framesUntilSilent(), 18);
}

TEST_F(AudioChannelTest, DisablingOrDeactivatingStopsAndPlayOnAwakeStartsAgain) {
    channel->setClip(clipOf(2.0));
    channel->setPlayOnAwake(true);
    channel->play();
    ASSERT_TRUE(channel->isPlaying());

    channel->setEnabled(false);
    EXPECT_FALSE(channel->isPlaying());
    channel->setEnabled(true);
    EXPECT_TRUE(channel->isPlaying()) << "play on awake";
    EXPECT_EQ(channel->time(), 0.f);

    object->setActive(false);
    EXPECT_FALSE(channel->isPlaying());
    // Changed while the object is inactive, so the activation that follows finds it off and starts
    // nothing.
    channel->setPlayOnAwake(false);
    object->setActive(true);
    EXPECT_FALSE(channel->isPlaying());

    eng::LogCapture log;
    channel->setEnabled(false);
    channel->play();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_TRUE(log.contains("cannot play while inactive or disabled"));
}

// Settings are checked on both sides: the getter gives the channel's clamped value, the voice
// gives what the device plays. The two differ while muted.
TEST_F(AudioChannelTest, VolumeMuteAndPitchReachTheDevice) {
    channel->setClip(clipOf(1.0));
    channel->setVolume(0.4f);
    channel->play();
    ASSERT_TRUE(voice());
    EXPECT_FLOAT_EQ(voice()->volume, 0.4f);
    channel->setMute(true);
    EXPECT_FLOAT_EQ(voice()->volume, 0.f);
    EXPECT_TRUE(channel->isPlaying()) << "a muted channel plays on";
    // Clamped to 1 and remembered, while the mute keeps the device at 0; lifting the mute then
    // brings out the new volume, not the earlier 0.4.
    channel->setVolume(3.f);
    EXPECT_FLOAT_EQ(channel->volume(), 1.f);
    EXPECT_FLOAT_EQ(voice()->volume, 0.f);
    channel->setMute(false);
    EXPECT_FLOAT_EQ(voice()->volume, 1.f);
    // Priority is clamped to 0..256 in the setter, without an error.
    channel->setPriority(-4);
    EXPECT_EQ(channel->priority(), 0);
    channel->setPriority(999);
    EXPECT_EQ(channel->priority(), 256);

    // Pitch: kept for the next play and set on the one playing; a clip at pitch 2 ends twice as soon.
    channel->setPitch(2.f);
    EXPECT_FLOAT_EQ(voice()->pitch, 2.f);
    channel->play();
    EXPECT_FLOAT_EQ(voice()->pitch, 2.f) << "a new play keeps the channel's pitch";
    // 1 s at pitch 2 takes 0.5 s, which is 30 frames; the 31st leaves room for rounding in the
    // summed steps.
    world.stepFrames(31);
    EXPECT_FALSE(channel->isPlaying()) << "1 s of clip in half a second";
    channel->setPitch(9.f);
    EXPECT_FLOAT_EQ(channel->pitch(), 4.f);
}

TEST_F(AudioChannelTest, NewClipStopsTheOldOne) {
    channel->setClip(clipOf(1.0, "a"));
    channel->play();
    channel->setClip(clipOf(1.0, "b"));
    EXPECT_FALSE(channel->isPlaying());
    channel->play();
    // The device has to hold the new clip; a channel that restarted its old voice would still show
    // "a".
    EXPECT_EQ(voice()->clip->name, "b");
}

TEST_F(AudioChannelTest, CopyHasTheSettingsButItsOwnSilentChannel) {
    channel->setClip(clipOf(1.0));
    channel->setLoop(true);
    channel->setPriority(64);
    channel->setVolume(0.5f);
    // With play on awake left on, the copy could start by itself and the check for its silence
    // would mean nothing.
    channel->setPlayOnAwake(false);
    channel->play();

    eng::SceneObject* copy = world.instantiate(*object);
    auto* other = copy->getComponent<eng::AudioChannel>();
    ASSERT_NE(other, nullptr);
    // Compares pointers: both channels share one clip, the samples are not duplicated.
    EXPECT_EQ(other->clip(), channel->clip());
    EXPECT_TRUE(other->loop());
    EXPECT_EQ(other->priority(), 64);
    EXPECT_FLOAT_EQ(other->volume(), 0.5f);
    EXPECT_FALSE(other->isPlaying());

    other->play();
    channel->stop();
    EXPECT_TRUE(other->isPlaying());
    // Still two although the first was stopped: stopping keeps the device channel open, destroying
    // the component gives it back.
    EXPECT_EQ(device.openChannels(), 2);
    world.destroy(copy);
    // The destruction is carried out during the step, so the count is read after it.
    world.step();
    EXPECT_EQ(device.openChannels(), 1) << "a destroyed channel gives its device channel back";
}

// Reading JSON is stricter than the setters: setVolume(3) is clamped to 1, but a volume of 1.5 in
// a file throws a FieldError. The accepted set includes priority 0, the lower end of its range.
TEST_F(AudioChannelTest, ReadsItsFieldsAndRefusesOutOfRangeOnes) {
    auto made = eng::ComponentRegistry::global().create("AudioChannel");
    ASSERT_TRUE(made) << "registered under its file name";
    auto& c = static_cast<eng::AudioChannel&>(*made);
    c.readJson({{"clip", "Audio/BGM/bgm_title"}, {"loop", true}, {"priority", 0}, {"volume", 0.25},
                {"mute", true}, {"playOnAwake", false}, {"pitch", 1.5}});
    EXPECT_EQ(c.clipPath(), "Audio/BGM/bgm_title");
    EXPECT_TRUE(c.loop());
    EXPECT_EQ(c.priority(), 0);
    EXPECT_FLOAT_EQ(c.volume(), 0.25f);
    EXPECT_TRUE(c.mute());
    EXPECT_FALSE(c.playOnAwake());
    EXPECT_FLOAT_EQ(c.pitch(), 1.5f);

    // Values just outside a range come first, then wrong types: text for a number, a number for a
    // bool, a number for a path.
    for (const char* bad : {R"({"priority": 257})", R"({"priority": -1})", R"({"volume": 1.5})", R"({"pitch": 0.1})",
                            R"({"volume": "loud"})", R"({"loop": 1})", R"({"clip": 3})"}) {
        // A new channel per case, so nothing left by an earlier failed read can affect the next.
        eng::AudioChannel fresh;
        EXPECT_THROW(fresh.readJson(nlohmann::json::parse(bad)), eng::FieldError) << bad;
    }
}

TEST(AudioChannelClipTest, ClipPathIsLoadedWhenCreatedAndAMissingOneLeavesItSilent) {
    eng::HeadlessFileSystem assets;
    test::WavBytes w;
    w.sampleRate = 100;
    w.data = std::string(200, '\0');  // one second
    std::filesystem::create_directories(assets.folder() / "Audio");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // world reads it. The 200 bytes are 100 mono 16-bit samples, one second at 100 Hz.
    std::ofstream(assets.folder() / "Audio/se_ok.wav", std::ios::binary) << w.build();

    eng::WorldOptions options;
    options.assetsDir = assets.folder().string();
    eng::World world(options);
    // Must come before the objects are made, because adding a channel to one already loads its
    // clip.
    eng::registerAudioLoaders(world.resources());

    // These two belong to no world and hold just the path; their clones load it when added to an
    // object.
    eng::AudioChannel ok, missing;
    ok.readJson({{"clip", "Audio/se_ok"}});
    missing.readJson({{"clip", "Audio/se_gone"}});
    // Started before the components are added, since that is when the missing clip is reported.
    eng::LogCapture log;
    auto* a = world.createObject("A")->addComponent(ok.cloneComponent());
    auto* b = world.createObject("B")->addComponent(missing.cloneComponent());
    auto* playing = static_cast<eng::AudioChannel*>(a);
    auto* silent = static_cast<eng::AudioChannel*>(b);
    ASSERT_TRUE(playing->clip());
    EXPECT_DOUBLE_EQ(playing->clip()->duration(), 1.0);
    EXPECT_TRUE(playing->isPlaying()) << "play on awake";
    EXPECT_FALSE(silent->clip());
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_TRUE(log.contains("Audio/se_gone"));
}

}  // namespace
