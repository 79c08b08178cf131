#pragma once
// The game's sound moments. Gameplay code says what happened; the app decides which clip of
// the audio table plays, through the audio manager on the system object, and whether the
// player has switched effects or music off (AppCommon). Without the system object (a world
// of the main game alone) nothing plays.
#include <cstdint>
#include <string_view>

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

enum class GameMusic : std::int32_t {
    Title,  // the title wait before a stage
    Run,    // while the runner runs
};

// The audio table id that plays for a moment ("se_flower_get", "bgm_title", ...).
std::string_view SoundId(GameSound sound);
std::string_view MusicId(GameMusic music);

// An effect, unless effects are switched off.
void PlayGameSound(GameSound sound);
// Music, looped, replacing the music that plays; remembered even while music is off, so
// that switching it on plays it.
void PlayGameMusic(GameMusic music);
// Stops the music and forgets it.
void StopGameMusic();
// Applies the music switch: off stops the music, on plays the remembered music again.
void ApplyMusicSwitch();

}  // namespace Qos
