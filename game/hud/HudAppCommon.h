#pragma once
// App-wide HUD settings that the app framework does not offer yet: the debug switch that
// shows the result texts and the colour of the dimming panel. Stand-ins kept here until the
// app's common services carry them; the debug settings screen is what sets the switch.
#include "engine/core/Math.h"

namespace Game {

struct HudAppCommon {
    // Debug switch: the clear and game-over screens show the stage number and the result word.
    static inline bool DebugIsResultTextOn = false;
    // Colour of the dimming panel behind the game-over screen.
    static inline eng::Color MasKColor{0, 0, 0, 0.55f};
};

}  // namespace Game
