/*
 * Runs the SDL audio device against SDL's dummy driver, which needs no sound card. The tests open
 * channels, play generated sine clips on them and read back the playing state, position and mixer
 * volume. The fixture holds one open device for each test, and that device owns the process-wide
 * mixer, which is why a second one must fail to open. Playback advances in real time, so tests
 * that depend on a clip's length wait with delays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

using eng::sdl::SdlAudioDevice;

// Makes a 440 Hz sine as 16-bit samples at about a quarter of full scale. The frame count is cut
// to a whole number: 0.01 s at 22050 Hz is 220 frames. With two channels each frame holds the same
// sample twice, interleaved.
std::shared_ptr<const eng::AudioClip> tone(double seconds, int channels = 1) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->channels = channels;
    clip->bitsPerSample = 16;
    clip->frameCount = std::size_t(seconds * clip->sampleRate);
    for (std::size_t i = 0; i < clip->frameCount; ++i)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back(std::int16_t(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / clip->sampleRate)));
    return clip;
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // The driver has to be chosen before the fixture is constructed, because the device is a
    // member and is already open when SetUp runs.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    SdlAudioDevice device;
    void SetUp() override { ASSERT_TRUE(device.isOpen()) << "the dummy driver opens without a sound card"; }
};

TEST_F(SdlAudioDeviceTest, PlaysAGeneratedClipAndStops) {
    for (int channels : {1, 2}) {
        int ch = device.openChannel();
        ASSERT_GE(ch, 0);
        device.play(ch, tone(2.0, channels), 1.f, false);
        EXPECT_TRUE(device.isPlaying(ch)) << channels << " channels";
        device.stop(ch);
        EXPECT_FALSE(device.isPlaying(ch));
        device.closeChannel(ch);
    }
}

TEST_F(SdlAudioDeviceTest, AClipThatDoesNotLoopComesToAnEnd) {
    int ch = device.openChannel();
    device.play(ch, tone(0.01), 1.f, false);
    // The dummy driver mixes in real time; wait for the end, with a generous cap.
    for (int i = 0; i < 500 && device.isPlaying(ch); ++i) SDL_Delay(10);
    EXPECT_FALSE(device.isPlaying(ch));
}

TEST_F(SdlAudioDeviceTest, PauseAndResumeALoopingClip) {
    int ch = device.openChannel();
    device.play(ch, tone(0.05), 1.f, true);
    // 120 ms is more than twice the 50 ms clip, so without looping it would have ended.
    SDL_Delay(120);
    EXPECT_TRUE(device.isPlaying(ch)) << "a looping clip plays past its length";
    device.pause(ch);
    EXPECT_FALSE(device.isPlaying(ch));
    device.resume(ch);
    EXPECT_TRUE(device.isPlaying(ch));
    // The position stays within one pass of the clip instead of adding up over the loops.
    EXPECT_LT(device.position(ch), 0.05 + 1e-9);
}

TEST_F(SdlAudioDeviceTest, ChannelVolumeFollowsTheMasterVolume) {
    int a = device.openChannel();
    int b = device.openChannel();
    device.play(a, tone(1.0), 0.5f, true);
    device.setVolume(b, 1.f);
    // The mixer gets channel volume times master volume: 0.5 x 1 is half of the maximum here, and
    // 0.5 x 0.5 is a quarter after the next line. Channel b has no clip, but its volume is kept
    // and scaled in the same way.
    EXPECT_EQ(device.mixerVolume(a), MIX_MAX_VOLUME / 2);
    device.setMasterVolume(0.5f);
    EXPECT_EQ(device.mixerVolume(a), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(device.mixerVolume(b), MIX_MAX_VOLUME / 2);
    // A volume above 1 is clamped to 1 before the master volume of 0.5 applies, which gives half.
    device.setVolume(a, 7.f);
    EXPECT_EQ(device.mixerVolume(a), MIX_MAX_VOLUME / 2);
    device.setMasterVolume(0.f);
    EXPECT_EQ(device.mixerVolume(b), 0);
    EXPECT_TRUE(device.isPlaying(a)) << "silent, but still playing";
}

TEST_F(SdlAudioDeviceTest, ChannelsGrowOnDemandAndClosedOnesAreReused) {
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(device.openChannel());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ids[std::size_t(i)], i);
    // An argument of -1 asks SDL_mixer for its channel count without changing it.
    EXPECT_GE(Mix_AllocateChannels(-1), 20);
    device.play(19, tone(1.0), 1.f, true);
    EXPECT_TRUE(device.isPlaying(19));
    device.closeChannel(5);
    device.play(5, tone(1.0), 1.f, false);  // closed: ignored
    EXPECT_FALSE(device.isPlaying(5));
    // The freed id 5 is handed out again, not a new id 20.
    EXPECT_EQ(device.openChannel(), 5);
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceOwnsTheMixer) {
    eng::LogCapture log;
    SdlAudioDevice second;
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(second.openChannel(), -1);
    EXPECT_TRUE(log.contains("already open"));
    // The second device is still in scope here, so this shows the first one working alongside the
    // failed one.
    int ch = device.openChannel();
    device.play(ch, tone(1.0), 1.f, true);
    EXPECT_TRUE(device.isPlaying(ch)) << "the first device is untouched";
}

}  // namespace
