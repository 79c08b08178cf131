#pragma once
// The seeded random source the stage objects draw from: their own world's.
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Game {

inline eng::Random& StageRandom(const eng::Component& component) {
    if (eng::World* w = component.world()) return w->random();
    if (eng::World* w = eng::World::current()) return w->random();
    static eng::Random fallback;  // only outside any world (never in the game)
    return fallback;
}

}  // namespace Game
