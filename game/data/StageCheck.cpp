/*
 * Turns a parsed stage sheet into a row-by-row map of the course, works out how a runner can get
 * along it, and lists where the stage breaks the design rules. BuildCourse comes first, since the
 * rest reads its rows, counted from start to goal. Moves holds the rules of movement; RouteSearch,
 * HoldLane and the hole reach check all ask it, so they agree on where he can run, steer and jump.
 * HeartPoint scores the bouquets. CheckStage runs Rules over the finished course, which puts
 * problems, best route and best held lane into one StageReport, then counts the figures that
 * SummaryLine prints.
 */
#include "game/data/StageCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "game/data/GD_StageList.h"

namespace Game {

namespace {

// Stands for no recipe entry and, in Node, for no parent. It is below zero so that it can never be
// mistaken for an index.
constexpr int kNone = -1;

// A flower has the same number in FlowerId and StageSetId, so this number is what recipeIndex
// compares across the two enums.
std::int32_t value(StageSetId id) { return std::int32_t(id); }

// A gate spans the course whichever cell it is written in, so BuildCourse stores these kinds once
// per row and not in a lane.
bool isGate(StageSetId id) {
    return id == StageSetId::Set_PresentGate_LPlus || id == StageSetId::Set_PresentGate_RPlus ||
           id == StageSetId::Set_PresentGate_Randam;
}

// The recipe entry that a course flower of `kind` counts for (the first entry naming that
// number, as the bouquet looks it up), or -1.
int recipeIndex(const std::vector<FlowerData>& recipe, StageSetId kind) {
    // With recipe numbers 2, 0, 2 a flower of number 2 gives index 0, and index 2 is never
    // returned; a repeated entry therefore collects nothing.
    for (std::size_t i = 0; i < recipe.size(); ++i)
        if (std::int32_t(recipe[i].m_FlowerId) == value(kind)) return int(i);
    return kNone;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Course layout

Course BuildCourse(const StagePatternData& pattern, const GDM_StageDataBR::Sheet& sheet) {
    // Works in two passes, because the number of rows must be known before an object can be put in
    // its row. An empty pattern gives a course with a recipe and no rows, which callers have to
    // expect.
    Course course;
    course.recipe = pattern.m_FlowerDataList;
    // The largest y is the start row and y 0 is the goal, so the course runs against the sheet.
    // With s = 40, course row 0 is sheet row 40 and course row 40 is sheet row 0.
    int s = -1;
    for (const SetStageData& d : pattern.m_SetDateList) s = std::max(s, int(d.m_MassNo.y));
    if (s < 0) return course;
    course.rows.resize(std::size_t(s) + 1);
    for (int z = 0; z <= s; ++z) {
        CourseRow& row = course.rows[std::size_t(z)];
        row.sheetRow = s - z;
        // The sheet line is kept for messages only. When the sheet is shorter than the pattern,
        // the row keeps its default line.
        if (std::size_t(row.sheetRow) < sheet.list.size()) row.line = sheet.list[std::size_t(row.sheetRow)].line;
    }
    for (const SetStageData& d : pattern.m_SetDateList) {
        // The meaning of x depends on the kind: for a wall it is one of the two lines between
        // lanes (0 or 1), for a flower, signboard or stand one of the three lanes (0 to 2). An x
        // outside that range is dropped.
        const int x = int(d.m_MassNo.x);
        const int y = int(d.m_MassNo.y);
        CourseRow& row = course.rows[std::size_t(s - y)];
        const auto kind = StageSetId(d.m_ObjNo);
        if (kind == StageSetId::Set_Wall) {
            if (x >= 0 && x < 2) row.walls[std::size_t(x)] = true;
        } else if (kind == StageSetId::Set_JumpHoll) {
            row.holeStart = true;
        } else if (kind == StageSetId::Set_JumpHoll_End) {
            row.holeEnd = true;
        } else if (isGate(kind)) {
            row.gate = kind;
        } else if (IsFlower(kind) || kind == StageSetId::Set_Gimmick_Signboard || kind == StageSetId::Set_JumpSet) {
            // A signboard outranks whatever else shares its cell: it is what the runner meets.
            if (x >= 0 && x < 3) {
                // Otherwise the first object in a cell stays, so the order of m_SetDateList
                // decides between, say, two flowers in one lane cell.
                StageSetId& lane = row.lanes[std::size_t(x)];
                if (lane == StageSetId::Set_None || kind == StageSetId::Set_Gimmick_Signboard) lane = kind;
            }
        }
    }
    // Runs from start to goal after all objects are placed, as the markers may come in any order
    // in the list. The start row counts as hole and the end row as floor: markers on rows 5 and 8
    // set overHole on rows 5, 6 and 7.
    bool open = false;
    for (CourseRow& row : course.rows) {
        if (row.holeStart) open = true;
        if (row.holeEnd) open = false;
        row.overHole = open;
    }
    return course;
}

// ---------------------------------------------------------------------------------------
// Scoring

int HeartPoint(const std::vector<FlowerData>& recipe, const std::vector<int>& counts) {
    // Adds points for variety, mix and size, then caps the sum by size. Example: shares 5 and 5
    // with 32 and 28 flowers give 20 for holding both kinds, 24 each for ratios of about 1.067 and
    // 0.933, and 20 for 60 flowers, so 88. An empty recipe scores 0.
    const int n = int(recipe.size());
    if (n == 0) return 0;
    int total = 0;
    int held = 0;
    for (int i = 0; i < n; ++i) {
        // A counts list shorter than the recipe is read as zeros, so a caller need not pad it;
        // entries past the recipe are ignored.
        const int c = i < int(counts.size()) ? counts[std::size_t(i)] : 0;
        total += c;
        if (c >= 1) ++held;
    }
    int point = 0;
    if (held == n) point += 20;
    else if (held > 0) point += 5;  // the random 5..9 or 5..14 at its lowest

    // The full mix bonus is 60 for two, three or four kinds (2 x 30, 3 x 20, 4 x 15), so that with
    // 20 for variety and 20 for size a perfect bouquet reaches exactly 100.
    const int d = n == 2 ? 30 : n == 3 ? 20 : 15;
    // The cast drops the fraction: for four kinds, 15 x 0.5 gives 7 and not 7.5.
    const int d80 = int(float(d) * 0.8f);
    const int d50 = int(float(d) * 0.5f);
    // An empty bouquet has no shares to compare, and the test also keeps total out of the division
    // below as a zero.
    if (total > 0) {
        for (int i = 0; i < n; ++i) {
            const int c = i < int(counts.size()) ? counts[std::size_t(i)] : 0;
            // Recipe shares are in tenths, so a ratio of 5 is a target of 0.5. A share of zero or
            // less is passed over, because q divides by the target.
            const float target = recipe[std::size_t(i)].m_FlowerRatio / 10.f;
            if (target <= 0) continue;
            // The kind's real share relative to the wanted one; 1 is a perfect match. The bands
            // below are tested from narrow to wide, so a kind earns just the best band it falls
            // in.
            const float q = (float(c) / float(total)) / target;
            if (q >= 0.97f && q <= 1.03f) point += d;
            else if (q >= 0.93f && q <= 1.07f) point += d80;
            else if (q >= 0.7f && q <= 1.3f) point += d50;
        }
    }
    if (total >= 60) point += 20;
    else if (total >= 30) point += 10;
    else if (total >= 10) point += 5;

    // A small bouquet cannot win by its mix alone: 9 flowers in perfect shares add up to 80 points
    // but are cut to 40, while 30 such flowers make 90 and are cut to 80.
    const int cap = total >= 60 ? 100 : total >= 30 ? 80 : total >= 10 ? 60 : 40;
    return std::min(point, cap);
}

// ---------------------------------------------------------------------------------------
// Movement

namespace {

// Where the runner can be and go, as the game moves him (see StageCheck.h); shared by the
// route search, the held lanes and the hole checks.
class Moves {
public:
    // Keeps a reference, so the course must outlive this object and stay unchanged, since the jump
    // lengths are worked out once here. Rows without a stand get a length too, but lastAirRow is
    // meant to be asked for stand rows.
    explicit Moves(const Course& course) : course_(course), rows_(int(course.rows.size())) {
        jumpLength_.resize(std::size_t(std::max(rows_, 0)), 0);
        for (int z = 0; z < rows_; ++z) jumpLength_[std::size_t(z)] = jumpDistance(z);
    }

    int rows() const { return rows_; }
    // The last row, or -1 for an empty course. Reaching it ends the run, so callers stop before
    // they test its floor or pick up its flowers.
    int goal() const { return rows_ - 1; }
    const CourseRow& row(int z) const { return course_.rows[std::size_t(z)]; }
    // Neither this nor row() checks its arguments; z must lie in the course and lane in 0 to 2.
    StageSetId at(int z, int lane) const { return row(z).lanes[std::size_t(lane)]; }
    bool hasStands(int z) const {
        for (StageSetId what : row(z).lanes)
            if (what == StageSetId::Set_JumpSet) return true;
        return false;
    }

    // He can be on foot in `lane` of row z (before the goal): floor, no signboard, and on a
    // stand row only on a stand (beside it he runs off the edge of the hole).
    bool standable(int z, int lane) const {
        // The order of tests does not matter, but the last one does: once a row has a stand in
        // some lane, the lanes without one are closed as well.
        const CourseRow& r = row(z);
        if (r.overHole) return false;
        const StageSetId what = at(z, lane);
        if (what == StageSetId::Set_Gimmick_Signboard) return false;
        return !hasStands(z) || what == StageSetId::Set_JumpSet;
    }

    // A lane change from `from` to `to` crossing row z: he sweeps the lanes in between, so
    // none holds a signboard, the row no stand and no hole; a wall on a crossed line in the
    // row or the rows on either side of it locks his steering.
    bool canCross(int z, int from, int to) const {
        // Beyond the goal nothing can stop him, and the return also keeps row(z) inside the course
        // for a change begun on the last row before the goal.
        if (z >= goal()) return true;
        const CourseRow& r = row(z);
        if (r.overHole || hasStands(z)) return false;
        const int lo = std::min(from, to);
        const int hi = std::max(from, to);
        // The clamps keep the neighbour rows inside the course. A wall one row before or after the
        // crossed row is enough to forbid the change.
        for (int k = std::max(z - 1, 0); k <= std::min(z + 1, goal()); ++k)
            for (int line = lo; line < hi; ++line)
                if (row(k).walls[std::size_t(line)]) return false;
        for (int lane = lo; lane <= hi; ++lane)
            if (at(z, lane) == StageSetId::Set_Gimmick_Signboard) return false;
        return true;
    }

    // The last row under a jump from the stand row z (he lands jumpDistance + 2.5 ahead and
    // is on foot on the row after it), or -1 when he lands in a hole or meets a signboard.
    int lastAirRow(int z, int lane) const {
        // Example: a stand on row 10 and a hole from 12 to its end marker on 15 have length 3, so
        // the last air row is 15, which is floor, and he is on foot on 16. From row 9 it would be
        // 14, still over the hole, and the result -1. Without a hole ahead the jump still covers
        // two rows. The result may lie at or beyond the goal; callers treat that as having
        // arrived.
        const int last = z + jumpLength_[std::size_t(z)] + 2;
        for (int k = z + 1; k <= last && k < goal(); ++k)
            if (at(k, lane) == StageSetId::Set_Gimmick_Signboard) return -1;
        if (last < goal() && row(last).overHole) return -1;
        return last;
    }

private:
    // Length of the hole that the stand row z jumps: the builder hands a row's jump set the
    // length of the next hole, unless another stand row comes first.
    int jumpDistance(int z) const {
        // Finds the next hole start and counts the rows to its end marker. Stands on rows 10 and
        // 11 before a hole at 12 to 15 get 0 and 3, as the nearer one takes the length. A row that
        // has both a hole start and a stand counts as the hole, since that test comes first. A
        // hole with no end gives 0.
        for (int k = z + 1; k < rows_; ++k) {
            const CourseRow& r = row(k);
            if (r.holeStart) {
                for (int e = k + 1; e < rows_; ++e)
                    if (row(e).holeEnd) return e - k;
                return 0;
            }
            if (hasStands(k)) return 0;
        }
        return 0;
    }

    const Course& course_;
    int rows_;
    std::vector<int> jumpLength_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Best route

namespace {

// Bouquets kept per row for each of the rankings below, split evenly over the lanes.
constexpr std::size_t kBeamWidth = 600;
// Rankings: flowers held minus this much per flower off the recipe's mix. The greedy ones
// keep the big bouquets, the strict ones those that match.
constexpr std::array<float, 4> kOffWeights = {0.25f, 1.f, 4.f, 16.f};

// One state of the search: the runner on foot in a lane of a row, with the flowers he holds by
// then. Parents are indices because kept_ grows during the search, and a pointer into it would not
// survive that.
struct Node {
    int parent = kNone;  // index into the kept nodes
    int z = 0;
    std::int8_t lane = 0;
    bool jumping = false;     // on a jump stand: the next node is where he lands
    std::uint16_t moves = 0;  // lane changes so far; of two equal bouquets the calmer route wins
    // Indexed by recipe entry, not by flower number. The search follows at most four entries;
    // flowers of a later one are not counted.
    std::array<std::uint16_t, 4> counts{};
};

// Goes through the course row by row. Arrivals wait in candidates_ until their row's turn, then
// keep() thins them out into kept_, and expandRow() sends each survivor on to later rows or into
// finals_. The lists are filled and never reset, so one object serves one run().
class RouteSearch {
public:
    explicit RouteSearch(const Course& course) : course_(course), moves_(course), rows_(int(course.rows.size())) {
        const std::size_t kinds = std::min<std::size_t>(course.recipe.size(), 4);
        sharePercent_.assign(kinds, 0);
        // Whole percents let keep() compare bouquets exactly in integers: a ratio of 3.5 becomes
        // 35.
        for (std::size_t i = 0; i < kinds; ++i)
            sharePercent_[i] = std::int32_t(std::lround(course.recipe[i].m_FlowerRatio * 10.f));
        // Looked up once for the whole course because collect() runs for a very large number of
        // nodes. Cell (z, lane) is at z * 3 + lane; a flower outside the recipe stays kNone and
        // adds nothing.
        kindAt_.resize(std::size_t(std::max(rows_, 0)) * 3, kNone);
        for (int z = 0; z < rows_; ++z)
            for (int lane = 0; lane < 3; ++lane) {
                const StageSetId what = row(z).lanes[std::size_t(lane)];
                if (IsFlower(what)) kindAt_[std::size_t(z) * 3 + std::size_t(lane)] = recipeIndex(course.recipe, what);
            }
        candidates_.resize(std::size_t(std::max(rows_, 1)) + 4);
    }

    CourseRoute run() {
        CourseRoute route;
        if (rows_ < 1) return route;
        // He may start in any lane. On a course of one row the start is already the goal, and
        // these calls fill finals_ directly.
        for (int lane = 0; lane < 3; ++lane) arrive(kNone, 0, lane, {});
        // Ascending order is required: each move leads to a later row, so when row z is expanded
        // all arrivals on it are in.
        for (int z = 0; z < goal(); ++z) expandRow(z);
        // Set before the search result is known, because a course with no way through is reported
        // by how far he came.
        route.furthestRow = furthest_;
        route.position.assign(std::size_t(rows_), -1);
        route.steps.assign(std::size_t(rows_), RouteStep::None);
        const Node* best = nullptr;
        int bestHeart = -1;
        int bestTotal = -1;
        // Compares by heart, then by flowers, then by fewer lane changes. The pointer to the best
        // node holds because finals_ no longer grows here.
        for (const Node& n : finals_) {
            std::vector<int> counts = countsOf(n);
            int total = 0;
            for (int c : counts) total += c;
            const int heart = HeartPoint(course_.recipe, counts);
            const bool calmer = best && n.moves < best->moves;
            if (heart > bestHeart || (heart == bestHeart && (total > bestTotal || (total == bestTotal && calmer)))) {
                best = &n;
                bestHeart = heart;
                bestTotal = total;
            }
        }
        if (!best) return route;
        route.complete = true;
        route.counts = countsOf(*best);
        route.total = bestTotal;
        route.heart = bestHeart;
        trace(*best, route);
        return route;
    }

private:
    int goal() const { return rows_ - 1; }
    const CourseRow& row(int z) const { return course_.rows[std::size_t(z)]; }

    // Gives one count per recipe entry, as HeartPoint needs. With more than four entries the rest
    // stay 0, so such a bouquet never counts as holding every kind.
    std::vector<int> countsOf(const Node& n) const {
        std::vector<int> counts(course_.recipe.size(), 0);
        for (std::size_t i = 0; i < counts.size() && i < 4; ++i) counts[i] = n.counts[i];
        return counts;
    }

    // Picks up the flower that lane `lane` of row z holds, if the recipe counts it.
    void collect(int z, int lane, std::array<std::uint16_t, 4>& counts) const {
        const int k = kindAt_[std::size_t(z) * 3 + std::size_t(lane)];
        if (k >= 0 && k < 4) ++counts[std::size_t(k)];
    }

    // The runner reaches row z in `lane` on foot.
    void arrive(int parent, int z, int lane, std::array<std::uint16_t, 4> counts) {
        // A jump or a lane change can overshoot the goal, so the row is set back to it. This comes
        // before the other tests because the goal's floor and flowers do not matter.
        if (z >= goal()) {
            finals_.push_back(make(parent, goal(), lane, false, counts));
            return;
        }
        if (!moves_.standable(z, lane)) return;  // a fall or a signboard
        // Counts come by value, so this changes only the new node's bouquet; the parent's other
        // moves still start from the old one.
        collect(z, lane, counts);
        candidates_[std::size_t(z)].push_back(make(parent, z, lane, moves_.at(z, lane) == StageSetId::Set_JumpSet, counts));
    }

    Node make(int parent, int z, int lane, bool jumping, const std::array<std::uint16_t, 4>& counts) {
        Node n;
        n.parent = parent;
        n.z = z;
        n.lane = std::int8_t(lane);
        n.jumping = jumping;
        n.counts = counts;
        if (parent != kNone) {
            // The parent must already be in kept_. A change across two lanes counts as one, and a
            // start node has none.
            const Node& p = kept_[std::size_t(parent)];
            n.moves = std::uint16_t(p.moves + (p.lane != n.lane ? 1 : 0));
        }
        // Rises for each row he is on foot in, including nodes that keep() later drops.
        furthest_ = std::max(furthest_, z);
        return n;
    }

    // From foot on row z he either runs on to z + 1 or changes lanes, which takes him across z + 1
    // and puts him down on z + 2, whether the new lane is one or two away. From a stand the jump
    // is the sole move. Rules::nextStates lists the same moves and must be kept in step with this.
    void expandRow(int z) {
        std::vector<Node>& pending = candidates_[std::size_t(z)];
        // Taken before keep() appends, so the loop below visits this row's nodes and none of the
        // earlier rows.
        const std::size_t first = kept_.size();
        keep(pending);
        // Swapping with an empty vector gives the memory back, which clear() would not; otherwise
        // the candidates of all rows would stay allocated to the end.
        std::vector<Node>().swap(pending);
        for (std::size_t id = first; id < kept_.size(); ++id) {
            const Node n = kept_[id];
            if (n.jumping) {
                jump(int(id), n);
                continue;
            }
            arrive(int(id), z + 1, n.lane, n.counts);
            for (int to = 0; to < 3; ++to) {
                if (to == n.lane || !moves_.canCross(z + 1, n.lane, to)) continue;
                // The sweep collects every lane from the old to the new one.
                std::array<std::uint16_t, 4> counts = n.counts;
                if (z + 1 < goal())
                    for (int lane = std::min<int>(n.lane, to); lane <= std::max<int>(n.lane, to); ++lane)
                        collect(z + 1, lane, counts);
                arrive(int(id), z + 2, to, counts);
            }
        }
    }

    void jump(int id, const Node& n) {
        // He lands jumpDistance + 2.5 ahead, in his lane, collecting that lane on the way.
        const int last = moves_.lastAirRow(n.z, n.lane);
        if (last < 0) return;  // lands in the hole or meets a signboard
        std::array<std::uint16_t, 4> counts = n.counts;
        // Flowers under the jump are collected as well; the landing row is left to arrive(), or it
        // would be counted twice.
        for (int k = n.z + 1; k <= last && k < goal(); ++k) collect(k, n.lane, counts);
        arrive(id, last + 1, n.lane, counts);
    }

    // Moves the best of a row's bouquets into the kept nodes. Of two bouquets in the same
    // lane that stand equally far off the recipe's mix in every kind, the one with more
    // flowers ends better whatever comes after (its shares lie closer, its amount is
    // larger), so only that one is kept, by its calmest route. If still too many, the
    // leaders of each ranking stay.
    void keep(std::vector<Node>& pending) {
        // What decides whether two bouquets are interchangeable (off, lane, jumping), next to what
        // decides which is better (total, moves). The node itself stays in pending, found by
        // index.
        struct Entry {
            std::array<std::int32_t, 4> off;  // 100 x flowers off the recipe's share, per kind
            std::int32_t total;
            std::int8_t lane;
            bool jumping;
            std::uint16_t moves;
            std::uint32_t index;
            bool sameCell(const Entry& o) const { return off == o.off && lane == o.lane && jumping == o.jumping; }
        };
        // An open-addressing hash table whose size is a power of two, so that a mask can wrap the
        // slot. It is at least twice the number of candidates, so free slots remain and the
        // probing below ends.
        std::size_t slots = 64;
        while (slots < pending.size() * 2) slots *= 2;
        std::vector<std::int32_t> table(slots, -1);
        std::vector<Entry> entries;
        entries.reserve(pending.size());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const Node& node = pending[i];
            Entry e{{}, 0, node.lane, node.jumping, node.moves, std::uint32_t(i)};
            // The total must be complete before the next loop, since each kind's distance is
            // measured against it.
            for (std::size_t k = 0; k < sharePercent_.size(); ++k) e.total += node.counts[k];
            std::uint64_t h = std::uint64_t(node.lane) * 3 + (node.jumping ? 1 : 0);
            for (std::size_t k = 0; k < sharePercent_.size(); ++k) {
                // Example: shares of 50 and 50 with 12 and 8 flowers give 1200 - 1000 = 200 and
                // 800 - 1000 = -200, two over and two short. A bouquet of 7 and 3 gives the same
                // pair, so it shares the cell and loses to the larger one.
                e.off[k] = 100 * node.counts[k] - e.total * sharePercent_[k];
                h = h * 0x100000001B3ull ^ std::uint64_t(std::uint32_t(e.off[k]));
            }
            // The multiplication spreads the hash, and the shift takes the better mixed higher
            // bits. Equal hashes do no harm, as sameCell() compares the full key and a mismatch
            // moves on to the next slot.
            std::size_t slot = std::size_t((h * 0x9E3779B97F4A7C15ull) >> 20) & (slots - 1);
            while (table[slot] >= 0 && !entries[std::size_t(table[slot])].sameCell(e)) slot = (slot + 1) & (slots - 1);
            if (table[slot] < 0) {
                table[slot] = std::int32_t(entries.size());
                entries.push_back(e);
            } else if (Entry& kept = entries[std::size_t(table[slot])];
                       e.total > kept.total || (e.total == kept.total && e.moves < kept.moves)) {
                // The replacement has the same key, so the slot that points here stays right.
                kept = e;
            }
        }
        const std::size_t n = entries.size();
        // Below 2400 cells nothing is cut. Above that each ranking marks up to 200 bouquets per
        // lane, and the union of the marks stays, which may be fewer than 2400 as rankings
        // overlap.
        if (n > kBeamWidth * kOffWeights.size()) {
            std::vector<float> offBy(n);
            for (std::size_t i = 0; i < n; ++i) {
                float sum = 0;
                for (std::int32_t d : entries[i].off) sum += float(std::abs(d));
                offBy[i] = sum / 100.f;
            }
            std::vector<bool> chosen(n, false);
            std::vector<std::pair<float, std::uint32_t>> ranked;
            ranked.reserve(n);
            const std::size_t perLane = kBeamWidth / 3;
            // The lowest score leads. Take 60 flowers with 8 off the mix against 50 with 2 off: at
            // weight 0.25 they score -58 and -49.5, so the big one leads; at weight 4 they score
            // -28 and -42, so the matching one does. Ranking each lane by itself keeps a rich lane
            // from pushing out the others.
            for (float weight : kOffWeights) {
                for (int lane = 0; lane < 3; ++lane) {
                    ranked.clear();
                    for (std::size_t i = 0; i < n; ++i)
                        if (entries[i].lane == lane)
                            ranked.emplace_back(weight * offBy[i] - float(entries[i].total), std::uint32_t(i));
                    const std::size_t take = std::min(perLane, ranked.size());
                    // Moves the best ones to the front without sorting them, which is enough for
                    // marking. Equal scores are settled by index, so the result is repeatable.
                    std::nth_element(ranked.begin(), ranked.begin() + std::ptrdiff_t(take), ranked.end());
                    for (std::size_t i = 0; i < take; ++i) chosen[ranked[i].second] = true;
                }
            }
            std::size_t m = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (chosen[i]) entries[m++] = entries[i];
            entries.resize(m);
        }
        for (const Entry& e : entries) kept_.push_back(pending[e.index]);
    }

    // Follows the parents back from the goal, turns the chain round and fills the rows between two
    // nodes, which a jump or a lane change skips.
    void trace(const Node& last, CourseRoute& route) const {
        std::vector<const Node*> chain{&last};
        for (int i = last.parent; i != kNone; i = kept_[std::size_t(i)].parent) chain.push_back(&kept_[std::size_t(i)]);
        std::reverse(chain.begin(), chain.end());
        for (std::size_t c = 0; c < chain.size(); ++c) {
            const Node& n = *chain[c];
            // Positions count in half lanes: 0, 2 and 4 are the lanes, 1 and 3 the lines between
            // them.
            route.position[std::size_t(n.z)] = n.lane * 2;
            route.steps[std::size_t(n.z)] = n.jumping ? RouteStep::Air : RouteStep::Ground;
            if (c == 0) continue;
            const Node& p = *chain[c - 1];
            for (int k = p.z + 1; k < n.z; ++k) {
                if (p.jumping) {
                    route.position[std::size_t(k)] = p.lane * 2;
                    route.steps[std::size_t(k)] = RouteStep::Air;
                } else {
                    // The midpoint of the two lanes in half-lane units: from lane 0 to 1 gives 1,
                    // the line between, and from 0 to 2 gives 2, the middle lane.
                    route.position[std::size_t(k)] = p.lane + n.lane;
                    route.steps[std::size_t(k)] = RouteStep::Transit;
                }
            }
        }
    }

    const Course& course_;
    Moves moves_;
    int rows_;
    std::vector<std::int32_t> sharePercent_;  // each recipe entry's share in percent
    std::vector<int> kindAt_;      // recipe entry of the flower in each lane of each row, or -1
    // Holds the survivors of all rows so far. Nothing is removed or reordered, because parent
    // indices point into it.
    std::vector<Node> kept_;
    std::vector<std::vector<Node>> candidates_;  // per row, not yet kept or dropped
    std::vector<Node> finals_;
    int furthest_ = 0;
};

}  // namespace

// Once a row has overflowed the beam, the result is the best route found and not a proven optimum.
CourseRoute FindBestRoute(const Course& course) { return RouteSearch(course).run(); }

// Runs one lane from start to goal without steering, by the same rules as the route search except
// that a signboard costs flowers and does not end the run. A lane outside 0 to 2, an empty course,
// a fall or a failed jump returns without complete or heart being set; counts then hold what he
// had so far.
LaneHold HoldLane(const Course& course, int lane) {
    LaneHold hold;
    hold.counts.assign(course.recipe.size(), 0);
    const Moves moves(course);
    if (moves.rows() < 1 || lane < 0 || lane > 2) return hold;
    auto take = [&](int z) {
        const StageSetId what = moves.at(z, lane);
        if (!IsFlower(what)) return;
        const int k = recipeIndex(course.recipe, what);
        if (k >= 0) ++hold.counts[std::size_t(k)];
    };
    int z = 0;
    while (z < moves.goal()) {
        // Tested before standable(), which would turn a signboard down. Over a hole the signboard
        // is beside the point, and standable() ends the hold there.
        if (moves.at(z, lane) == StageSetId::Set_Gimmick_Signboard && !moves.row(z).overHole) {
            // He runs into it and drops some of each kind, as the game's damage does.
            for (int& c : hold.counts) c = std::max(c - SignboardLossPerKind, 0);
            ++z;
            continue;
        }
        if (!moves.standable(z, lane)) return hold;
        take(z);
        if (moves.at(z, lane) != StageSetId::Set_JumpSet) {
            ++z;
            continue;
        }
        const int last = moves.lastAirRow(z, lane);
        if (last < 0) return hold;
        for (int k = z + 1; k <= last && k < moves.goal(); ++k) take(k);
        // Skips the rows just flown over. The value may pass the goal, which ends the loop as an
        // arrival.
        z = last + 1;
    }
    hold.complete = true;
    hold.heart = HeartPoint(course.recipe, hold.counts);
    return hold;
}

// ---------------------------------------------------------------------------------------
// Rules

namespace {

// Pairs a column's name with a pointer to its member, so that checks can loop over the five cells
// of a row and still name the column.
struct Columns {
    const char* name;
    std::string GDM_StageDataBR::Param::*cell;
    bool line;  // a line between lanes: only walls belong there
};

// In order from left to right across the course. Lane i must stay at index i * 2, because
// checkHoleReach looks up lane names that way.
constexpr Columns kCells[] = {
    {"Lane1", &GDM_StageDataBR::Param::Lane1, false}, {"Line1", &GDM_StageDataBR::Param::Line1, true},
    {"Lane2", &GDM_StageDataBR::Param::Lane2, false}, {"Line2", &GDM_StageDataBR::Param::Line2, true},
    {"Lane3", &GDM_StageDataBR::Param::Lane3, false},
};

std::string kindName(StageSetId id) {
    const std::string_view name = ToString(id);
    return name.empty() ? std::to_string(value(id)) : std::string(name);
}

// Writes into the caller's report, whose course has to be built before run(). It leaves the route
// and the best held lane there too, for the summary line.
class Rules {
public:
    Rules(const GDM_StageDataBR::Sheet& sheet, int number, StageReport& report)
        : sheet_(sheet), number_(number), report_(report) {}

    void run(const StagePatternData& pattern) {
        // One message and a stop; with no cells to look at, the later checks would only add
        // follow-on errors about the recipe, START and the route.
        if (sheet_.broken) {
            problem(report_.file + ": the sheet could not be read");
            return;
        }
        if (sheet_.list.empty()) {
            problem(report_.file + ": the sheet has no rows");
            return;
        }
        checkCells();
        checkRecipe(pattern.m_FlowerDataList);
        const Course& course = report_.course;
        checkCourseFlowers(course);
        checkRows(course);
        checkHoles(course);
        checkRoute(course);
        checkHoleReach(course);
        checkChoice(course);
    }

private:
    void problem(std::string text) { report_.problems.push_back(std::move(text)); }
    std::string at(int line) const { return report_.file + ":" + std::to_string(line); }

    // Every cell of the rows that belong to the stage (up to the START row).
    void checkCells() {
        int start = -1;
        // The condition is tested between rows, so the START row itself is still checked in full,
        // while rows below it are not part of the stage and may hold anything.
        for (std::size_t y = 0; y < sheet_.list.size() && start < 0; ++y) {
            const GDM_StageDataBR::Param& p = sheet_.list[y];
            for (const Columns& col : kCells) {
                const std::string& word = p.*col.cell;
                if (word.empty()) continue;
                const StageSetId kind = GD_StageList::CellWordToStageSetId(word);
                if (kind == StageSetId::Set_None) {
                    problem(at(p.line) + " " + col.name + ": unknown cell word \"" + word + "\"");
                    continue;
                }
                if (kind == StageSetId::Set_Start) start = int(y);
                if (col.line && kind != StageSetId::Set_Wall)
                    problem(at(p.line) + " " + col.name + ": \"" + word + "\" on a line; only walls stand between lanes");
                if (!col.line && kind == StageSetId::Set_Wall)
                    problem(at(p.line) + " " + col.name + ": a wall in a lane; walls belong on the lines");
                if (IsFlower(kind) && value(kind) > 3)
                    problem(at(p.line) + " " + col.name + ": flower kind " + kindName(kind) + " is above 3 (no art)");
            }
        }
        if (start < 0) problem(report_.file + ": no START cell");
    }

    void checkRecipe(const std::vector<FlowerData>& recipe) {
        float sum = 0;
        for (const FlowerData& f : recipe) sum += f.m_FlowerRatio;
        // Shares are floats, and values such as 3.3, 3.3 and 3.4 need not add up to exactly 10,
        // hence the small tolerance. An empty recipe sums to 0 and is reported.
        if (std::fabs(sum - 10.f) > 1e-4f) {
            std::ostringstream text;
            text << report_.file << ": flower shares add up to " << sum << ", not 10";
            problem(text.str());
        }
        if (recipe.size() > std::size_t(MaxFlowerKinds))
            problem(report_.file + ": " + std::to_string(recipe.size()) + " flower kinds; at most " +
                    std::to_string(MaxFlowerKinds));
        for (std::size_t i = 0; i < recipe.size(); ++i) {
            // Recipe entry i is written in row i of the sheet, which gives the message its line. A
            // recipe longer than the sheet falls back to the file name.
            const GDM_StageDataBR::Param* p = i < sheet_.list.size() ? &sheet_.list[i] : nullptr;
            const std::string place = p ? at(p->line) + " FlowerId" : report_.file;
            const FlowerId id = recipe[i].m_FlowerId;
            if (id == FlowerId::Flower_None) {
                problem(place + ": unknown flower name \"" + (p ? p->FlowerId : std::string()) + "\"");
            } else if (std::int32_t(id) > 3) {
                problem(place + ": flower kind " + std::string(ToString(id)) + " is above 3 (no art)");
            }
            for (std::size_t j = 0; j < i; ++j)
                if (recipe[j].m_FlowerId == id && id != FlowerId::Flower_None)
                    problem(place + ": " + std::string(ToString(id)) + " is listed twice; the second never counts");
        }
    }

    void checkCourseFlowers(const Course& course) {
        // Counts first and reports after, so a kind gives one message with its number and not one
        // per flower. The map puts the messages in a fixed order.
        std::map<std::int32_t, int> offRecipe;
        std::vector<int> perEntry(course.recipe.size(), 0);
        for (const CourseRow& row : course.rows)
            for (StageSetId what : row.lanes) {
                if (!IsFlower(what)) continue;
                const int k = recipeIndex(course.recipe, what);
                if (k < 0) ++offRecipe[value(what)];
                else ++perEntry[std::size_t(k)];
            }
        for (const auto& [kind, count] : offRecipe)
            problem(report_.file + ": the course holds " + std::to_string(count) + " " + kindName(StageSetId(kind)) +
                    ", which the recipe does not ask for");
        for (std::size_t k = 0; k < perEntry.size(); ++k)
            if (perEntry[k] == 0 && course.recipe[k].m_FlowerId != FlowerId::Flower_None)
                problem(report_.file + ": the recipe asks for " + std::string(ToString(course.recipe[k].m_FlowerId)) +
                        " but the course has none");
    }

    void checkRows(const Course& course) {
        int gates = 0;
        for (const CourseRow& row : course.rows) {
            if (row.gate != StageSetId::Set_None) ++gates;
            bool closed = true;
            for (StageSetId what : row.lanes) closed = closed && what == StageSetId::Set_Gimmick_Signboard;
            if (closed) problem(at(row.line) + ": signboards close all three lanes");
            // The row where the hole starts is exempt; the rows after it, up to the end marker,
            // must be free of anything but flowers.
            if (row.overHole && !row.holeStart) {
                std::string what;
                for (StageSetId k : row.lanes)
                    if (k == StageSetId::Set_Gimmick_Signboard || k == StageSetId::Set_JumpSet) what = kindName(k);
                // Later assignments win, so a row gives one message that names a gate before a
                // wall and a wall before what stands in a lane.
                if (row.walls[0] || row.walls[1]) what = "Set_Wall";
                if (row.gate != StageSetId::Set_None) what = kindName(row.gate);
                if (!what.empty()) problem(at(row.line) + ": " + what + " over a jump hole");
            }
        }
        // Cells the row map merges: two gates or two hole markers on one row.
        for (const GDM_StageDataBR::Param& p : stageRows()) {
            int gateCells = 0;
            int holeCells = 0;
            for (const Columns& col : kCells) {
                const StageSetId kind = GD_StageList::CellWordToStageSetId(p.*col.cell);
                if (isGate(kind)) ++gateCells;
                if (kind == StageSetId::Set_JumpHoll || kind == StageSetId::Set_JumpHoll_End) ++holeCells;
            }
            if (gateCells > 1) problem(at(p.line) + ": " + std::to_string(gateCells) + " gates on one row (a gate spans the course)");
            if (holeCells > 1) problem(at(p.line) + ": " + std::to_string(holeCells) + " hole markers on one row");
        }
        if (gates > MaxPresentGates)
            problem(report_.file + ": " + std::to_string(gates) + " present gates; at most " + std::to_string(MaxPresentGates));
    }

    // Rows from the top of the sheet down to and including the first START row; without a START
    // cell, all of them.
    std::vector<GDM_StageDataBR::Param> stageRows() const {
        std::vector<GDM_StageDataBR::Param> rows;
        for (const GDM_StageDataBR::Param& p : sheet_.list) {
            rows.push_back(p);
            bool start = false;
            for (const Columns& col : kCells) start = start || p.*col.cell == "START";
            if (start) break;
        }
        return rows;
    }

    void checkHoles(const Course& course) {
        // The row of the hole still open, or -1. The row number is kept, not just a flag, so that
        // a hole that never ends can be reported where it began.
        int openAt = -1;
        for (int z = 0; z < int(course.rows.size()); ++z) {
            const CourseRow& row = course.rows[std::size_t(z)];
            if (row.holeEnd) {
                if (openAt < 0) problem(at(row.line) + ": a jump hole ends here but none began");
                openAt = -1;
            }
            if (row.holeStart) {
                if (openAt >= 0) problem(at(row.line) + ": a jump hole begins inside another");
                openAt = z;
                bool stand = false;
                // Two rows is as far as a stand can be: a jump covers the hole's length plus two
                // rows, so from three rows before he would come down while still over it.
                for (int k = std::max(0, z - 2); k < z; ++k)
                    for (StageSetId what : course.rows[std::size_t(k)].lanes)
                        stand = stand || what == StageSetId::Set_JumpSet;
                if (!stand) problem(at(row.line) + ": a jump hole with no jump stand in the two rows before it");
            }
        }
        if (openAt >= 0) problem(at(course.rows[std::size_t(openAt)].line) + ": a jump hole that never ends");
    }

    void checkRoute(const Course& course) {
        CourseRoute& route = report_.route;
        if (course.rows.empty()) return;
        // Stored in the report even when incomplete, since furthestRow is needed just below and
        // SummaryLine reads the rest.
        route = FindBestRoute(course);
        if (!route.complete) {
            // Names the row after the furthest one he stood on, held to the end of the course so
            // that the index stays valid.
            const int z = std::min(route.furthestRow + 1, course.length());
            problem(at(course.rows[std::size_t(z)].line) + ": no way through; every route is closed or falls here");
        } else if (route.heart < GreatSuccessPoint) {
            problem(report_.file + ": the best route found earns a heart of " + std::to_string(route.heart) +
                    "; a great success needs " + std::to_string(GreatSuccessPoint));
        }
    }

    // Every hole can be reached, with time to steer, from every lane the course leads into.
    void checkHoleReach(const Course& course) {
        const Moves moves(course);
        const int rows = moves.rows();
        if (rows < 2) return;
        // Where he can be on foot, and where a jump puts him down.
        std::vector<std::array<bool, 3>> reach(static_cast<std::size_t>(rows)), landed(static_cast<std::size_t>(rows));
        for (int lane = 0; lane < 3; ++lane) reach[0][std::size_t(lane)] = moves.standable(0, lane);
        // Spreads reach forward from the start. One pass in ascending order is enough because each
        // state leads only to later rows.
        for (int z = 0; z < moves.goal(); ++z)
            for (int lane = 0; lane < 3; ++lane) {
                if (!reach[std::size_t(z)][std::size_t(lane)]) continue;
                for (const auto& [to, lane2, jumped] : nextStates(moves, z, lane)) {
                    // Arrivals at or beyond the goal have no floor to mark, and a long jump could
                    // index past the arrays.
                    if (to >= moves.goal()) continue;
                    reach[std::size_t(to)][std::size_t(lane2)] = true;
                    if (jumped) landed[std::size_t(to)][std::size_t(lane2)] = true;
                }
            }
        for (int h = 0; h < rows; ++h) {
            if (!course.rows[std::size_t(h)].holeStart) continue;
            int stand = -1;
            // The later match overwrites the earlier, so with stands on both rows the one nearest
            // the hole is used.
            for (int k = std::max(0, h - 2); k < h; ++k)
                if (moves.hasStands(k)) stand = k;
            if (stand < 0) continue;  // reported as a hole without a stand
            int end = h + 1;
            while (end < moves.goal() && !course.rows[std::size_t(end)].holeEnd) ++end;
            const int from = stand - SteerRows;
            for (int lane = 0; lane < 3; ++lane) {
                // The row from which this lane fails, if there is one. The first test is for a
                // runner already in the lane SteerRows before the stand. The second is for one
                // whom an earlier jump puts down closer than that: he has fewer rows to steer, but
                // must still get past the hole from where he lands.
                int entry = -1;
                if (from >= 0 && reach[std::size_t(from)][std::size_t(lane)] && !passes(moves, from, lane, end))
                    entry = from;
                for (int z = std::max(from + 1, 0); z <= stand && entry < 0; ++z)
                    if (landed[std::size_t(z)][std::size_t(lane)] && !passes(moves, z, lane, end)) entry = z;
                if (entry < 0) continue;
                const std::string hole = at(course.rows[std::size_t(h)].line);
                problem(hole + ": the jump hole here cannot be reached from lane " + std::to_string(lane + 1) +
                        (entry == from ? "" : " where the jump before it lands") + " with " + std::to_string(SteerRows) +
                        " rows (0.5 s) to steer; walls or signboards shut its stands away");
                // The flowers that lead him into the lane: from where he can no longer get
                // out of it up to the stands.
                int first = entry;
                // Walks back as long as he could have come that way and was already shut in. It
                // stops at a row from which the hole can still be passed, or at a stand, as a jump
                // is another way into the lane.
                while (first > 0 && reach[std::size_t(first - 1)][std::size_t(lane)] &&
                       moves.at(first - 1, lane) != StageSetId::Set_JumpSet && !passes(moves, first - 1, lane, end))
                    --first;
                int flowers = 0;
                int firstLine = 0;
                int lastLine = 0;
                for (int z = first; z < stand; ++z) {
                    const StageSetId what = moves.at(z, lane);
                    // Flowers outside the recipe are no lure, so they are left out of the count.
                    if (!IsFlower(what) || recipeIndex(course.recipe, what) < 0) continue;
                    if (flowers++ == 0) firstLine = course.rows[std::size_t(z)].line;
                    lastLine = course.rows[std::size_t(z)].line;
                }
                if (flowers > 0)
                    problem(at(firstLine) + " " + kCells[std::size_t(lane) * 2].name + ": " + std::to_string(flowers) +
                            " flowers (lines " + std::to_string(firstLine) + " to " + std::to_string(lastLine) +
                            ") lead into a lane cut off from the jump hole at " + hole);
            }
        }
    }

    struct Next {
        int z;
        int lane;
        bool jumped;
    };
    // Where he can be on foot next from lane `lane` of row z.
    static std::vector<Next> nextStates(const Moves& moves, int z, int lane) {
        // The bouquet-free twin of RouteSearch::expandRow, for questions of reach alone. Unlike
        // arrive(), it tests the target before listing it, so each result is a place he can stand
        // or lies at or past the goal.
        std::vector<Next> out;
        auto onFoot = [&](int to, int lane2) { return to >= moves.goal() || moves.standable(to, lane2); };
        if (moves.at(z, lane) == StageSetId::Set_JumpSet) {
            const int last = moves.lastAirRow(z, lane);
            if (last >= 0 && onFoot(last + 1, lane)) out.push_back({last + 1, lane, true});
            return out;
        }
        if (onFoot(z + 1, lane)) out.push_back({z + 1, lane, false});
        for (int to = 0; to < 3; ++to)
            if (to != lane && moves.canCross(z + 1, lane, to) && onFoot(z + 2, to)) out.push_back({z + 2, to, false});
        return out;
    }

    // Some route from lane `lane` of row z gets past row `past`.
    static bool passes(const Moves& moves, int z, int lane, int past) {
        // A depth-first search over (row, lane) states. States are marked when pushed, so routes
        // that meet again are followed once, and as moves only lead forward the search ends.
        std::vector<std::array<bool, 3>> seen(static_cast<std::size_t>(moves.rows() + 4));
        std::vector<std::pair<int, int>> open{{z, lane}};
        while (!open.empty()) {
            const auto [k, l] = open.back();
            open.pop_back();
            // Catches a start that is already beyond the row. Reaching the goal counts as getting
            // past, which settles a hole that runs to the end.
            if (k > past || k >= moves.goal()) return true;
            for (const Next& n : nextStates(moves, k, l)) {
                if (n.z > past || n.z >= moves.goal()) return true;
                if (seen[std::size_t(n.z)][std::size_t(n.lane)]) continue;
                seen[std::size_t(n.z)][std::size_t(n.lane)] = true;
                open.emplace_back(n.z, n.lane);
            }
        }
        return false;
    }

    // From stage ChoiceFromStage on, no lane held throughout earns a great success.
    void checkChoice(const Course& course) {
        // The best hold is recorded for all stages because SummaryLine prints it, though the rule
        // itself applies from ChoiceFromStage on. Lanes he cannot hold to the goal are left out,
        // and of equal hearts the lower lane stays.
        for (int lane = 0; lane < 3; ++lane) {
            LaneHold hold = HoldLane(course, lane);
            if (!hold.complete) continue;
            if (report_.bestLane < 0 || hold.heart > report_.bestHold.heart) {
                report_.bestLane = lane;
                report_.bestHold = std::move(hold);
            }
        }
        if (number_ >= ChoiceFromStage && report_.bestLane >= 0 && report_.bestHold.heart >= GreatSuccessPoint)
            problem(report_.file + ": holding lane " + std::to_string(report_.bestLane + 1) +
                    " from START to the goal earns a heart of " + std::to_string(report_.bestHold.heart) +
                    "; from stage " + std::to_string(ChoiceFromStage) + " on no single lane may reach " +
                    std::to_string(GreatSuccessPoint));
    }

    const GDM_StageDataBR::Sheet& sheet_;
    int number_;
    StageReport& report_;
};

}  // namespace

// The number is the stage's position counted from 1 and decides whether the single-lane rule
// applies. Reader messages go into problems first, then those of Rules.
StageReport CheckStage(const StageSheetReport& sheet, int number) {
    StageReport report;
    report.name = sheet.sheet.name;
    report.file = sheet.sheet.file.empty() ? sheet.sheet.name : sheet.sheet.file;
    report.course = BuildCourse(sheet.pattern, sheet.sheet);
    // What the reader found (files, CSV, number cells); the parser's own lines ("stage
    // sheet N ...", "!!! ...") say again what the rules below report with their places.
    for (const eng::LogLine& line : sheet.log) {
        if (line.level == eng::LogLevel::Info) continue;
        if (line.text.starts_with("stage sheet ") || line.text.starts_with("!!! ")) continue;
        report.problems.push_back(line.text);
    }
    // Must come after the course is built and before the report is used, as it fills in the route
    // and the lane hold.
    Rules(sheet.sheet, number, report).run(sheet.pattern);

    StageSummary& s = report.summary;
    s.length = report.course.length();
    for (const CourseRow& row : report.course.rows) {
        if (row.gate != StageSetId::Set_None) ++s.gates;
        if (row.holeStart) ++s.holes;
        s.wallCells += int(row.walls[0]) + int(row.walls[1]);
        for (StageSetId what : row.lanes) {
            if (IsFlower(what)) {
                // The flower's number is the index into flowers, which SummaryLine reads for kinds
                // 0 to 3; higher kinds share one counter.
                if (value(what) <= 3) ++s.flowers[std::size_t(value(what))];
                else ++s.otherFlowers;
            }
            if (what == StageSetId::Set_Gimmick_Signboard) ++s.signboards;
            if (what == StageSetId::Set_JumpSet) ++s.jumpStands;
        }
    }
    // Counts a wall where it begins, each line on its own. Walls on rows 4, 5, 6 and 9 of one line
    // are four wall cells but two runs.
    for (std::size_t line = 0; line < 2; ++line)
        for (std::size_t z = 0; z < report.course.rows.size(); ++z)
            if (report.course.rows[z].walls[line] && (z == 0 || !report.course.rows[z - 1].walls[line])) ++s.wallRuns;
    // Uses runs and not cells, so a long wall is one obstacle. Six signboards, three runs and one
    // hole on a length of 200 give 5 per 100 rows. A length of 0 is left out to avoid dividing by
    // it.
    if (s.length > 0) s.obstacleDensity = 100.f * float(s.signboards + s.wallRuns + s.holes) / float(s.length);
    return report;
}

std::vector<StageReport> CheckWorkbook(const StageWorkbook& book) {
    std::vector<StageReport> reports;
    // The stage number comes from the reports made so far. A broken sheet gets a report as well,
    // so the stages after it keep their numbers.
    for (const StageSheetReport& sheet : book.sheets) reports.push_back(CheckStage(sheet, int(reports.size()) + 1));
    return reports;
}

std::vector<std::string> WorkbookProblems(const StageWorkbook& book) {
    std::vector<std::string> problems;
    const std::size_t want = std::size_t(GD_StageList::StagesWithOwnSheet);
    // Stays silent when the manifest was not read, as a count of sheets would then say nothing
    // about the workbook. If 30 stages were wanted and 28 sheets listed, it would name stages 29
    // to 30.
    if (book.manifestRead && book.sheets.size() < want)
        problems.push_back(book.manifestFile + ": " + std::to_string(book.sheets.size()) + " sheets for " +
                           std::to_string(want) + " stages; stages " + std::to_string(book.sheets.size() + 1) + " to " +
                           std::to_string(want) + " would play earlier sheets again");
    return problems;
}

// Builds one line of text from the summary, the route and the best held lane, so the report must
// have been through CheckStage.
std::string SummaryLine(const StageReport& report) {
    const StageSummary& s = report.summary;
    std::ostringstream out;
    out << "length " << s.length << ", flowers";
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        if (s.flowers[std::size_t(k)] == 0) continue;
        // Cuts off the first four characters, the Set_ prefix, so the name must be at least that
        // long.
        out << " " << ToString(StageSetId(k)).substr(4) << " " << s.flowers[std::size_t(k)];
        any = true;
    }
    if (s.otherFlowers > 0) out << " other " << s.otherFlowers;
    if (!any && s.otherFlowers == 0) out << " none";
    char density[16];
    std::snprintf(density, sizeof density, "%.1f", double(s.obstacleDensity));
    out << ", gates " << s.gates << ", signboards " << s.signboards << ", holes " << s.holes << ", walls " << s.wallRuns
        << ", obstacles " << density << " per 100 rows";
    const CourseRoute& r = report.route;
    if (r.complete) {
        out << ", best route " << r.heart << " (";
        // Counts in recipe order, joined by plus signs, such as 32+28.
        for (std::size_t i = 0; i < r.counts.size(); ++i) out << (i ? "+" : "") << r.counts[i];
        out << ")";
    } else {
        out << ", no route";
    }
    if (report.bestLane >= 0)
        out << ", best single lane " << report.bestHold.heart << " (lane " << report.bestLane + 1 << ")";
    else
        out << ", no single lane holds";
    return out.str();
}

}  // namespace Game
