/*
 * Searches the course forward, row by row, for the route whose bouquet and presents score best at
 * the goal. Partial routes wait as nodes in pending_, one bucket per row; expandRow thins a
 * bucket, moves the survivors to kept_ and sends their children to later buckets, or to finals_
 * once they pass the last row. Children always lie further on, so a bucket is complete when its
 * turn comes, provided rows are expanded in ascending order. The best final node is then followed
 * back through its parents to fill the plan, from which FingerLane reads the lane to steer for.
 */
#include "game/autoplay/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game::AutoPlay {

float ExpectedHeart(const std::vector<float>& shares, const std::array<int, MaxKinds>& counts, int presentPoints) {
    const int n = std::min(int(shares.size()), MaxKinds);
    // Without a recipe there is nothing to divide by or compare with, so the presents alone count.
    if (n == 0) return float(presentPoints);
    int total = 0;
    int held = 0;
    for (int k = 0; k < n; ++k) {
        total += counts[std::size_t(k)];
        held += counts[std::size_t(k)] >= 1;
    }
    float point = 0;
    // Variety: all kinds 20; half of them a random 5..9; any other part a random 5..14.
    if (held == n) point += 20;
    else if (held > 0) point += 2 * held == n ? 7.f : 9.5f;
    // Mix: each kind's share against its target.
    const int d = n == 2 ? 30 : n == 3 ? 20 : 15;
    const int d80 = int(float(d) * 0.8f);
    const int d50 = int(float(d) * 0.5f);
    if (total > 0)
        for (int k = 0; k < n; ++k) {
            // Held share over target share, where 1 is a perfect match. With a target of 5 tenths,
            // 11 flowers out of 20 give 0.55 / 0.5 = 1.1, which earns the lowest grade.
            const float q = (float(counts[std::size_t(k)]) / float(total)) / (shares[std::size_t(k)] / 10.f);
            if (q >= 0.97f && q <= 1.03f) point += float(d);
            else if (q >= 0.93f && q <= 1.07f) point += float(d80);
            else if (q >= 0.7f && q <= 1.3f) point += float(d50);
        }
    // Amount, then the cap by the amount.
    point += total >= 60 ? 20.f : total >= 30 ? 10.f : total >= 10 ? 5.f : 0.f;
    // The cap binds before the presents are added. A perfect mix of 25 flowers in three kinds
    // makes 20 + 60 + 5 = 85, is cut to 60, and a present can still lift it above that.
    const float cap = total >= 60 ? 100.f : total >= 30 ? 80.f : total >= 10 ? 60.f : 40.f;
    return std::min(point, cap) + float(presentPoints);
}

namespace {

constexpr int kNone = -1;
// A lane change starts this far past the row before the transit row (see FingerLane).
constexpr float ChangeLead = 0.5f;
// Bouquets kept per row for each ranking, split over the lanes.
constexpr std::size_t kBeamWidth = 384;
// Rankings: flowers held minus this much per flower off the recipe's mix.
constexpr std::array<float, 5> kOffWeights = {0.25f, 1.f, 4.f, 16.f, 64.f};

// One partial route: the runner on a row, with the counts and presents he holds once that row's
// contacts are done. The parent is an index into kept_, not a pointer, because kept_ grows and may
// move its nodes during the search.
struct Node {
    int parent = kNone;
    int row = 0;
    std::int8_t lane = 0;
    bool jumping = false;  // on a stand: the next node is where he lands
    std::int16_t presents = 0;
    std::uint16_t moves = 0;
    std::array<std::uint16_t, MaxKinds> counts{};
};

// Good for a single run, since the buckets and node lists are not cleared afterwards. It holds the
// course by reference, so the course must outlive it.
class Search {
public:
    Search(const BotCourse& course) : course_(course), last_(std::min(course.lastRow, int(course.rows.size()) - 1)) {
        const int kinds = std::min(course.kinds(), MaxKinds);
        // Whole percents keep the mix arithmetic in keep in integers, so equal bouquets compare
        // exactly equal: a share of 3.5 tenths becomes 35.
        for (int k = 0; k < kinds; ++k) sharePercent_[std::size_t(k)] = int(std::lround(course.shares[std::size_t(k)] * 10.f));
        kinds_ = kinds;
        // At least one bucket exists even for an empty course, because run puts its start nodes
        // into row 0 then.
        pending_.resize(std::size_t(std::max(last_ + 4, 1)));
    }

