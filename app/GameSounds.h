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
    Button,      // the title tap and the option buttons
    HeartCount,  // a tick of the heart gauge counting up (pitch: HeartCountPitch)
    PresentFly,  // a collected present flies into the heart gauge
};

enum class GameMusic : std::int32_t {
    Title,  // the title wait before a stage
    Run,    // while the runner runs
    Result,      // the clear screen, until its tap
    ResultFail,  // the failed screen, until its tap
};

// Music changes glide: the playing music fades out, then the next fades in.
inline constexpr float MusicFadeOut = 0.4f;
inline constexpr float MusicFadeIn = 0.6f;

// The audio table id that plays for a moment ("se_flower_get", "bgm_title", ...).
std::string_view SoundId(GameSound sound);
std::string_view MusicId(GameMusic music);

// An effect, unless effects are switched off; `pitch` is its playback rate. Pickups climb a
// scale along a streak (PickupStreak).
void PlayGameSound(GameSound sound, float pitch = 1);
// The heart count's tick rises a fifth from 0 % to 100 % (and on, up to 150 %).
float HeartCountPitch(int percent);
// Music, looped, in place of the music that plays (which fades out first); remembered even
// while music is off, so that switching it on plays it.
void PlayGameMusic(GameMusic music);
// Fades the music out and forgets it.
void StopGameMusic();
// Applies the music switch: off stops the music, on plays the remembered music again.
void ApplyMusicSwitch();

}  // namespace Qos
