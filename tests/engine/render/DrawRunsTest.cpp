// UI graphics gathered into draws by texture without changing the blending order of anything
// that overlaps.
#include "engine/render/DrawRuns.h"

#include <gtest/gtest.h>

namespace {

using eng::DrawPiece;
using eng::Vec2;

// Only the addresses of these two matter: they serve as distinct texture identities, and the
// numbers are never read.
const int kAtlas = 1, kIcon = 2;
const void* const atlas = &kAtlas;
const void* const icon = &kIcon;

// A square box with its minimum corner at x, y: at(atlas, 5, 5) spans 5 to 15 on both axes.
DrawPiece at(const void* texture, float x, float y, float size = 10) { return {texture, {x, y}, {x + size, y + size}}; }

// Reduces runs to their piece indices, which refer to positions in the input list, so a whole plan
// compares in one expectation.
std::vector<std::vector<std::size_t>> order(const std::vector<eng::DrawRun>& runs) {
    std::vector<std::vector<std::size_t>> out;
    for (const auto& run : runs) out.push_back(run.pieces);
    return out;
}

TEST(DrawRunsTest, GathersByTextureOnlyWhereNothingBetweenOverlaps) {
    struct Case {
        const char* name;
        std::vector<DrawPiece> pieces;
        std::vector<std::vector<std::size_t>> runs;
    };
    // In the third case piece 2 joins piece 0 because it misses piece 1; in the fourth, piece 2 at
    // 8 to 18 meets piece 1 at 5 to 15 and must start a new run.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one texture is one draw", {at(atlas, 0, 0), at(atlas, 0, 0), at(atlas, 50, 0)}, {{0, 1, 2}}},
        {"labels beside icons gather", {at(icon, 0, 0), at(atlas, 20, 0), at(icon, 0, 20), at(atlas, 20, 20)},
         {{0, 2}, {1, 3}}},
        {"a label over an icon keeps it under the next icon", {at(icon, 0, 0), at(atlas, 5, 5), at(icon, 8, 8)},
         {{0}, {1}, {2}}},
        {"an overlap further back blocks too",
         {at(icon, 0, 0), at(atlas, 100, 0), at(atlas, 40, 40), at(icon, 45, 45)}, {{0}, {1, 2}, {3}}},
        {"boxes that only touch do not overlap", {at(icon, 0, 0), at(atlas, 10, 0), at(icon, 20, 0)}, {{0, 2}, {1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(order(eng::planDrawRuns(c.pieces)), c.runs) << c.name;
}

TEST(DrawRunsTest, EveryOverlappingPairKeepsItsOrder) {
    // A grid of alternating pieces, each overlapping its neighbours: wherever two overlap, the
    // one given first must still be drawn first.
    std::vector<DrawPiece> pieces;
    // Seven columns at a pitch of 6 with boxes 10 wide: direct neighbours share 4 units, while
    // boxes two columns apart start 12 away and miss each other.
    for (int i = 0; i < 40; ++i) pieces.push_back(at(i % 3 == 0 ? icon : atlas, float(i % 7) * 6, float(i / 7) * 6));
    const auto runs = eng::planDrawRuns(pieces);
    // Inverse of the plan: indexed by input piece, it holds that piece's place in the final
    // drawing sequence.
    std::vector<std::size_t> drawnAt(pieces.size());
    std::size_t position = 0, total = 0;
    for (const auto& run : runs) {
        for (std::size_t i : run.pieces) drawnAt[i] = position++;
        total += run.pieces.size();
        for (std::size_t i : run.pieces) EXPECT_EQ(pieces[i].texture, run.texture);
    }
    // Stops here on a wrong count, since a dropped piece would keep position 0 and mislead the
    // comparisons below.
    ASSERT_EQ(total, pieces.size());
    for (std::size_t a = 0; a < pieces.size(); ++a)
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            // Strict comparisons, so boxes sharing just an edge do not count, as in the touching
            // case above.
            const bool overlap = pieces[a].min.x < pieces[b].max.x && pieces[b].min.x < pieces[a].max.x &&
                                 pieces[a].min.y < pieces[b].max.y && pieces[b].min.y < pieces[a].max.y;
            if (overlap) {
                EXPECT_LT(drawnAt[a], drawnAt[b]) << a << " " << b;
            }
        }
}

}  // namespace
