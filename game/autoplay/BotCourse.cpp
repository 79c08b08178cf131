/*
 * Turns a stage into the row-by-row course that the route planner searches, either from the
 * objects the builder has placed or from hand-written text. The built-stage path works in two
 * passes: each active object is first sorted into loose lists in a Scan, which also tracks the
 * furthest row, and then the row table is sized and the lists are written into it. The text path
 * fills its rows directly and goes back to the stand rows once the hole they jump is closed. Both
 * end by setting lastRow, the row at which planning stops.
 */
#include "game/autoplay/BotCourse.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "game/stage/GmObjCreate.h"
#include "game/stage/GmPresentGateCtrl.h"

namespace Game::AutoPlay {

namespace {

// The goal trigger ends the run when the runner's volume (0.6 deep) meets it (0.6 deep). A
// row's contacts begin 0.7 before it (a flower's volume is 0.8 deep) and may come up to two
// physics steps (0.25) late: the rows whose contacts certainly come first are planned.
constexpr float GoalReach = 0.6f;
constexpr float RowContactLate = 0.25f + 0.7f;

// Halves round away from zero, so z = 4.5 is row 5 and z = -0.5 is row -1. Negative rows are
// dropped when the table is filled.
int RowOf(float z) { return int(std::lround(z)); }

// An x off the track is pulled to the nearest outer lane, which keeps the result a valid index: x
// = 0.7 gives 2.3 / 1.6 = 1.44, lane 1, and x = 5 gives lane 2.
int LaneOf(float x) { return std::clamp(int(std::lround((x - LaneStartX) / LaneWidth)), 0, LaneCount - 1); }

struct Floor {
    float from, to;
};

struct Scan {
    struct Placed {
        int row;
        int lane;
        LaneCell cell;
    };
    std::vector<Placed> cells;
    struct Wall {
        int line;
        float from, to;
    };
    std::vector<Wall> walls;
    struct Gate {
        int row;
        GateSide side;
    };
    std::vector<Gate> gates;
    struct Jump {
        int row;
        float length;
    };
    std::vector<Jump> jumps;
    std::vector<Floor> floors;
    // NAN stands for a stage without a goal; the last row then stays the furthest one noted.
    float goalCheckZ = NAN;
    int maxRow = 0;

