// The heart percentage: variety, mix and amount, the cap by the flower total, the presents,
// and the three outcomes.
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/player/GmClearPoint.h"

namespace {

using Game::FlowerColor;
using Game::FlowerData;
using Game::FlowerId;
using Game::GmClearPoint::ProposeResult;

std::vector<FlowerData> Kinds(std::vector<float> ratios) {
    std::vector<FlowerData> out;
    for (std::size_t i = 0; i < ratios.size(); ++i) out.emplace_back(FlowerId(i), ratios[i], FlowerColor::Red);
    return out;
}

int Total(const std::array<int, 4>& c) { return c[0] + c[1] + c[2] + c[3]; }

struct ScoreCase {
    const char* name;
    std::vector<float> ratios;
    std::array<int, 4> counts;
    int score;   // before the cap
    int capped;
};

class ClearPointTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ClearPointTest, ScoreAndCap) {
    const ScoreCase& c = GetParam();
    eng::Random random(7);
    const int score = Game::GmClearPoint::GetClearPoint(Kinds(c.ratios), c.counts, Total(c.counts), random);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(Game::GmClearPoint::Capped(score, Total(c.counts)), c.capped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearPointTest,
    ::testing::Values(
        // 20 variety + 30 + 30 + 10 amount = 90, at most 80 below 60 flowers.
        ScoreCase{"TwoKindsOnTargetForty", {5, 5}, {20, 20, 0, 0}, 90, 80},
        // q = 1.033 and 0.967 fall just outside the closest band: 20 + 24 + 24 + 20.
        ScoreCase{"TwoKindsJustOffTargetSixty", {5, 5}, {31, 29, 0, 0}, 88, 88},
        // Three kinds on target at 60: 20 + 3 x 20 + 20.
        ScoreCase{"ThreeKindsPerfect", {4, 3, 3}, {24, 18, 18, 0}, 100, 100},
        // Four kinds on target at 60: 20 + 4 x 15 + 20.
        ScoreCase{"FourKindsPerfect", {4, 2, 2, 2}, {24, 12, 12, 12}, 100, 100},
        // One kind at its best: 20 + 15 + 20.
        ScoreCase{"OneKindBest", {10}, {60, 0, 0, 0}, 55, 55},
        // The half band (0.7..1.3) and nothing beyond it: q = 1.2 and 0.8 score 15 each.
        ScoreCase{"TwoKindsInTheWideBand", {5, 5}, {18, 12, 0, 0}, 20 + 15 + 15 + 10, 60},
        ScoreCase{"TwoKindsOffEveryBand", {5, 5}, {27, 3, 0, 0}, 20 + 0 + 0 + 10, 30},
        // Few flowers: on target but capped at 60 and 40.
        ScoreCase{"TenFlowers", {5, 5}, {5, 5, 0, 0}, 20 + 60 + 5, 60},
        ScoreCase{"FourFlowers", {5, 5}, {2, 2, 0, 0}, 20 + 60 + 0, 40},
        // Nothing held: 0 / 0 matches no band.
        ScoreCase{"NothingHeld", {5, 5}, {0, 0, 0, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A part of the kinds held: variety is drawn, 5..9 for half of them, 5..14 otherwise; the
// kinds not held score nothing for the mix.
TEST(ClearPointVarietyTest, PartialVarietyIsDrawnFromItsRange) {
    struct Case {
        std::vector<float> ratios;
        std::array<int, 4> counts;
        int mix;  // the rest of the score
        int lo, hi;
    };
    // Four kinds, two held (each at twice its share of 2.5: q = 2, no band); three kinds,
    // one never picked (shares 5/3.3... of 4/3/3: q = 1.25 and 1.67 -> 10 + 0).
    const Case cases[] = {{{2.5f, 2.5f, 2.5f, 2.5f}, {10, 10, 0, 0}, 0 + 5, 5, 9},
                          {{4, 3, 3}, {10, 10, 0, 0}, 10 + 0 + 5, 5, 14}};
    for (const Case& c : cases) {
        eng::Random random(99);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int variety =
                Game::GmClearPoint::GetClearPoint(Kinds(c.ratios), c.counts, Total(c.counts), random) - c.mix;
            EXPECT_GE(variety, c.lo);
            EXPECT_LE(variety, c.hi);
            seen.insert(variety);
        }
        EXPECT_EQ(int(seen.size()), c.hi - c.lo + 1) << "every value of the range comes up";
    }
}

TEST(ClearPointVarietyTest, SameSeedSameScore) {
    eng::Random a(3), b(3);
    const auto kinds = Kinds({4, 3, 3});
    const std::array<int, 4> counts{10, 10, 0, 0};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Game::GmClearPoint::GetClearPoint(kinds, counts, 20, a),
                  Game::GmClearPoint::GetClearPoint(kinds, counts, 20, b));
}

TEST(ClearPointResultTest, OutcomesAtTheirThresholdsAndPresents) {
    using Game::GmClearPoint::ResultOf;
    EXPECT_EQ(ResultOf(59), ProposeResult::Fail);
    EXPECT_EQ(ResultOf(60), ProposeResult::Success);
    EXPECT_EQ(ResultOf(79), ProposeResult::Success);
    EXPECT_EQ(ResultOf(80), ProposeResult::GreatSuccess);
    EXPECT_EQ(ResultOf(105), ProposeResult::GreatSuccess);
    EXPECT_EQ(ResultOf(-5), ProposeResult::Fail);
    // 80 after the cap with one bad present: 75, a success; 95 with a good one: 105.
    EXPECT_EQ(80 + Game::GmClearPoint::PresentPoint({0, false}), 75);
    EXPECT_EQ(95 + Game::GmClearPoint::PresentPoint({1, true}), 105);
}

}  // namespace
