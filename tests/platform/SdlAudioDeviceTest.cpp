/*
 * Exercises the SDL audio device without a sound card: most tests run on SDL's dummy driver, the
 * last on the disk driver, whose output it reads back as samples. The driver is chosen through
 * environment variables, so these have to be set before a device is constructed. Each fixture test
 * gets its own device, and since a second one is refused while the first is open, the disk test
 * stays outside the fixture and makes its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

using eng::sdl::SdlAudioDevice;

// Frames count once for all channels, while samples are interleaved: tone(0.01) has 220 frames
// (220.5 cut down), so 220 samples in mono and 440 in stereo.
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
    // Runs once before the first fixture object exists, hence before the device member's
    // constructor can pick a driver.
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
    SDL_Delay(120);
    EXPECT_TRUE(device.isPlaying(ch)) << "a looping clip plays past its length";
    device.pause(ch);
    EXPECT_FALSE(device.isPlaying(ch));
    device.resume(ch);
    EXPECT_TRUE(device.isPlaying(ch));
    // After 120 ms a 50 ms clip has wrapped round, so the position must count within the clip, not
    // from the start of play; 1e-9 allows for rounding.
    EXPECT_LT(device.position(ch), 0.05 + 1e-9);
}

TEST_F(SdlAudioDeviceTest, ChannelsGrowOnDemandAndAClosedOneStaysSilent) {
    std::vector<int> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(device.openChannel());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ids[std::size_t(i)], ids[0] + i);
    device.play(ids[19], tone(1.0), 1.f, true);
    EXPECT_TRUE(device.isPlaying(ids[19]));
    device.closeChannel(ids[5]);
    device.play(ids[5], tone(1.0), 1.f, false);  // closed: ignored
    EXPECT_FALSE(device.isPlaying(ids[5]));
    EXPECT_NE(device.openChannel(), ids[5]) << "a stale id never reaches a new channel";
}

TEST_F(SdlAudioDeviceTest, OnlyOneDeviceOwnsTheMixer) {
    // Has to come before the second device, whose constructor logs the refusal.
    eng::LogCapture log;
    SdlAudioDevice second;
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(second.openChannel(), -1);
    EXPECT_TRUE(log.contains("already open"));
    int ch = device.openChannel();
    device.play(ch, tone(1.0), 1.f, true);
    EXPECT_TRUE(device.isPlaying(ch)) << "the first device is untouched";
}

// SDL's disk driver writes what the card would play: our mix, with the limiter's headroom.
TEST(SdlAudioDeviceDiskTest, LoudSoundsTogetherStayBelowFullScale) {
    const std::string file = testing::TempDir() + "petal_disk_audio_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // Milliseconds the disk driver waits per buffer, in place of the buffer's playing time, so a
    // short run writes plenty of samples.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        // The inner scope destroys the device, and so ends the writing, before the file is read.
        SdlAudioDevice device;
        ASSERT_TRUE(device.isOpen());
        auto loud = std::make_shared<eng::AudioClip>(*tone(0.5));
        for (auto& s : loud->samples) s = s >= 0 ? 32767 : -32768;  // a full-scale square
        // Four equal squares started together could add up to 4 * 32767 = 131068, far beyond 16
        // bits.
        for (int i = 0; i < 4; ++i) device.play(device.openChannel(), loud, 1.f, true);
        SDL_Delay(300);
    }
    // The suite set-up runs only once, so the dummy driver is put back here for tests that follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::int16_t> samples(44100);
    // Reads at most 44100 samples and drops the unread tail, whose zeros would otherwise count
    // towards the size check.
    samples.resize(std::fread(samples.data(), 2, samples.size(), f));
    std::fclose(f);
    std::remove(file.c_str());
    ASSERT_GT(samples.size(), 4096u);
    int peak = 0;
    // Widened to int first, so -32768 becomes 32768 and fails the limit below too.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 20000) << "the sound is there";
    EXPECT_LT(peak, 32767) << "four full-scale sounds together never reach full scale";
}

}  // namespace
