#pragma once
// The game's sound moments. Gameplay code says what happened; the app decides which clip
// plays and whether effects are switched on. Stand-in: playing them through the audio
// manager is filled in by a later change.
#include <cstdint>

namespace Qos {

enum class GameSound : std::int32_t {
    FlowerGet,
    GatePlus,
    GateMinus,
    Damage,
    Jump,
    Land,
    Fall,
    ProposeGreatSuccess,
    ProposeSuccess,
    ProposeFail,
    ResultTap,
};

inline void PlayGameSound(GameSound sound) { (void)sound; }

}  // namespace Qos