    Plan run(const BotState& from) {
        Plan plan;
        plan.fromRow = std::clamp(from.row, 0, std::max(last_, 0));
        Node start;
        start.row = plan.fromRow;
        start.presents = std::int16_t(from.presentPoints);
        // The start row's own flower and gate are not added by the search; the given state must
        // already include them.
        for (int k = 0; k < MaxKinds; ++k) start.counts[std::size_t(k)] = std::uint16_t(std::max(from.counts[std::size_t(k)], 0));
        // A lane outside 0..2 lets the search pick the starting lane (the run-up allows it).
        for (int lane = 0; lane < LaneCount; ++lane) {
            if (from.lane >= 0 && from.lane < LaneCount && lane != from.lane) continue;
            Node n = start;
            n.lane = std::int8_t(lane);
            n.jumping = plan.fromRow <= last_ && cell(plan.fromRow, lane).what == Cell::Stand;
            pending_[std::size_t(plan.fromRow)].push_back(n);
        }
        for (int z = plan.fromRow; z <= last_; ++z) expandRow(z);

        const Node* best = nullptr;
        float bestHeart = -1e9f;
        int bestTotal = -1;
        for (const Node& n : finals_) {
            std::array<int, MaxKinds> counts{};
            int total = 0;
            for (int k = 0; k < MaxKinds; ++k) total += counts[std::size_t(k)] = n.counts[std::size_t(k)];
            const float heart = ExpectedHeart(course_.shares, counts, n.presents);
            // Hearts within 0.0001 count as equal, so rounding noise does not decide. The bigger
            // bouquet wins a tie, then the route with fewer lane changes. best is read only in a
            // tie, which cannot happen before a first node has been taken.
            const bool better = heart > bestHeart + 1e-4f ||
                                (heart > bestHeart - 1e-4f && (total > bestTotal || (total == bestTotal && n.moves < best->moves)));
            if (better) {
                best = &n;
                bestHeart = heart;
                bestTotal = total;
            }
        }
        const int rows = std::max(last_ - plan.fromRow + 1, 0);
        // These defaults are the whole answer when no route is found: every step is None, and
        // FingerLane then falls through to the last entry, the runner's present lane.
        plan.lanes.assign(std::size_t(rows), std::int8_t(std::clamp(from.lane, 0, LaneCount - 1)));
        plan.steps.assign(std::size_t(rows), Step::None);
        plan.counts.assign(std::size_t(rows), from.counts);
        plan.presentPoints.assign(std::size_t(rows), from.presentPoints);
        if (!best) return plan;
        plan.complete = true;
        plan.heart = bestHeart;
        for (int k = 0; k < MaxKinds; ++k) plan.finalCounts[std::size_t(k)] = best->counts[std::size_t(k)];
        plan.finalPresentPoints = best->presents;
        trace(*best, plan);
        return plan;
    }

private:
    const LaneCell& cell(int z, int lane) const { return course_.row(z).lanes[std::size_t(lane)]; }
    bool hasStands(int z) const {
        for (const LaneCell& c : course_.row(z).lanes)
            if (c.what == Cell::Stand) return true;
        return false;
    }

    void collect(int z, int lane, Node& n) const {
        const LaneCell& c = cell(z, lane);
        // Flowers off the recipe change nothing, not even the total. The upper bound also guards
        // the counts array against an index beyond the kinds in use.
        if (c.what == Cell::Flower && c.recipeIndex >= 0 && c.recipeIndex < kinds_) ++n.counts[std::size_t(c.recipeIndex)];
    }

    // The gate of row z met from `lane`.
    void gate(int z, int lane, Node& n) const {
        const GateSide side = course_.row(z).gate;
        if (side == GateSide::None) return;
        const bool plus = (side == GateSide::Right && lane == 2) || (side == GateSide::Left && lane == 0);
        n.presents = std::int16_t(n.presents + (plus ? PlusPresentPoint : MinusPresentPoint));
    }

