#pragma once
// What the bot knows of a course: one entry per course row, in running order, as the stage
// builder placed it. Row z lies at world z = z (the START row at 0); lane l at world
// x = -1.6 + 1.6 l; the two lines between the lanes at x = -0.8 and 0.8.
//
// A course can be read from the built stage (ScanBuiltCourse) or written by hand in the
// five-character shorthand of the level generator (ParseCourseText), which is what the
// planner's tests use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Game {

class GmObjCreate;

namespace AutoPlay {

inline constexpr int LaneCount = 3;
inline constexpr float LaneStartX = -1.6f;
inline constexpr float LaneWidth = 1.6f;
inline constexpr float LaneX(int lane) { return LaneStartX + LaneWidth * float(lane); }

enum class Cell : std::uint8_t { Empty, Flower, Signboard, Stand };

struct LaneCell {
    Cell what = Cell::Empty;
    // For a flower: the recipe entry it counts for, -1 for a kind the recipe does not ask.
    std::int8_t recipeIndex = -1;
};

// Which half of a gate hands out the good present.
enum class GateSide : std::int8_t { None = 0, Left = -1, Right = 1 };

struct BotRow {
    std::array<LaneCell, LaneCount> lanes{};
    std::array<bool, 2> walls{};  // on the lines between lanes 0|1 and 1|2
    bool overHole = false;        // no floor under the row
    GateSide gate = GateSide::None;
    // For a row with jump stands: the length of the hole its stands jump (world units).
    float jumpLength = 0;
};

struct BotCourse {
    std::vector<BotRow> rows;       // rows[z]; rows[0] is the START row
    std::vector<float> shares;      // target share of each recipe entry, in tenths
    // The last row the runner certainly meets before the goal ends the run.
    int lastRow = -1;

    const BotRow& row(int z) const { return rows[std::size_t(z)]; }
    int kinds() const { return int(shares.size()); }
};

// Reads the course that `builder` has built for the current stage. `recipe` holds the
// stage's flower kinds (FlowerId values) in list order; a flower counts for the first entry
// of its kind.
BotCourse ScanBuiltCourse(const GmObjCreate& builder, const std::vector<std::int32_t>& recipe,
                          const std::vector<float>& shares);

// A hand-written course. Each string is one row in running order, from the START row on:
// five characters for lane 1, line 1, lane 2, line 2, lane 3 with
//   0..3 a flower of that recipe entry, o a flower off the recipe, X a signboard,
//   J a jump stand, | a wall on a line, . nothing;
// or a whole-row word: "HOLE" (no floor from here), "END" (floor again), "GATE>" (good
// half right), "GATE<" (good half left). Stand rows jump the next hole. The goal ends the
// run after the last row. Unknown characters are an error (the message names the row).
struct ParsedCourse {
    BotCourse course;
    std::string error;  // empty when the text was understood
};
ParsedCourse ParseCourseText(const std::vector<std::string>& rows, const std::vector<float>& shares);

}  // namespace AutoPlay
}  // namespace Game
