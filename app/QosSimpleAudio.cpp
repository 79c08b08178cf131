/*
 * Plays music and effects through channels that hold a clip only while they are in use, so a
 * channel without a clip counts as free. An effect request fills a channel and marks it pending;
 * onUpdate then sets volumes and frees finished channels, and onLateUpdate starts what is pending.
 * Music starts at once, or waits in m_NextBgmId until stepBgmFade has brought the old track down
 * to level 0. The master fade and the music fade run independently and are multiplied for the
 * music, while effects follow the master volume alone. onCreate has to run first, since it makes
 * the channels.
 */
#include "app/QosSimpleAudio.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Log.h"
#include "game/data/GD_Audio.h"

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// Puts the channel back in the free state: dropping the clip makes HasClip false, and clearing
// m_isFirst cancels a pending start. It does not stop playback, so callers stop a sounding channel
// first. m_StartNo is left alone because the next request overwrites it.
void QosSimpleAudio::AudioInfo::Init() {
    if (eng::AudioChannel* source = m_AudioSource.get()) {
        source->setClip(nullptr);
        source->setLoop(false);
        source->setPriority(eng::AudioChannel::kLowestPriority);
        source->setPitch(1);
    }
    m_isFirst = false;
    m_Pitch = 1;
}

bool QosSimpleAudio::AudioInfo::HasClip() const { return m_AudioSource && m_AudioSource->clip() != nullptr; }

// Carries over only the master volume and its fade. m_ChannelsMade keeps its default of false, so
// makeChannels does its work for the copy instead of returning early.
QosSimpleAudio::QosSimpleAudio(const QosSimpleAudio& other)
    : Cloneable(other),
      m_MasterVolume(other.m_MasterVolume),
      m_TargetVolume(other.m_TargetVolume),
      m_Timer(other.m_Timer),
      m_TargetTimer(other.m_TargetTimer),
      m_State(other.m_State) {}

void QosSimpleAudio::onCreate() { makeChannels(); }

void QosSimpleAudio::makeChannels() {
    if (m_ChannelsMade) return;
    m_ChannelsMade = true;
    auto setUp = [](eng::AudioChannel* channel) {
        channel->setPlayOnAwake(false);
        return channel;
    };
    // Looked up before the effect channels are added, so that none of them can be taken for the
    // music channel.
    eng::AudioChannel* music = object().getComponent<eng::AudioChannel>();
    m_BgmInfo.m_AudioSource = setUp(music ? music : object().addComponent<eng::AudioChannel>());
    for (AudioInfo& info : m_SeInfo) info.m_AudioSource = setUp(object().addComponent<eng::AudioChannel>());
    m_BgmInfo.Init();
    for (AudioInfo& info : m_SeInfo) info.Init();
}

// --- master fade ---

void QosSimpleAudio::SetFadeIn(float _time) {
    m_TargetVolume = 1;
    // m_Timer is the finished share of the fade, from 0 to 1; the length itself is in
    // m_TargetTimer.
    m_Timer = 0;
    m_TargetTimer = _time;
    m_State = State::FadeIn;
}

void QosSimpleAudio::SetFadeOut(float _time) {
    m_TargetVolume = 0;
    m_Timer = 0;
    m_TargetTimer = _time;
    m_State = State::FadeOut;
}

void QosSimpleAudio::onUpdate() {
    if (m_State != State::Idle) {
        // With a length of 2 and frames of 0.5, p runs 0.25, 0.5, 0.75, 1, and a fade-out gives
        // volumes 0.75, 0.5, 0.25, 0. A length of 0 ends the fade in one update and avoids the
        // division.
        const float p = m_TargetTimer == 0 ? 1.f : std::min(m_Timer + deltaTime() / m_TargetTimer, 1.f);
        m_Timer = p;
        // The starting point is fixed, 0 for a fade-in and 1 for a fade-out, whatever the volume
        // was when the fade was asked for.
        if (m_State == State::FadeIn)
            m_MasterVolume = 0 + (m_TargetVolume - 0) * p;
        else
            m_MasterVolume = 1 + (m_TargetVolume - 1) * p;
        // The exact comparison works because p is clamped to exactly 1, which yields exactly 1 or
        // 0.
        if (m_MasterVolume == m_TargetVolume) m_State = State::Idle;
    }

    // Comes before the volume is set, so the channel gets this frame's level and not the last
    // one's.
    stepBgmFade();
    if (m_BgmInfo.HasClip()) {
        if (m_BgmInfo.m_AudioSource->isPlaying())
            m_BgmInfo.m_AudioSource->setVolume(m_MasterVolume * m_BgmLevel);
        else
            m_BgmInfo.Init();  // the music has ended: let the clip go
    }
    for (AudioInfo& info : m_SeInfo) {
        if (!info.HasClip()) continue;
        // A pending effect holds a clip but is not playing yet. The m_isFirst test keeps it from
        // being cleared as finished before onLateUpdate can start it.
        if (info.m_AudioSource->isPlaying())
            info.m_AudioSource->setVolume(m_MasterVolume);
        else if (!info.m_isFirst)
            info.Init();
    }
}