    // Copies what the parent carries; the caller adds the contacts of the rows passed. Clearing
    // jumping matters, as the copy would otherwise leave its new row through the air.
    Node child(int parent, const Node& from, int z, int lane) {
        Node n = from;
        n.parent = parent;
        n.row = z;
        n.lane = std::int8_t(lane);
        n.jumping = false;
        if (lane != from.lane) ++n.moves;
        return n;
    }

    // On foot into row z in `lane`, carrying n (already the child node).
    void arrive(Node n) {
        const int z = n.row;
        // Past the last row there is nothing left to meet. The row is pinned just behind the
        // course so that trace fills the rows up to the last one.
        if (z > last_) {
            n.row = last_ + 1;
            finals_.push_back(n);
            return;
        }
        const BotRow& r = course_.row(z);
        if (r.overHole) return;
        const LaneCell& c = cell(z, n.lane);
        if (c.what == Cell::Signboard) return;
        if (hasStands(z) && c.what != Cell::Stand) return;  // the fall check beyond the stands
        collect(z, n.lane, n);
        gate(z, n.lane, n);
        n.jumping = c.what == Cell::Stand;
        pending_[std::size_t(z)].push_back(n);
    }

    bool canCross(int z, int from, int to) const {
        const BotRow& r = course_.row(z);
        if (r.overHole || hasStands(z)) return false;
        const int lo = std::min(from, to);
        const int hi = std::max(from, to);
        for (int lane = lo; lane <= hi; ++lane)
            if (cell(z, lane).what == Cell::Signboard) return false;
        for (int k = z - 1; k <= z + 1; ++k) {
            // The neighbours of the first and last rows may lie outside the table.
            if (k < 0 || k >= int(course_.rows.size())) continue;
            for (int line = lo; line < hi; ++line)
                if (course_.row(k).walls[std::size_t(line)]) return false;
        }
        return true;
    }

    // The sweep of a change on the last row would run into the goal contact: the route
    // ends on foot.
    void transit(int parent, const Node& from, int to) {
        const int z = from.row + 1;
        // Requiring the transit row to lie before the last row also keeps the row after it on the
        // course.
        if (z >= last_ || !canCross(z, from.lane, to)) return;
        // From lane 0 on row 10 to lane 2, row 11 is the transit row, where the flowers of all
        // three lanes are collected, and row 12 is the next one on foot.
        Node n = child(parent, from, z + 1, to);
        const int lo = std::min<int>(from.lane, to);
        const int hi = std::max<int>(from.lane, to);
        for (int lane = lo; lane <= hi; ++lane) collect(z, lane, n);
        // A gate in the transit row is judged by the lane being left; arrive deals with the gate
        // of the row after it.
        gate(z, from.lane, n);
        arrive(n);
    }

    // The hole length is rounded to whole rows: a stand on row 4 before a hole of 3 lands on row
    // 9. The flight collects flowers and gates in its own lane, and a signboard ends the route
    // unless it is over a hole.
    void jump(int parent, const Node& from) {
        const int land = from.row + int(std::lround(course_.row(from.row).jumpLength)) + 2;
        Node n = child(parent, from, land, from.lane);
        for (int k = from.row + 1; k <= land && k <= last_; ++k) {
            const LaneCell& c = cell(k, n.lane);
            if (c.what == Cell::Signboard && !course_.row(k).overHole) return;
            collect(k, n.lane, n);
            gate(k, n.lane, n);
        }
        if (land > last_) {
            n.row = last_ + 1;
            finals_.push_back(n);
            return;
        }
        if (course_.row(land).overHole) return;
        // Goes straight into the bucket instead of through arrive, since the loop has already
        // collected the landing row and would otherwise count it twice.
        pending_[std::size_t(land)].push_back(n);
    }

