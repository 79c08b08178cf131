/*
 * Turns sound moments into clip ids and hands them to the audio component, which is looked up on
 * the system object at each call. The last requested music lives in one variable shared by the
 * play, stop and switch functions. Effects are not remembered: one asked for while effects are off
 * is lost.
 */
#include "app/GameSounds.h"

#include <optional>

#include "app/AppCommon.h"
#include "app/QoSys.h"
#include "app/QosSimpleAudio.h"

namespace Qos {

namespace {

std::optional<GameMusic> s_Music;  // the music the game asked for last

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
    }
    return "";
}

std::string_view MusicId(GameMusic music) {
    switch (music) {
        case GameMusic::Title: return "bgm_title";
        case GameMusic::Run: return "bgm_game";
    }
    return "";
}

void PlayGameSound(GameSound sound) {
    if (!AppCommon::IsEnableSe()) return;
    if (QosSimpleAudio* a = audio()) a->PlaySeId(SoundId(sound), false);
}

void PlayGameMusic(GameMusic music) {
    // Must come before the switch check; after it, a request made while music is off would leave
    // ApplyMusicSwitch nothing to play.
    s_Music = music;
    if (!AppCommon::IsEnableMusic()) return;
    if (QosSimpleAudio* a = audio()) a->PlayBgmId(MusicId(music), true);
}

void StopGameMusic() {
    s_Music.reset();
    if (QosSimpleAudio* a = audio()) a->StopBgm();
}

// Switching off leaves s_Music alone: Run asked for, then off, then on, plays "bgm_game" again.
// After StopGameMusic, switching on plays nothing.
void ApplyMusicSwitch() {
    QosSimpleAudio* a = audio();
    if (!a) return;
    if (!AppCommon::IsEnableMusic())
        a->StopBgm();
    else if (s_Music)
        a->PlayBgmId(MusicId(*s_Music), true);
}

}  // namespace Qos
