#pragma once
// Design checks of the stage sheets, used by the stagecheck tool: the rules a course must
// follow to be buildable and fair, its numbers for a one-line summary, and the best route
// that a skilful runner can take through it.
//
// The route model, as the game moves the runner. He starts in any lane (he has 7.5 units
// before the START row to steer) and meets one row per step, a row a unit apart. Changing
// lanes takes two rows: on the row in between he sweeps every lane from the old one to the
// new one and collects their flowers, so none of them may hold a signboard, and the row no
// jump stand and no hole; a wall on a crossed line in that row or the rows on either side
// of it locks his steering. A skilful runner touches no signboard. On a row of jump stands
// he must be on a stand (beside one he runs off the edge of the hole). A stand throws him
// straight ahead over the hole that follows it (hole length + 2.5); he collects the flowers
// of his lane on the way, and he must land on floor. Reaching a hole row on foot is a fall.
// Flowers of kinds outside the recipe are picked up but do not count. The search keeps the
// most promising few thousand bouquets per row, so the best route it reports is a route
// that exists; a better one may exist too.
//
// Fairness. Every hole must be reachable from every lane the course can lead the runner
// into, with time to steer: from each lane he can be in SteerRows rows before its stands
// (0.5 s at full speed), or land in after an earlier jump within them, some route reaches
// a stand and clears the hole. And the recipe must ask for a choice: from stage
// ChoiceFromStage on, no lane held from START to the goal earns a great success.
#include <array>
#include <string>
#include <vector>

#include "game/data/GDM_StageDataBR.h"
#include "game/data/GameRecords.h"
#include "game/data/StageWorkbook.h"

namespace Game {

// One course row, in running order.
struct CourseRow {
    int sheetRow = 0;   // index of the row in its sheet (0 is the goal end)
    int line = 0;       // line of the row in its CSV file
    // What stands in each lane: a flower, a signboard, a jump stand, or Set_None.
    std::array<StageSetId, 3> lanes{StageSetId::Set_None, StageSetId::Set_None, StageSetId::Set_None};
    std::array<bool, 2> walls{};  // walls on the lines between lanes 1|2 and 2|3
    bool holeStart = false;
    bool holeEnd = false;
    bool overHole = false;  // no floor: from a hole's first row up to its end row (excluded)
    StageSetId gate = StageSetId::Set_None;
};

struct Course {
    // rows[z] is the row at z = s - sheet row; rows[0] the START row, rows.back() the goal.
    std::vector<CourseRow> rows;
    std::vector<FlowerData> recipe;
    int length() const { return rows.empty() ? 0 : int(rows.size()) - 1; }
};

// Lays a parsed stage out in running order. The last row of the pattern is taken as its
// START row (the parser ends every pattern there).
Course BuildCourse(const StagePatternData& pattern, const GDM_StageDataBR::Sheet& sheet);

// The heart percentage a bouquet earns at the goal before presents: the game's scoring
// with the lowest value of its random variety ranges, capped by the flower total.
// `counts` follows the recipe's order.
int HeartPoint(const std::vector<FlowerData>& recipe, const std::vector<int>& counts);

// How the best route crosses a row.
enum class RouteStep : char { None, Ground, Transit, Air };

struct CourseRoute {
    bool complete = false;  // some route reaches the goal
    int furthestRow = 0;    // the furthest row any route reached
    std::vector<int> counts;  // flowers per recipe entry on the best route
    int total = 0;
    int heart = 0;
    // Per row: lateral position in half lanes (0 lane 1, 1 line 1, 2 lane 2, 3 line 2,
    // 4 lane 3), and how the row is crossed; -1 / None where the route does not pass.
    std::vector<int> position;
    std::vector<RouteStep> steps;
};

CourseRoute FindBestRoute(const Course& course);

// One lane held from START to the goal, never steering: he runs into its signboards (each
// costs him SignboardLossPerKind flowers of every kind, as in the game) and falls at a hole
// with no stand in his lane.
inline constexpr int SignboardLossPerKind = 3;
struct LaneHold {
    bool complete = false;    // false when a hole without a stand in the lane stops him
    std::vector<int> counts;  // flowers per recipe entry
    int heart = 0;
};
LaneHold HoldLane(const Course& course, int lane);

struct StageSummary {
    int length = 0;                 // rows from START to the goal
    std::array<int, 4> flowers{};   // flower cells of kinds 0 to 3
    int otherFlowers = 0;           // flower cells of other kinds
    int gates = 0;
    int signboards = 0;
    int holes = 0;
    int jumpStands = 0;
    int wallCells = 0;
    int wallRuns = 0;               // unbroken stretches of wall on one line
    // Signboards, wall runs and holes per 100 rows.
    float obstacleDensity = 0;
};

struct StageReport {
    std::string name;  // the sheet's name
    std::string file;  // its CSV file
    std::vector<std::string> problems;
    StageSummary summary;
    Course course;
    CourseRoute route;
    int bestLane = -1;   // the lane that, held throughout, earns the most (-1: none can be held)
    LaneHold bestHold;
    bool ok() const { return problems.empty(); }
};

// A great success needs this many heart points.
inline constexpr int GreatSuccessPoint = 80;
inline constexpr int MaxFlowerKinds = 4;
inline constexpr int MaxPresentGates = 5;
// 0.5 s of steering at full speed (7.5 units/s) is 3.75 units, a row per unit.
inline constexpr int SteerRows = 4;
// The first stage on which no single lane may earn a great success.
inline constexpr int ChoiceFromStage = 4;

// Checks one sheet of a workbook read by LoadStageWorkbook; `number` is its stage number
// (1-based, its place in the workbook). Errors and warnings written while the sheet was read
// (a broken CSV, a ratio that is not a number) are problems too.
StageReport CheckStage(const StageSheetReport& sheet, int number);
std::vector<StageReport> CheckWorkbook(const StageWorkbook& book);
// Problems of the workbook as a whole: fewer sheets than the stages that each play their own
// (the later ones would come round to earlier sheets).
std::vector<std::string> WorkbookProblems(const StageWorkbook& book);

// "length 106, flowers Dahlia_Red 62 Dahlia_Pink 62, gates 0, signboards 2, holes 0,
//  walls 3, obstacles 4.7 per 100 rows, best route 100 (62+62), best single lane 70 (lane 2)".
std::string SummaryLine(const StageReport& report);

}  // namespace Game