    void expandRow(int z) {
        std::vector<Node>& pending = pending_[std::size_t(z)];
        const std::size_t first = kept_.size();
        keep(pending);
        // Swapping with an empty vector gives the bucket's memory back, which clear would not; the
        // survivors are already copied to kept_.
        std::vector<Node>().swap(pending);
        for (std::size_t id = first; id < kept_.size(); ++id) {
            const Node n = kept_[id];
            if (n.jumping) {
                jump(int(id), n);
                continue;
            }
            // Staying in the lane advances one row and changing lanes two, so routes of different
            // step lengths meet again in the same buckets.
            arrive(child(int(id), n, z + 1, n.lane));
            for (int to = 0; to < LaneCount; ++to)
                if (to != n.lane) transit(int(id), n, to);
        }
    }

    // Keeps the best of a row's bouquets. Of two in the same lane with the same presents
    // that stand equally far off the recipe's mix in every kind, the bigger one ends better
    // whatever comes after, so only it stays, by its calmer route. If still too many, the
    // leaders of each ranking stay.
    void keep(std::vector<Node>& pending) {
        struct Entry {
            std::array<std::int32_t, MaxKinds + 3> key;  // lane, jumping, presents, off per kind
            std::int32_t total;
            std::uint32_t index;
        };
        std::vector<Entry> entries;
        entries.reserve(pending.size());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const Node& n = pending[i];
            Entry e{};
            e.index = std::uint32_t(i);
            for (int k = 0; k < kinds_; ++k) e.total += n.counts[std::size_t(k)];
            e.key[0] = n.lane;
            e.key[1] = n.jumping;
            e.key[2] = n.presents;
            // How far the kind is off its share, in hundredths of a flower. At 50/50, bouquets of
            // 3 + 1 and 4 + 2 both give +100 and -100, so they share a key and the one with six
            // flowers stays.
            for (int k = 0; k < kinds_; ++k)
                e.key[std::size_t(3 + k)] = 100 * n.counts[std::size_t(k)] - e.total * sharePercent_[std::size_t(k)];
            entries.push_back(e);
        }
        // Open addressing on the key; of equal keys the bigger bouquet, then the calmer route.
        std::size_t slots = 64;
        while (slots < entries.size() * 2) slots *= 2;
        // The size is a power of two, so masking replaces the modulo, and at least twice the
        // number of entries, so probing always reaches a free slot. A slot holds an index into the
        // compacted front of entries, or -1.
        std::vector<std::int32_t> table(slots, -1);
        std::size_t m = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            std::uint64_t h = 1469598103934665603ull;
            for (std::int32_t k : e.key) h = (h ^ std::uint64_t(std::uint32_t(k))) * 1099511628211ull;
            std::size_t slot = std::size_t(h >> 17) & (slots - 1);
            while (table[slot] >= 0 && entries[std::size_t(table[slot])].key != e.key) slot = (slot + 1) & (slots - 1);
            if (table[slot] < 0) {
                table[slot] = std::int32_t(m);
                // Compacts in place: m never passes i, so no entry is overwritten before it has
                // been read.
                entries[m++] = e;
                continue;
            }
            Entry& kept = entries[std::size_t(table[slot])];
            // The keys are equal, so the table slot stays valid when the entry behind it is
            // replaced.
            if (e.total > kept.total || (e.total == kept.total && pending[e.index].moves < pending[kept.index].moves)) kept = e;
        }
        entries.resize(m);

