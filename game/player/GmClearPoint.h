#pragma once
// The heart percentage of a proposal: how well the bouquet matches the stage's mix, how many
// kinds and how many flowers it holds, capped by the flower total, then the presents.
#include <array>
#include <cstdint>
#include <vector>

#include "game/data/GameRecords.h"

namespace eng {
class Random;
}

namespace Game {

namespace GmClearPoint {

enum class ProposeResult : std::int32_t { GreatSuccess, Success, Fail };

// The score before the cap: variety (0, 20, or a random 5..9 / 5..14 from `random`), the
// mix per kind, and the amount. counts[k] is the number held of list entry k.
int GetClearPoint(const std::vector<FlowerData>& list, const std::array<int, 4>& counts, int total,
                  eng::Random& random);
// The highest score a flower total allows: 100 from 60, 80 from 30, 60 from 10, else 40.
int CapOf(int total);
int Capped(int point, int total);
// +10 for a good present, -5 for a bad one.
int PresentPoint(const PresentData& present);
// 80 and up: great success; 60 and up: success; below: refusal.
ProposeResult ResultOf(int point);

}  // namespace GmClearPoint

}  // namespace Game
