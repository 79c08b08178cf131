#pragma once
// The bouquet size rank (0 to 3) follows the flower total: a pickup that brings the total to
// 1, 10, 30 or 60 raises it to 0, 1, 2 or 3; a hit that takes it from above 60, 30 or 10 to
// that limit or below lowers it to 2, 1 or 0. The rank is not stored; these say when it moves.
#include <optional>

namespace Game::GmBouquetRank {

inline std::optional<int> RankUp(int prev, int now) {
    if (now != prev + 1) return std::nullopt;
    switch (now) {
    case 1: return 0;
    case 10: return 1;
    case 30: return 2;
    case 60: return 3;
    default: return std::nullopt;
    }
}

inline std::optional<int> RankDown(int saved, int now) {
    if (saved >= 61 && now <= 60) return 2;
    if (saved >= 31 && now <= 30) return 1;
    if (saved >= 11 && now <= 10) return 0;
    return std::nullopt;
}

}  // namespace Game::GmBouquetRank
