#pragma once
// The bot's route: which lane to be in on every row from where the runner is to the goal,
// chosen for the heart percentage it earns at the goal.
//
// The movement model, worked out from the runner's steering (the finger's lane is reached
// about 0.2 s, some 1.5 rows, after the finger moves) and the sizes of the trigger volumes:
// - on a ground row the runner collects the flower of his lane, must not meet a signboard,
//   and takes the good or bad half of a gate by his lane's side (the middle lane touches
//   both halves: counted as the bad one);
// - a lane change crosses one transit row, starting when the row before is behind him: on
//   it he sweeps every lane from the old to the new one, collecting their flowers, so none
//   of them may hold a signboard or the row a jump stand or a hole; no wall may stand on a
//   crossed line in the transit row or the rows on either side of it;
// - a jump stand throws him hole length + 2.5 ahead in his lane: he collects that lane's
//   flowers up to the landing row, which must have floor; a stand row met on foot away
//   from a stand, or a hole row on foot, is a fall.
// The search keeps the most promising few hundred bouquets per row (a beam), ranked by how
// many flowers they hold and how far they stand from the recipe's mix.
#include <array>
#include <cstdint>
#include <vector>

#include "game/autoplay/BotCourse.h"

namespace Game::AutoPlay {

inline constexpr int MaxKinds = 4;
inline constexpr int PlusPresentPoint = 10;
inline constexpr int MinusPresentPoint = -5;

enum class Step : std::uint8_t { None, Ground, Transit, Air };

// Where the runner stands on a row and what he carries.
struct BotState {
    int row = 0;   // a ground row
    int lane = 1;
    std::array<int, MaxKinds> counts{};
    int presentPoints = 0;  // the sum of the gates' points so far
};

struct Plan {
    bool complete = false;  // a route reaches the goal
    int fromRow = 0;
    // Per row from fromRow to the course's last row: the lane (for a transit row, the lane
    // being left), how the row is crossed, and the counts after it.
    std::vector<std::int8_t> lanes;
    std::vector<Step> steps;
    std::vector<std::array<int, MaxKinds>> counts;
    std::vector<int> presentPoints;
    // At the goal.
    std::array<int, MaxKinds> finalCounts{};
    int finalPresentPoints = 0;
    float heart = 0;

    bool covers(int row) const { return row >= fromRow && row < fromRow + int(steps.size()); }
    std::size_t at(int row) const { return std::size_t(row - fromRow); }
};

// The heart percentage a bouquet earns at the goal, with the random variety score at its
// expected value: the score capped by the flower total, plus the presents.
float ExpectedHeart(const std::vector<float>& shares, const std::array<int, MaxKinds>& counts, int presentPoints);

// The best route the search finds from `from` (on foot on its row) to the goal. With no
// route to the goal, the plan is not complete and keeps the runner in his lane.
Plan PlanRoute(const BotCourse& course, const BotState& from);

// The lane the finger should point at when the runner stands at course z: that of the next
// ground row from row floor(z + 0.5). So a lane change starts half a row past the row
// before the transit row: that row's contacts are behind him, and the sweep (about 0.65
// rows until he is past the lanes in between) ends before the contacts of the row after
// the transit row begin, for one lane and for two.
int FingerLane(const Plan& plan, float runnerZ, int fallbackLane);

}  // namespace Game::AutoPlay
