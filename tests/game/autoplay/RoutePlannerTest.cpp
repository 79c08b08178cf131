// The bot's route choices on small hand-written courses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/RoutePlanner.h"

namespace {

using namespace Game::AutoPlay;

struct Decision {
    const char* name;
    std::vector<std::string> rows;  // from the START row on
    std::vector<float> shares;
    BotState from;
    int row;   // the row the decision is read on
    int lane;  // the lane the bot must be in there
};

void PrintTo(const Decision& d, std::ostream* os) { *os << d.name; }

BotState At(int row, int lane, std::array<int, MaxKinds> counts = {}) {
    BotState s;
    s.row = row;
    s.lane = lane;
    s.counts = counts;
    return s;
}

// Ten flowers of kind 0 in the middle lane, then `ahead`, then ten more.
std::vector<std::string> MiddleStream(std::vector<std::string> ahead) {
    std::vector<std::string> rows{"....."};
    for (int i = 0; i < 10; ++i) rows.push_back("..0..");
    rows.insert(rows.end(), ahead.begin(), ahead.end());
    for (int i = 0; i < 10; ++i) rows.push_back("..0..");
    return rows;
}

class PlannerDecision : public testing::TestWithParam<Decision> {};

TEST_P(PlannerDecision, TakesTheLane) {
    const Decision& d = GetParam();
    const ParsedCourse parsed = ParseCourseText(d.rows, d.shares);
    ASSERT_EQ(parsed.error, "");
    const Plan plan = PlanRoute(parsed.course, d.from);
    ASSERT_TRUE(plan.complete);
    ASSERT_TRUE(plan.covers(d.row));
    EXPECT_EQ(plan.steps[plan.at(d.row)], Step::Ground) << "row " << d.row;
    EXPECT_EQ(plan.lanes[plan.at(d.row)], d.lane) << "row " << d.row;
}

INSTANTIATE_TEST_SUITE_P(
    Courses, PlannerDecision,
    testing::Values(
        // A signboard in my lane: step aside onto the flowers beside it, then come back.
        Decision{"SignboardAheadInMyLane", MiddleStream({".....", "0.X.0", "....."}), {10}, At(10, 1), 12, 0},
        // The hole can only be jumped from the stand on the left.
        Decision{"HoleWithAStandInAnotherLane",
                 MiddleStream({".....", ".....", "J....", "HOLE", ".....", "END", ".....", ".....", "....."}),
                 {10},
                 At(10, 1),
                 13,
                 0},
        // Gates: the good half, on either side, even off the flowers.
        Decision{"GateGoodHalfRight", MiddleStream({".....", "GATE>", "....."}), {10}, At(10, 1), 12, 2},
        Decision{"GateGoodHalfLeft", MiddleStream({".....", "GATE<", "....."}), {10}, At(10, 1), 12, 0},
        // Half and half asked, kind 0 already well ahead: the lane of kind 1.
        Decision{"ScarcerKindPreferred",
                 {".....", "0...1", "0...1", "0...1"},
                 {5, 5},
                 At(0, 1, {12, 4}),
                 2,
                 2},
        // Kind 1 lies behind a wall: he crosses before the wall begins, though crossing
        // later (through it) would let him gather more of kind 0 first.
        Decision{"WallIsCrossedBeforeItBegins",
                 {".....", "..0..", "..0..", "..0..", "..0|1", "..0|1", "..0|1", "..0|1", "..0|1"},
                 {5, 5},
                 At(0, 1),
                 4,
                 2}),
    [](const testing::TestParamInfo<Decision>& info) { return std::string(info.param.name); });

TEST(RoutePlanner, AStandRowMetAwayFromTheStandIsAFall) {
    // The only stand is in the right lane; the route must be there on the stand row.
    const ParsedCourse parsed = ParseCourseText({".....", "0....", "0...J", "HOLE", ".....", "END", ".....", "0...."}, {10});
    ASSERT_EQ(parsed.error, "");
    const Plan plan = PlanRoute(parsed.course, At(0, 0));
    ASSERT_TRUE(plan.complete);
    EXPECT_EQ(plan.lanes[plan.at(2)], 2);
    EXPECT_EQ(plan.steps[plan.at(3)], Step::Air);
    EXPECT_EQ(plan.steps[plan.at(4)], Step::Air);
}

TEST(RoutePlanner, NoWayThroughLeavesThePlanIncomplete) {
    const ParsedCourse parsed = ParseCourseText({".....", "X.X.X", "....."}, {10});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(PlanRoute(parsed.course, At(0, 1)).complete);
}

TEST(RoutePlanner, FingerLeadsIntoTheTransitRow) {
    // Lane 1 on row 1, transit on row 2, lane 0 on row 3.
    const ParsedCourse parsed = ParseCourseText({".....", "X.0..", ".....", "0.X..", "....."}, {10});
    ASSERT_EQ(parsed.error, "");
    const Plan plan = PlanRoute(parsed.course, At(0, 1));
    ASSERT_EQ(plan.steps[plan.at(2)], Step::Transit);
    EXPECT_EQ(FingerLane(plan, 1.45f, 1), 1);  // row 1's contacts not yet behind him
    EXPECT_EQ(FingerLane(plan, 1.5f, 1), 0);   // behind him: the change starts
}

TEST(ExpectedHeart, ScoresAsTheGoalDoes) {
    // 20 + 30 + 30 + 10, capped to 80 with 40 flowers; presents after the cap.
    EXPECT_FLOAT_EQ(ExpectedHeart({5, 5}, {20, 20}, 0), 80);
    EXPECT_FLOAT_EQ(ExpectedHeart({5, 5}, {20, 20}, -5), 75);
    EXPECT_FLOAT_EQ(ExpectedHeart({5, 5}, {31, 29}, 10), 98);
    EXPECT_FLOAT_EQ(ExpectedHeart({5, 5}, {0, 0}, 0), 0);
    // Four kinds, two held: the variety is a random 5..9, 7 expected.
    EXPECT_FLOAT_EQ(ExpectedHeart({2.5f, 2.5f, 2.5f, 2.5f}, {5, 5, 0, 0}, 0), 7 + 5);
}

TEST(ParseCourseText, NamesTheBadRow) {
    EXPECT_EQ(ParseCourseText({".....", "..Q.."}, {10}).error, "row 1 \"..Q..\": unknown cell 'Q'");
    EXPECT_EQ(ParseCourseText({".....", "HOLE"}, {10}).error, "row 1 \"HOLE\": a hole without an end");
}

}  // namespace
