#pragma once
// Display colours of the flower colour groups: entry k is the colour of FlowerColor k;
// entry 4 has no group name. The game flow operator keeps its own copy as FlowerColors.
#include <array>

#include "engine/core/Math.h"

namespace Game {

inline constexpr std::array<eng::Color, 5> FlowerColorTable = {
    eng::Color::fromBytes(255, 85, 89),    // Red
    eng::Color::fromBytes(88, 111, 255),   // Blue
    eng::Color::fromBytes(255, 165, 76),   // Orange
    eng::Color::fromBytes(255, 194, 255),  // Purpule
    eng::Color::fromBytes(213, 81, 255),
};

}  // namespace Game
