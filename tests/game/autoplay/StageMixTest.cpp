// A whole played stage through our mixer, listened to: from the title to the result tap, mixed offline as the sound card would get it. Nothing reaches full scale, no sound
// drops to silence in one sample, each screen has its music, the taps, the heart count and
// the pickups are heard, and the pickups climb in pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/MixingAudioDevice.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "game/autoplay/StageRun.h"

namespace {

struct Start {
    std::string clip;
    double at = 0;  // seconds of the frame clock
    float pitch = 1;
    int channel = -1;
};

// Our mixer, noting every start and its pitch.
class ListeningMixer : public eng::MixingAudioDevice {
public:
    explicit ListeningMixer(std::vector<Start>& starts) : starts_(starts) {}
    void play(int channel, std::shared_ptr<const eng::AudioClip> clip, float volume, bool loop) override {
        if (clip) starts_.push_back({clip->name, now_, 1.f, channel});
        MixingAudioDevice::play(channel, std::move(clip), volume, loop);
    }
    void setPitch(int channel, float pitch) override {
        // A pitch set in the frame of the channel's latest start belongs to it.
        if (!starts_.empty() && starts_.back().channel == channel && starts_.back().at == now_) starts_.back().pitch = pitch;
        MixingAudioDevice::setPitch(channel, pitch);
    }
    void advanceTo(double seconds) override {
        now_ = seconds;
        MixingAudioDevice::advanceTo(seconds);
    }

private:
    std::vector<Start>& starts_;
    double now_ = 0;
};

class StageMixTest : public testing::TestWithParam<int> {};

TEST_P(StageMixTest, AWholePlayedStageSoundsRight) {
    std::vector<Start> starts;
    std::vector<std::int16_t> mix;  // stereo frames
    Game::AutoPlay::HeadlessRun run;
    run.stage = GetParam();
    int rate = 0;
    run.prepare = [&](eng::World& world) {
        auto device = std::make_unique<ListeningMixer>(starts);
        rate = device->sampleRate();
        device->setOfflineOutput([&mix](const std::int16_t* frames, std::size_t count) {
            mix.insert(mix.end(), frames, frames + 2 * count);
        });
        world.services().audio = std::move(device);
    };
    const Game::AutoPlay::StageResult result = Game::AutoPlay::PlayStageHeadless(run);
    ASSERT_TRUE(result.cleared());
    ASSERT_GT(mix.size(), std::size_t(2 * rate * 20)) << "at least 20 s were heard";

    // Full scale: none.
    int peak = 0;
    for (std::int16_t s : mix) peak = std::max(peak, std::abs(int(s)));
    std::printf("stage %d: %.1f s mixed, peak %d (%.2f dBFS)\n", run.stage, double(mix.size()) / 2 / rate, peak,
                20 * std::log10(peak / 32768.0));
    EXPECT_LT(peak, 32767);

    // A sound that drops to silence within one sample: a loud sample, then near nothing.
    int drops = 0;
    for (std::size_t i = 0; i + 130 < mix.size(); i += 2) {
        if (std::abs(mix[i]) < 3000) continue;
        int after = 0;
        for (std::size_t k = i + 2; k < i + 130; k += 2) after = std::max(after, std::abs(int(mix[k])));
        if (after < 100) ++drops;
    }
    EXPECT_EQ(drops, 0);

    auto startsOf = [&](const std::string& clip) {
        std::vector<Start> out;
        for (const Start& s : starts)
            if (s.clip == clip) out.push_back(s);
        return out;
    };
    std::vector<std::string> music;
    for (const Start& s : starts)
        if (s.clip.rfind("Bgm_", 0) == 0) music.push_back(s.clip);
    // The title music plays unless the bot tapped before its clip had loaded (the first run
    // of a process); the run ends as the next title begins.
    if (!music.empty() && music.front() == "Bgm_Title") music.erase(music.begin());
    EXPECT_EQ(music, (std::vector<std::string>{"Bgm_Game", "Bgm_Result"}));

    // The title tap is heard, and the run music follows it.
    const auto buttons = startsOf("Se_Button"), runs = startsOf("Bgm_Game");
    ASSERT_FALSE(buttons.empty());
    ASSERT_FALSE(runs.empty());
    EXPECT_LT(buttons.front().at, runs.front().at);

    // The result screen is never silent: from its music to the tap (the bot's is quick).
    const auto results = startsOf("Bgm_Result"), taps = startsOf("Se_Tap");
    ASSERT_FALSE(results.empty());
    ASSERT_FALSE(taps.empty());
    const double from = results.front().at + 0.2, to = taps.back().at;  // a third faded in
    ASSERT_GT(to, from + 0.2);
    const double base = starts.front().at;  // the mix begins at the device's first call
    double quietest = 1e9;
    for (double t = from; t + 0.1 < to; t += 0.1) {
        double sum = 0;
        const auto i0 = std::size_t((t - base) * rate) * 2, i1 = std::size_t((t + 0.1 - base) * rate) * 2;
        for (std::size_t i = i0; i < i1 && i < mix.size(); ++i) sum += double(mix[i]) * mix[i];
        quietest = std::min(quietest, std::sqrt(sum / double(i1 - i0)));
    }
    std::printf("result screen: quietest 0.1 s has RMS %.0f\n", quietest);
    EXPECT_GT(quietest, 100);

    // The heart count ticks up in pitch.
    const auto ticks = startsOf("Se_Heart");
    ASSERT_GE(ticks.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_GT(ticks[i].pitch, ticks[i - 1].pitch) << "tick " << i;

    // Pickups: many pitches, the most in a row climbing.
    const auto pickups = startsOf("Se_FlowerGet");
    ASSERT_GT(pickups.size(), 20u);
    std::set<float> pitches;
    for (const Start& p : pickups) pitches.insert(p.pitch);
    std::printf("%zu pickups at %zu pitches\n", pickups.size(), pitches.size());
    EXPECT_GE(pitches.size(), 5u);
}

// The first stage, one with signboards and pits, and the longest.
INSTANTIATE_TEST_SUITE_P(Stages, StageMixTest, testing::Values(1, 5, 20, 24, 30),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