    void note(int row) { maxRow = std::max(maxRow, row); }
};

// The tests form one chain, so an object is filed under the first kind that matches and an object
// of no known kind leaves the scan untouched.
void ScanPlaced(const eng::SceneObject& object, const std::vector<std::int32_t>& recipe, Scan& scan) {
    if (!object.activeInHierarchy()) return;  // picked flowers are switched off
    const eng::Vec3 p = object.position();
    const std::string& name = object.name();
    if (const auto* flower = object.getComponent<GmFlowerCtrl>()) {
        LaneCell cell{Cell::Flower, -1};
        // Stopping at the first match makes a kind listed twice count for its earlier entry.
        // Without a match the index stays -1, a flower off the recipe.
        for (std::size_t i = 0; i < recipe.size(); ++i)
            if (recipe[i] == flower->GetFlowerId()) {
                cell.recipeIndex = std::int8_t(i);
                break;
            }
        scan.cells.push_back({RowOf(p.z), LaneOf(p.x), cell});
        scan.note(RowOf(p.z));
    } else if (name == "Gimmick_Signboard") {
        scan.cells.push_back({RowOf(p.z), LaneOf(p.x), {Cell::Signboard, -1}});
        scan.note(RowOf(p.z));
    } else if (name == "Wall") {
        // The length in world units is the object's scale times the collider's own size; without a
        // box collider the scale alone counts.
        float length = object.lossyScale().z;
        if (const auto* box = object.getComponent<eng::BoxCollider>()) length *= box->size().z;
        scan.walls.push_back({p.x < 0 ? 0 : 1, p.z - length / 2, p.z + length / 2});
        scan.note(RowOf(p.z + length / 2));
    } else if (const auto* jumpSet = object.getComponent<GmJumpSetCtrl>()) {
        const int row = RowOf(p.z);
        // The lane comes from the number in the child's name, not from its position, so those
        // numbers must run in lane order.
        for (int lane = 0; lane < GmJumpSetCtrl::JumpSetNum; ++lane) {
            const eng::SceneObject* stand = object.find("JumpSet_" + std::to_string(lane));
            if (stand && stand->activeSelf()) scan.cells.push_back({row, lane, {Cell::Stand, -1}});
        }
        scan.jumps.push_back({row, jumpSet->GetJumpDist()});
        scan.note(row);
    } else if (const auto* gate = object.getComponent<GmPresentGateCtrl>()) {
        scan.gates.push_back({RowOf(p.z), gate->IsGateRPlus() ? GateSide::Right : GateSide::Left});
        scan.note(RowOf(p.z));
    } else if (name == "Goal") {
        const eng::SceneObject* check = object.find("GoalCheck");
        scan.goalCheckZ = check ? check->position().z : p.z;
        scan.note(RowOf(p.z));
    }
}

}  // namespace

BotCourse ScanBuiltCourse(const GmObjCreate& builder, const std::vector<std::int32_t>& recipe,
                          const std::vector<float>& shares) {
    Scan scan;
    for (const auto& placed : builder.GetStageSetObjectList())
        if (placed) ScanPlaced(*placed, recipe, scan);
    for (const auto& section : builder.GetStageList()) {
        const eng::SceneObject* floor = section ? section->find("Floor1") : nullptr;
        if (!floor) continue;
        const float z = floor->position().z;
        const float length = floor->lossyScale().z;
        scan.floors.push_back({z - length / 2, z + length / 2});
    }

    BotCourse course;
    course.shares = shares;
    // This has to wait until everything is scanned, since maxRow is final only then. It starts at
    // 0, so an empty stage still gets its START row.
    course.rows.resize(std::size_t(scan.maxRow) + 1);
    // Outside the signboard case, the first object filed for a cell keeps it.
    for (const auto& c : scan.cells) {
        if (c.row < 0 || c.row > scan.maxRow) continue;
        LaneCell& cell = course.rows[std::size_t(c.row)].lanes[std::size_t(c.lane)];
        // A signboard is what the runner meets when it shares a cell.
        if (cell.what == Cell::Empty || c.cell.what == Cell::Signboard) cell = c.cell;
    }
    for (const auto& g : scan.gates)
        if (g.row >= 0 && g.row <= scan.maxRow) course.rows[std::size_t(g.row)].gate = g.side;
    for (const auto& j : scan.jumps)
        if (j.row >= 0 && j.row <= scan.maxRow) course.rows[std::size_t(j.row)].jumpLength = j.length;
    // A row reaches half a unit to either side of its z. A wall from 3.4 to 6.0 covers 0.1 of row
    // 3, too little, but stands in rows 4, 5 and 6.
    for (int z = 0; z <= scan.maxRow; ++z) {
        BotRow& row = course.rows[std::size_t(z)];
        // A wall stands in a row when it covers a good part of the row's length.
        for (const auto& w : scan.walls)
            if (std::min(w.to, float(z) + 0.5f) - std::max(w.from, float(z) - 0.5f) > 0.2f) row.walls[std::size_t(w.line)] = true;
        const float zf = float(z);
        // Floors are half-open, so a floor from 0 to 10 carries rows 0 to 9 and row 10 needs the
        // next piece. The 0.01 absorbs rounding in the scaled lengths. When no floor was found at
        // all, no row counts as a hole.
        row.overHole = !scan.floors.empty() && std::none_of(scan.floors.begin(), scan.floors.end(), [zf](const Floor& f) {
            return f.from - 0.01f <= zf && zf < f.to - 0.01f;
        });
    }
    course.lastRow = scan.maxRow;
    if (!std::isnan(scan.goalCheckZ)) {
        // Rows whose contact certainly comes before the goal's.
        const float reach = scan.goalCheckZ - GoalReach + 0.7f - RowContactLate;
        // Ceil minus one gives the largest whole row strictly below reach: a goal check at z = 100
        // gives a reach of 99.15 and last row 99.
        course.lastRow = std::clamp(int(std::ceil(reach)) - 1, 0, scan.maxRow);
    }
    return course;
}

ParsedCourse ParseCourseText(const std::vector<std::string>& rows, const std::vector<float>& shares) {
    ParsedCourse out;
    BotCourse& course = out.course;
    course.shares = shares;
    course.rows.resize(rows.size());
    bool hole = false;
    std::vector<std::size_t> pendingStands;  // stand rows waiting for their hole
    std::size_t holeStart = 0;
    // Returns a copy of out with the message set. The rows read so far stay in it and lastRow is
    // still -1, so callers must look at error first.
    auto fail = [&](std::size_t z, const std::string& what) {
        out.error = "row " + std::to_string(z) + " \"" + rows[z] + "\": " + what;
        return out;
    };
    for (std::size_t z = 0; z < rows.size(); ++z) {
        const std::string& text = rows[z];
        BotRow& row = course.rows[z];
        if (text == "HOLE") {
            hole = true;
            holeStart = z;
        } else if (text == "END") {
            if (!hole) return fail(z, "an end without a hole");
            hole = false;
            // Each stand row since the last END gets this hole's length. HOLE on row 5 and END on
            // row 8 give 3, for rows 5, 6 and 7. A stand row that no hole follows keeps length 0.
            for (std::size_t s : pendingStands) course.rows[s].jumpLength = float(z - holeStart);
            pendingStands.clear();
        } else if (text == "GATE>" || text == "GATE<") {
            // The gate words are five characters long themselves, so they must be matched before
            // the five-cell case, which would reject their letters.
            row.gate = text == "GATE>" ? GateSide::Right : GateSide::Left;
        } else if (text.size() == 5) {
            for (int c = 0; c < 5; ++c) {
                const char ch = text[std::size_t(c)];
                const bool line = c % 2 == 1;
                if (ch == '.') continue;
                if (line) {
                    if (ch != '|') return fail(z, std::string("'") + ch + "' on a line");
                    row.walls[std::size_t(c / 2)] = true;
                    continue;
                }
                LaneCell& cell = row.lanes[std::size_t(c / 2)];
                // The digit is not compared with the number of shares; the planner's collect
                // passes over an index beyond its kinds.
                if (ch >= '0' && ch <= '3') cell = {Cell::Flower, std::int8_t(ch - '0')};
                else if (ch == 'o') cell = {Cell::Flower, -1};
                else if (ch == 'X') cell = {Cell::Signboard, -1};
                else if (ch == 'J') {
                    cell = {Cell::Stand, -1};
                    // Several stands in one row must queue that row once; comparing with the last
                    // entry is enough because rows are read in order.
                    if (pendingStands.empty() || pendingStands.back() != z) pendingStands.push_back(z);
                } else
                    return fail(z, std::string("unknown cell '") + ch + "'");
            }
        } else {
            return fail(z, "neither five cells nor a row word");
        }
        // Set after the words are handled, so the HOLE row is already without floor and the END
        // row has floor again.
        row.overHole = hole;
    }
    if (hole) return fail(holeStart, "a hole without an end");
    course.lastRow = int(rows.size()) - 1;
    return out;
}

}  // namespace Game::AutoPlay
