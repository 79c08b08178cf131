/*
 * Turns gameplay moments into clip ids and hands them to the audio component on the system object,
 * which is looked up afresh on each call. Effects stop at the effects switch. Music requests are
 * remembered in s_Music first, so the music switch can later replay the last one.
 */
#include "app/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/AppCommon.h"
#include "app/PickupStreak.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"
#include "engine/scene/World.h"

namespace Qos {

namespace {

std::optional<GameMusic> s_Music;  // the music the game asked for last
PickupStreak s_Pickups;

QosSimpleAudio* audio() {
    eng::SceneObject* system = QoSys::GetGoQoSys();
    return system ? system->getComponent<QosSimpleAudio>() : nullptr;
}

}  // namespace

std::string_view SoundId(GameSound sound) {
    switch (sound) {
        case GameSound::FlowerGet: return "se_flower_get";
        case GameSound::GatePlus: return "se_present_plus";
        case GameSound::GateMinus: return "se_present_minus";
        case GameSound::Damage: return "se_damage";
        case GameSound::Jump: return "se_jump";
        case GameSound::Land: return "se_land";
        case GameSound::Fall: return "se_fall";
        case GameSound::ProposeGreatSuccess: return "se_propose_great";
        case GameSound::ProposeSuccess: return "se_clear";
        case GameSound::ProposeFail: return "se_gameover";
        case GameSound::ResultTap: return "se_tap";
        case GameSound::Button: return "se_button";
        case GameSound::HeartCount: return "se_heart";
        case GameSound::PresentFly: return "se_heart";
    }
    return "";
}

std::string_view MusicId(GameMusic music) {
    switch (music) {
        case GameMusic::Title: return "bgm_title";
        case GameMusic::Run: return "bgm_game";
        case GameMusic::Result: return "bgm_result";
        case GameMusic::ResultFail: return "bgm_result_fail";
    }
    return "";
}

// Clamps first, then spreads 7 semitones over 100 percent: 0 gives 1.0, 100 gives 2^(7/12), about
// 1.498, and 150 or more stays at 10.5 semitones, about 1.834.
float HeartCountPitch(int percent) {
    return float(std::pow(2.0, std::clamp(percent, 0, 150) / 100.0 * 7.0 / 12.0));
}

void PlayGameSound(GameSound sound, float pitch) {
    if (!AppCommon::IsEnableSe()) return;
    QosSimpleAudio* a = audio();
    if (!a) return;
    // The streak advances only here, past the switch and audio checks, so pickups made with
    // effects off don't climb the scale. Its rate multiplies the caller's pitch.
    if (sound == GameSound::FlowerGet && a->world()) pitch *= s_Pickups.Next(a->world()->time().time);
    a->PlaySeId(SoundId(sound), false, pitch);
}

void PlayGameMusic(GameMusic music) {
    // Must come before the switch check: ApplyMusicSwitch reads it to start music requested while
    // music was off.
    s_Music = music;
    if (!AppCommon::IsEnableMusic()) return;
    if (QosSimpleAudio* a = audio()) a->FadeToBgmId(MusicId(music), true, MusicFadeOut, MusicFadeIn);
}

void StopGameMusic() {
    // Cleared even without an audio component, so a later switch-on stays silent.
    s_Music.reset();
    if (QosSimpleAudio* a = audio()) a->FadeOutBgm(MusicFadeOut);
}

void ApplyMusicSwitch() {
    QosSimpleAudio* a = audio();
    if (!a) return;
    if (!AppCommon::IsEnableMusic())
        a->StopBgm();
    else if (s_Music)
        a->FadeToBgmId(MusicId(*s_Music), true, MusicFadeOut, MusicFadeIn);
}

}  // namespace Qos
