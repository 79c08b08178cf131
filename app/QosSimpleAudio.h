#pragma once
// The app's sound player, on the system object: one music channel and a fixed pool of 10
// effect channels, all made once when it is created, a master volume that every playing
// channel follows, and a master-volume fade. Sounds are named by the audio table
// (Game::GD_Audio) by id or by name; the table gives the clip and its priority (0 the most
// important, 256 the least). Effect starts are collected during the frame and happen after
// all per-frame updates; a more important effect takes the place of the least important one
// when every channel is busy. At most SeCopyMax copies of one effect (not looping) sound at
// once: another start takes the oldest copy's channel, so a quick series stays a series of single sounds.
// Music can also glide: FadeToBgmId fades the playing music out, then the new one in, and
// FadeOutBgm lets it die away; the music's fade level multiplies the master volume.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace eng {
class AudioChannel;
struct AudioClip;
}  // namespace eng

namespace Game {
struct AudioData;
}

class QosSimpleAudio : public eng::BehaviourOf<QosSimpleAudio> {
public:
    static constexpr std::int32_t SeInfoMax = 10;
    static constexpr std::int32_t SeCopyMax = 2;

    struct AudioInfo {
        eng::Ref<eng::AudioChannel> m_AudioSource;
        bool m_isFirst = false;  // a start asked for this frame, still to happen
        float m_Pitch = 1;       // the playback rate the pending start uses
        std::uint32_t m_StartNo = 0;  // when it was asked for, in starts: the oldest is lowest
        // No clip, no loop, priority 256, nothing pending.
        void Init();
        bool HasClip() const;
    };
    enum class State : std::int32_t { Idle = 0, FadeIn = 1, FadeOut = 2 };

    AudioInfo m_BgmInfo;
    std::array<AudioInfo, SeInfoMax> m_SeInfo;
    float m_MasterVolume = 1;
    float m_TargetVolume = 1;
    float m_Timer = 1;
    float m_TargetTimer = 1;
    State m_State = State::Idle;
    // The music's own fade, on top of the master volume.
    float m_BgmLevel = 1;
    float m_BgmLevelTarget = 1;
    float m_BgmLevelSpeed = 0;  // level per second, 0 when not fading

    QosSimpleAudio() = default;
    // A copy makes channels of its own when it is created.
    QosSimpleAudio(const QosSimpleAudio& other);

    std::string_view typeName() const override { return "QosSimpleAudio"; }
    // Makes the channels (once).
    void onCreate() override;
    // The fade step, then the channels follow the master volume; finished ones are cleared.
    void onUpdate() override;
    // Starts the effects asked for this frame.
    void onLateUpdate() override;

    void SetFadeIn(float _time);
    void SetFadeOut(float _time);
    bool IsFadeCtrl() const { return m_State != State::Idle; }
    // Stops everything and sets the master volume back to 1 (a running fade goes on).
    void SetInit();

    void PlayBgmId(std::string_view _id, bool _isLoop);
    void PlayBgm(std::string_view _name, bool _isLoop);
    void StopBgm();
    // The playing music (if any, and not this one) fades out over `_fadeOut` seconds; then
    // this one starts and fades in over `_fadeIn`. The same music already playing goes on.
    void FadeToBgmId(std::string_view _id, bool _isLoop, float _fadeOut, float _fadeIn);
    // The music fades out over `_time` seconds and stops.
    void FadeOutBgm(float _time);
    // `_pitch`: the playback rate (2 an octave up).
    void PlaySeId(std::string_view _id, bool _isLoop, float _pitch = 1);
    void PlaySe(std::string_view _name, bool _isLoop, float _pitch = 1);
    void StopSeId(std::string_view _id, bool _isLoop);
    void StopSe(std::string_view _name, bool _isLoop);

    // -2: the same clip with the same loop flag is already pending this frame; -1: no channel.
    int GetFreeSeAudioSourceIdx(const std::shared_ptr<const eng::AudioClip>& _clip, int _prio, bool _isLoop);
    int GetSeAudioSourceIdx(const std::shared_ptr<const eng::AudioClip>& _clip, bool _isLoop) const;
    void SetSeAudioAndPlay(const Game::AudioData* _audioData, bool _isLoop, float _pitch = 1);

private:
    void makeChannels();
    void playBgm(const std::string& key, const Game::AudioData* data, bool isLoop);
    void stepBgmFade();
    void startBgm(const Game::AudioData* data, bool isLoop, float fadeIn);
    // The channel of the oldest copy when SeCopyMax copies of the clip sound, else -1.
    int oldestCopyIdx(const std::shared_ptr<const eng::AudioClip>& clip) const;
    void stopSe(const std::shared_ptr<const eng::AudioClip>& clip, bool isLoop, const std::string& notFound);

    bool m_ChannelsMade = false;
    std::uint32_t m_StartCount = 0;
    // The music to start once the playing one has faded out.
    std::optional<std::string> m_NextBgmId;
    bool m_NextBgmLoop = false;
    float m_NextBgmFadeIn = 0;
};
