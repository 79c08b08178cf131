#include "engine/render/DrawRuns.h"

namespace eng {

namespace {
// Boxes that only touch share no pixel centre.
bool overlaps(const DrawPiece& a, const DrawPiece& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

std::vector<DrawRun> planDrawRuns(const std::vector<DrawPiece>& pieces) {
    std::vector<DrawRun> runs;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const DrawPiece& piece = pieces[i];
        // Walk back over the draws this piece would move ahead of, up to one of its texture.
        DrawRun* target = nullptr;
        for (std::size_t r = runs.size(); r-- > 0;) {
            if (runs[r].texture == piece.texture) {
                target = &runs[r];
                break;
            }
            bool blocked = false;
            for (std::size_t j : runs[r].pieces)
                if (overlaps(pieces[j], piece)) {
                    blocked = true;
                    break;
                }
            if (blocked) break;
        }
        if (!target) {
            runs.push_back(DrawRun{piece.texture, {}});
            target = &runs.back();
        }
        target->pieces.push_back(i);
    }
    return runs;
}

}  // namespace eng
