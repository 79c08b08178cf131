// The bot plays every shipped stage headless, from the title tap to the result tap, and
// must clear it (a heart percentage of 60 or more). Each stage is a test of its own so
// that CTest runs them side by side; each prints its score beside the stage checker's
// best route.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/autoplay/StageRun.h"

namespace {

using namespace Game::AutoPlay;

constexpr int kShippedStages = 30;
constexpr int kClearHeart = 60;

class BotPlaysStage : public testing::TestWithParam<int> {};

TEST_P(BotPlaysStage, AndClearsIt) {
    HeadlessRun run;
    run.stage = GetParam();
    const StageResult r = PlayStageHeadless(run);
    std::printf("%s | best route %d\n", FormatResultLine(r).c_str(), r.bestRoute);
    RecordProperty("heart", r.heart);
    RecordProperty("best_route", r.bestRoute);
    EXPECT_TRUE(r.reachedGoal);
    EXPECT_GE(r.heart, kClearHeart);
    EXPECT_TRUE(r.cleared()) << ToString(r.outcome);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BotPlaysStage, testing::Range(1, kShippedStages + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
