// Our mixer: nothing in its output jumps (stops, replaced clips, volume changes), nothing
// reaches full scale however much plays at once, pitch changes the playback rate, a loop
// joins its end to its start, and offline the frame clock drives the mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixingAudioDevice.h"

namespace {

using eng::AudioClip;
using eng::AudioMixer;

std::shared_ptr<const AudioClip> clipOf(std::vector<std::int16_t> samples, int rate = 22050, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clip";
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->bitsPerSample = 16;
    clip->frameCount = samples.size() / std::size_t(channels);
    clip->samples = std::move(samples);
    return clip;
}

// A steady level: the worst case for a cut, which drops it to zero in one sample.
std::shared_ptr<const AudioClip> level(std::int16_t value, std::size_t frames = 22050) {
    return clipOf(std::vector<std::int16_t>(frames, value));
}

std::shared_ptr<const AudioClip> sine(double hz, std::size_t frames, double amplitude, int rate = 22050) {
    std::vector<std::int16_t> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / rate)));
    return clipOf(std::move(s), rate);
}

// The left channel of `frames` rendered frames.
std::vector<int> renderLeft(AudioMixer& m, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    m.render(out.data(), frames);
    std::vector<int> left(frames);
    for (std::size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
    return left;
}

int largestStep(const std::vector<int>& s) {
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

int peakOf(const std::vector<int>& s) {
    int peak = 0;
    for (int v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(AudioMixerTest, NoChangeOfLevelIsAStep) {
    // Each change, from a steady level of about 30 % of full scale.
    struct Case {
        const char* what;
        void (*change)(AudioMixer&, int voice);
    };
    const Case cases[] = {
        {"stop", [](AudioMixer& m, int v) { m.stop(v); }},
        {"another clip replaces it", [](AudioMixer& m, int v) { m.play(v, level(-14000), 1.f, true); }},
        {"volume to 0", [](AudioMixer& m, int v) { m.setVolume(v, 0.f); }},
        {"master volume to 0", [](AudioMixer& m, int) { m.setMasterVolume(0.f); }},
    };
    for (const Case& c : cases) {
        AudioMixer m;
        const int v = m.addVoice();
        m.play(v, level(14000), 1.f, true);
        std::vector<int> before = renderLeft(m, 2000);
        const int steady = before.back();
        ASSERT_GT(steady, 9000) << c.what;
        c.change(m, v);
        std::vector<int> after = renderLeft(m, 2000);
        after.insert(after.begin(), steady);
        // 6 ms from the full level to nothing: under 1 % of full scale per sample.
        EXPECT_LT(largestStep(after), 330) << c.what;
        if (c.change != cases[1].change) {
            EXPECT_EQ(after.back(), 0) << c.what << ": silent once the fade is over";
        }
    }
}

TEST(AudioMixerTest, NothingReachesFullScaleHoweverMuchPlays) {
    AudioMixer m;
    for (int i = 0; i < 12; ++i) m.play(m.addVoice(), level(i % 2 ? 32767 : 30000), 1.f, true);
    const std::vector<int> loud = renderLeft(m, 8000);
    const int ceiling = int(std::lround(m.settings().ceiling * 32767));
    EXPECT_LE(peakOf(loud), ceiling);
    EXPECT_GE(peakOf(loud), ceiling - 1) << "the limiter holds the ceiling, it does not squash far below";

    // A single quiet sound passes with the headroom gain only, undistorted.
    AudioMixer quiet;
    quiet.play(quiet.addVoice(), level(8000), 1.f, true);
    const std::vector<int> q = renderLeft(quiet, 1000);
    EXPECT_NEAR(q.back(), 8000 * quiet.settings().headroom, 2);
}

TEST(AudioMixerTest, ALoudPeakIsLetGoOfGradually) {
    AudioMixer m;
    const int quiet = m.addVoice(), loud = m.addVoice();
    m.play(quiet, level(10000), 1.f, true);
    m.play(loud, level(32767), 1.f, true);
    std::vector<int> s = renderLeft(m, 4410);  // 0.1 s of full scale on top, then it stops
    m.stop(loud);
    const std::vector<int> rest = renderLeft(m, 44100);
    s.insert(s.end(), rest.begin(), rest.end());
    EXPECT_LT(largestStep(s), 400) << "the limiter's gain moves without a click";
    EXPECT_NEAR(s.back(), 10000 * m.settings().headroom, 30) << "and is back to 1 within a second";
}

TEST(AudioMixerTest, PitchIsThePlaybackRate) {
    for (float pitch : {0.5f, 1.f, 1.5f, 2.f}) {
        AudioMixer m;  // 44100 Hz out, a 22050 Hz clip of 0.05 s
        const int v = m.addVoice();
        m.play(v, level(10000, 1102), 1.f, false, pitch);
        const std::vector<int> s = renderLeft(m, 10000);
        const auto sounding = std::size_t(std::count_if(s.begin(), s.end(), [](int x) { return x != 0; }));
        EXPECT_NEAR(double(sounding), 2204 / pitch, 3) << "pitch " << pitch;
        EXPECT_FALSE(m.isPlaying(v));
    }
    AudioMixer m;
    const int v = m.addVoice();
    m.play(v, level(10000), 1.f, true);
    m.setPitch(v, 2.f);
    renderLeft(m, 4410);
    EXPECT_NEAR(m.position(v), 0.2, 1e-3) << "0.1 s at twice the rate";
}

TEST(AudioMixerTest, ALoopJoinsItsEndToItsStartWithoutAStep) {
    // 100 whole periods of 441 Hz at 22050 Hz: a seamless loop of 0.227 s.
    AudioMixer m;
    m.play(m.addVoice(), sine(441, 5000, 0.5), 1.f, true);
    const std::vector<int> s = renderLeft(m, 44100);
    const double ideal = 0.5 * 32767 * m.settings().headroom * 2 * M_PI * 441 / 44100;
    EXPECT_LT(largestStep(s), ideal * 1.05) << "no sample step larger than the sine's own";
    EXPECT_GT(peakOf(std::vector<int>(s.end() - 4000, s.end())), 10000) << "still playing after 4 rounds";
}

TEST(MixingAudioDeviceTest, OfflineTheFrameClockDrivesTheMix) {
    eng::MixingAudioDevice device;
    std::vector<std::int16_t> heard;
    device.setOfflineOutput([&](const std::int16_t* frames, std::size_t count) {
        heard.insert(heard.end(), frames, frames + 2 * count);
    });
    const int ch = device.openChannel();
    device.advanceTo(0.0);
    device.play(ch, level(10000), 1.f, true);
    for (int frame = 1; frame <= 60; ++frame) device.advanceTo(frame / 60.0);
    EXPECT_EQ(heard.size(), 2u * 44100) << "one second of frames, the fractions carried";
    EXPECT_NEAR(heard.back(), 10000 * eng::AudioMixer::Settings{}.headroom, 2);
    device.stop(ch);
    EXPECT_FALSE(device.isPlaying(ch));
}

}  // namespace