void QosSimpleAudio::onLateUpdate() {
    for (AudioInfo& info : m_SeInfo) {
        if (!info.m_isFirst) continue;
        // Cleared before the clip check, so a request without a clip does not stay pending.
        info.m_isFirst = false;
        if (!info.HasClip()) continue;
        // onUpdate sets the volume only on playing channels, so a new start has to get it here.
        info.m_AudioSource->setVolume(m_MasterVolume);
        info.m_AudioSource->setPitch(info.m_Pitch);
        info.m_AudioSource->play();
    }
}

void QosSimpleAudio::SetInit() {
    if (m_BgmInfo.HasClip() && m_BgmInfo.m_AudioSource->isPlaying()) {
        m_BgmInfo.m_AudioSource->stop();
        m_BgmInfo.Init();
    }
    for (AudioInfo& info : m_SeInfo) {
        if (info.m_AudioSource && info.m_AudioSource->isPlaying()) {
            info.m_AudioSource->stop();
            info.Init();
        }
    }
    // A running master fade recomputes the volume in the next onUpdate, so this value lasts only
    // when no fade is active.
    m_MasterVolume = 1;
    m_BgmLevel = m_BgmLevelTarget = 1;
    m_BgmLevelSpeed = 0;
    m_NextBgmId.reset();
}

// --- music ---

void QosSimpleAudio::playBgm(const std::string& key, const Game::AudioData* data, bool isLoop) {
    eng::log::info("PlayBGM " + key + "\u3000Loop " + trueFalse(isLoop));
    eng::AudioChannel* source = m_BgmInfo.m_AudioSource.get();
    if (!source) return;
    source->setClip(data ? data->m_Clip : nullptr);
    source->setPriority(data ? data->m_Prio : eng::AudioChannel::kLowestPriority);
    source->setLoop(isLoop);
    // The music level can be left out because it goes back to 1 below, where any music fade and
    // waiting track are dropped too.
    source->setVolume(m_MasterVolume);
    if (source->clip()) source->play();
    m_BgmLevel = m_BgmLevelTarget = 1;
    m_BgmLevelSpeed = 0;
    m_NextBgmId.reset();
}

void QosSimpleAudio::PlayBgmId(std::string_view _id, bool _isLoop) {
    playBgm(std::string(_id), Game::GD_Audio::GetData(_id), _isLoop);
}

void QosSimpleAudio::PlayBgm(std::string_view _name, bool _isLoop) {
    playBgm(std::string(_name), Game::GD_Audio::GetDataName(_name), _isLoop);
}

void QosSimpleAudio::StopBgm() {
    if (m_BgmInfo.m_AudioSource) m_BgmInfo.m_AudioSource->stop();
    m_BgmInfo.Init();
    m_BgmLevel = m_BgmLevelTarget = 1;
    m_BgmLevelSpeed = 0;
    m_NextBgmId.reset();
}

// --- music fades ---

void QosSimpleAudio::startBgm(const Game::AudioData* data, bool isLoop, float fadeIn) {
    eng::AudioChannel* source = m_BgmInfo.m_AudioSource.get();
    if (!source) return;
    source->setClip(data ? data->m_Clip : nullptr);
    source->setPriority(data ? data->m_Prio : eng::AudioChannel::kLowestPriority);
    source->setLoop(isLoop);
    // A fadeIn of 2 gives a speed of 0.5 per second, so the level is 0.25 after half a second.
    // Without a fade-in the speed is 0, which makes stepBgmFade return at once.
    m_BgmLevel = fadeIn > 0 ? 0.f : 1.f;
    m_BgmLevelTarget = 1;
    m_BgmLevelSpeed = fadeIn > 0 ? 1.f / fadeIn : 0.f;
    source->setVolume(m_MasterVolume * m_BgmLevel);
    if (source->clip()) source->play();
}

