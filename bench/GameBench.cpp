// One game frame of the longest shipped stage, played headless by the bot from the title
// tap to the result: every behaviour, routine, tween and trigger of the real course, no
// drawing. Each iteration plays the whole stage and times every frame (the world's step;
// the bot's own decisions are timed apart). Counters: the median and the 99th percentile
// of one frame, and the frames per second of the whole stage headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "game/autoplay/StageRun.h"
#include "game/data/GD_StageList.h"

namespace {

using namespace Game::AutoPlay;

constexpr int kLongestStage = 30;  // 250 rows

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void BM_GameFrame(benchmark::State& state) {
    std::vector<double> frames, bot;
    int frameCount = 0;
    int heart = 0;
    for (auto _ : state) {
        frames.clear();
        bot.clear();
        HeadlessRun run;
        run.stage = kLongestStage;
        run.frameSeconds = &frames;
        run.botSeconds = &bot;
        const StageResult r = PlayStageHeadless(run);
        frameCount = int(frames.size());
        heart = r.heart;
        benchmark::DoNotOptimize(heart);
    }
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    state.counters["frame_median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["frame_max_ms"] = Percentile(frames, 1.0) * 1e3;
    state.counters["stage_frames"] = frameCount;
    state.counters["stage_fps"] = total > 0 ? double(frameCount) / total : 0;
    state.counters["bot_median_ms"] = Percentile(bot, 0.5) * 1e3;
    state.counters["bot_max_ms"] = Percentile(bot, 1.0) * 1e3;
    state.counters["heart"] = heart;
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
