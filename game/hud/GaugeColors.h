#pragma once
// The colour a flower gauge segment takes for a flower colour group: the game flow
// operator's table when there is one, else the game's own table.
#include "engine/core/Math.h"
#include "game/data/GameDefs.h"

namespace eng {
class SceneObject;
}

namespace Game {

eng::Color GaugeFlowerColor(FlowerColor color);

// Puts an effect made for the HUD on the layer the HUD camera draws.
void MoveToHudLayer(eng::SceneObject* effect);

}  // namespace Game