void QosSimpleAudio::FadeToBgmId(std::string_view _id, bool _isLoop, float _fadeOut, float _fadeIn) {
    const Game::AudioData* data = Game::GD_Audio::GetData(_id);
    eng::AudioChannel* source = m_BgmInfo.m_AudioSource.get();
    if (!source) return;
    const bool sounding = m_BgmInfo.HasClip() && source->isPlaying();
    if (sounding && data && source->clip() == data->m_Clip) {
        // Already this music: it goes on (and comes back up if it was fading out).
        m_NextBgmId.reset();
        m_BgmLevelTarget = 1;
        // From level 0.4 with a _fadeIn of 2, the rise takes 1.2 seconds, since the speed is for
        // the full range. With no fade-in the speed is 0 and the next line jumps to full level.
        if (m_BgmLevel < 1) m_BgmLevelSpeed = _fadeIn > 0 ? 1.f / _fadeIn : 0.f;
        if (m_BgmLevelSpeed == 0) m_BgmLevel = 1;
        return;
    }
    eng::log::info("PlayBGM " + std::string(_id) + "\u3000Loop " + trueFalse(_isLoop));
    // At level 0 there is nothing left to hear, so the new track starts directly instead of
    // waiting for a fade.
    if (sounding && _fadeOut > 0 && m_BgmLevel > 0) {
        m_NextBgmId = std::string(_id);
        m_NextBgmLoop = _isLoop;
        m_NextBgmFadeIn = _fadeIn;
        m_BgmLevelTarget = 0;
        // Keeps the faster speed: during a fade at 0.5 per second, a request for 4 seconds (0.25)
        // does not slow it down.
        m_BgmLevelSpeed = std::max(m_BgmLevelSpeed, 1.f / _fadeOut);
        return;
    }
    m_NextBgmId.reset();
    startBgm(data, _isLoop, _fadeIn);
}

void QosSimpleAudio::FadeOutBgm(float _time) {
    m_NextBgmId.reset();
    // With no clip there is nothing to fade, and a zero length would divide by zero, so both cases
    // stop directly.
    if (!m_BgmInfo.HasClip() || _time <= 0) {
        StopBgm();
        return;
    }
    m_BgmLevelTarget = 0;
    m_BgmLevelSpeed = std::max(m_BgmLevelSpeed, 1.f / _time);
}

void QosSimpleAudio::stepBgmFade() {
    if (m_BgmLevelSpeed <= 0) return;
    const float step = deltaTime() * m_BgmLevelSpeed;
    m_BgmLevel = m_BgmLevel < m_BgmLevelTarget ? std::min(m_BgmLevelTarget, m_BgmLevel + step)
                                               : std::max(m_BgmLevelTarget, m_BgmLevel - step);
    // The clamping above lands exactly on the target, so this comparison does become equal. If the
    // track ends by itself during a fade-out, the level still steps down to 0 and the waiting
    // track starts then.
    if (m_BgmLevel != m_BgmLevelTarget) return;
    m_BgmLevelSpeed = 0;
    if (m_BgmLevelTarget > 0) return;
    // Faded out: stop, and start what waits.
    std::optional<std::string> next = std::move(m_NextBgmId);
    // StopBgm resets m_NextBgmId, which is why the id is moved out beforehand. The loop flag and
    // fade-in time survive it and are used below.
    StopBgm();
    if (next) startBgm(Game::GD_Audio::GetData(*next), m_NextBgmLoop, m_NextBgmFadeIn);
}

// --- effects ---

int QosSimpleAudio::GetFreeSeAudioSourceIdx(const std::shared_ptr<const eng::AudioClip>& _clip, int _prio,
                                            bool _isLoop) {
    if (_clip)
        for (const AudioInfo& info : m_SeInfo)
            if (info.m_isFirst && info.m_AudioSource && info.m_AudioSource->clip() == _clip &&
                info.m_AudioSource->loop() == _isLoop)
                return -2;
    // Despite its name, this method frees the channel it returns. The copy limit is checked before
    // the search for a free channel, so a third copy replaces the oldest even when others are
    // idle.
    if (const int oldest = _isLoop ? -1 : oldestCopyIdx(_clip); oldest >= 0) {
        AudioInfo& copy = m_SeInfo[std::size_t(oldest)];
        copy.m_AudioSource->stop();
        copy.Init();
        return oldest;
    }
    int highest = -1, highestIdx = -1;
    for (int i = 0; i < SeInfoMax; ++i) {
        const AudioInfo& info = m_SeInfo[std::size_t(i)];
        if (!info.HasClip()) return i;
        const int prio = info.m_AudioSource->priority();
        if (prio > highest) {
            highest = prio;
            highestIdx = i;
        }
    }
    // Only a strictly smaller number displaces a sound. If the highest priority value is 200, on
    // channels 3 and 7, a request with 100 takes channel 3, the first found, and one with 200 gets
    // -1. A pending start can be displaced as well.
    if (_prio == eng::AudioChannel::kLowestPriority || _prio >= highest || highestIdx < 0) return -1;
    AudioInfo& replaced = m_SeInfo[std::size_t(highestIdx)];
    replaced.m_AudioSource->stop();
    replaced.Init();
    return highestIdx;
}

