#pragma once
// Blended 2D pieces (UI graphics) gathered into as few draws as their textures allow without
// changing the picture. Pieces are blended in the order given; a piece may join an earlier
// draw of its texture only if it overlaps nothing that is drawn between that draw and its own
// place, so every pixel still sees the same pieces in the same order.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct DrawPiece {
    const void* texture = nullptr;
    Vec2 min{0, 0}, max{0, 0};  // the piece's bounding box, in the space all pieces share
};

struct DrawRun {
    const void* texture = nullptr;
    std::vector<std::size_t> pieces;  // indices into the input, in drawing order
};

// The draws for `pieces`, in the order they are to be issued.
std::vector<DrawRun> planDrawRuns(const std::vector<DrawPiece>& pieces);

}  // namespace eng