        // Up to 1920 entries, 384 for each of five rankings, pass without being ranked.
        if (entries.size() > kBeamWidth * kOffWeights.size()) {
            const std::size_t n = entries.size();
            std::vector<float> offBy(n);
            for (std::size_t i = 0; i < n; ++i) {
                float sum = 0;
                for (int k = 0; k < kinds_; ++k) sum += float(std::abs(entries[i].key[std::size_t(3 + k)]));
                // Back in flowers, summed over the kinds: +100 and -100 make 2.
                offBy[i] = sum / 100.f;
            }
            std::vector<bool> chosen(n, false);
            std::vector<std::pair<float, std::uint32_t>> ranked;
            // Each lane has its own quota of 128 per ranking, so a rich lane cannot crowd out
            // another that may be the only way past a later obstacle.
            const std::size_t perLane = kBeamWidth / LaneCount;
            for (float weight : kOffWeights)
                for (int lane = 0; lane < LaneCount; ++lane) {
                    ranked.clear();
                    for (std::size_t i = 0; i < n; ++i)
                        if (entries[i].key[0] == lane)
                            ranked.emplace_back(weight * offBy[i] - float(entries[i].total) - float(entries[i].key[2]),
                                                std::uint32_t(i));
                    const std::size_t take = std::min(perLane, ranked.size());
                    // Only the set of leaders is needed, not their order. Equal scores are settled
                    // by the index in the pair. When the whole list is taken, the middle iterator
                    // is the end, which is allowed and changes nothing.
                    std::nth_element(ranked.begin(), ranked.begin() + std::ptrdiff_t(take), ranked.end());
                    for (std::size_t i = 0; i < take; ++i) chosen[ranked[i].second] = true;
                }
            // The flags let an entry that leads several rankings stay just once, and the copy
            // keeps the order.
            std::size_t k = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (chosen[i]) entries[k++] = entries[i];
            entries.resize(k);
        }
        for (const Entry& e : entries) kept_.push_back(pending[e.index]);
    }

    void trace(const Node& last, Plan& plan) const {
        // Pointers into kept_ are fine here because the search is over and it no longer grows. The
        // last node itself lives in finals_.
        std::vector<const Node*> chain{&last};
        for (int i = last.parent; i != kNone; i = kept_[std::size_t(i)].parent) chain.push_back(&kept_[std::size_t(i)]);
        std::reverse(chain.begin(), chain.end());
        auto set = [&](int z, int lane, Step step, const Node& n) {
            // Drops the final node, whose row lies just past the plan.
            if (!plan.covers(z)) return;
            const std::size_t i = plan.at(z);
            plan.lanes[i] = std::int8_t(lane);
            plan.steps[i] = step;
            for (int k = 0; k < MaxKinds; ++k) plan.counts[i][std::size_t(k)] = n.counts[std::size_t(k)];
            plan.presentPoints[i] = n.presents;
        };
        for (std::size_t c = 0; c < chain.size(); ++c) {
            const Node& n = *chain[c];
            if (c > 0) {
                const Node& p = *chain[c - 1];
                // The rows between two nodes have none of their own. They take the parent's lane
                // and counts, and count as air after a stand and as transit otherwise.
                for (int k = p.row + 1; k < n.row; ++k) set(k, p.lane, p.jumping ? Step::Air : Step::Transit, p);
                // The landing row is marked as air too, although it has a node of its own.
                if (p.jumping && plan.covers(n.row)) {
                    set(n.row, n.lane, Step::Air, n);
                    continue;
                }
            }
            set(n.row, n.lane, Step::Ground, n);
        }
    }

    const BotCourse& course_;
    int last_;
    int kinds_ = 0;
    std::array<int, MaxKinds> sharePercent_{};
    // Survivors of the rows expanded so far, in row order. Parent indices point in here, so nodes
    // may be appended but not removed or reordered.
    std::vector<Node> kept_;
    std::vector<std::vector<Node>> pending_;
    std::vector<Node> finals_;
};

}  // namespace

Plan PlanRoute(const BotCourse& course, const BotState& from) { return Search(course).run(from); }

int FingerLane(const Plan& plan, float runnerZ, int fallbackLane) {
    if (plan.steps.empty()) return fallbackLane;
    // With row 11 as transit, z = 10.4 still gives row 10 and its lane, while z = 10.5 gives row
    // 11, which is skipped for the lane of row 12. A runner short of the plan's start is read as
    // standing on its first row.
    int row = std::max(int(std::floor(runnerZ + ChangeLead)), plan.fromRow);
    for (; plan.covers(row); ++row) {
        const Step step = plan.steps[plan.at(row)];
        if (step == Step::Ground || step == Step::Air) return plan.lanes[plan.at(row)];
    }
    // Reached past the end of the plan, or when only transit or None rows remain.
    return plan.lanes.back();
}

}  // namespace Game::AutoPlay