int QosSimpleAudio::oldestCopyIdx(const std::shared_ptr<const eng::AudioClip>& clip) const {
    if (!clip) return -1;
    int copies = 0, oldest = -1;
    for (int i = 0; i < SeInfoMax; ++i) {
        const AudioInfo& info = m_SeInfo[std::size_t(i)];
        if (!info.m_AudioSource || info.m_AudioSource->clip() != clip) continue;
        // Looping copies do not count, nor do finished ones that still hold their clip until the
        // next onUpdate.
        if (info.m_AudioSource->loop() || !(info.m_isFirst || info.m_AudioSource->isPlaying())) continue;
        ++copies;
        if (oldest < 0 || info.m_StartNo < m_SeInfo[std::size_t(oldest)].m_StartNo) oldest = i;
    }
    return copies >= SeCopyMax ? oldest : -1;
}

int QosSimpleAudio::GetSeAudioSourceIdx(const std::shared_ptr<const eng::AudioClip>& _clip, bool _isLoop) const {
    if (!_clip) return -1;
    for (int i = 0; i < SeInfoMax; ++i) {
        const AudioInfo& info = m_SeInfo[std::size_t(i)];
        if (info.m_AudioSource && info.m_AudioSource->clip() == _clip && info.m_AudioSource->loop() == _isLoop)
            return i;
    }
    return -1;
}

void QosSimpleAudio::SetSeAudioAndPlay(const Game::AudioData* _audioData, bool _isLoop, float _pitch) {
    if (!_audioData) return;
    const int idx = GetFreeSeAudioSourceIdx(_audioData->m_Clip, _audioData->m_Prio, _isLoop);
    if (idx >= 0) {
        AudioInfo& info = m_SeInfo[std::size_t(idx)];
        info.m_AudioSource->setClip(_audioData->m_Clip);
        info.m_AudioSource->setPriority(_audioData->m_Prio);
        info.m_AudioSource->setLoop(_isLoop);
        // Playback waits for onLateUpdate, so a second request for the same clip and loop flag
        // before then finds this mark and gets -2. It is dropped without a log line, and the first
        // request's pitch stands.
        info.m_isFirst = true;
        info.m_Pitch = _pitch;
        info.m_StartNo = ++m_StartCount;
    } else if (idx == -1) {
        const std::string clipName = _audioData->m_Clip ? _audioData->m_Clip->name : std::string();
        eng::log::info("<color=red>SE AUDIO RESOURCE RANGE OVER  " + clipName + "   Loop " + trueFalse(_isLoop) +
                       "</color>");
    }
}

void QosSimpleAudio::PlaySeId(std::string_view _id, bool _isLoop, float _pitch) {
    SetSeAudioAndPlay(Game::GD_Audio::GetData(_id), _isLoop, _pitch);
}

void QosSimpleAudio::PlaySe(std::string_view _name, bool _isLoop, float _pitch) {
    SetSeAudioAndPlay(Game::GD_Audio::GetDataName(_name), _isLoop, _pitch);
}

// Stops one channel per call, the lowest-numbered match, so two sounding copies take two calls. A
// pending start matches too and is cancelled by Init.
void QosSimpleAudio::stopSe(const std::shared_ptr<const eng::AudioClip>& clip, bool isLoop, const std::string& notFound) {
    const int idx = GetSeAudioSourceIdx(clip, isLoop);
    if (idx < 0) {
        eng::log::info(notFound);
        return;
    }
    AudioInfo& info = m_SeInfo[std::size_t(idx)];
    info.m_AudioSource->stop();
    info.Init();
}

void QosSimpleAudio::StopSeId(std::string_view _id, bool _isLoop) {
    stopSe(Game::GD_Audio::GetAudioClip(_id), _isLoop,
           "<color=yellow>SE NOT FOUND IN AUDIO RESOURCE   ID:" + std::string(_id) + "</color>");
}

void QosSimpleAudio::StopSe(std::string_view _name, bool _isLoop) {
    stopSe(Game::GD_Audio::GetAudioClipName(_name), _isLoop,
           "<color=yellow>SE NOT FOUND IN AUDIO RESOURCE   NAME:" + std::string(_name) + "</color>");
}
