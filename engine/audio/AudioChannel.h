#pragma once
// A sound source on a scene object: one clip, played on a channel of the world's audio
// device. The device channel is opened on the first play and closed with the component.
// Disabling the component or deactivating its object stops the sound; with playOnAwake it
// starts again whenever the component becomes active and enabled.
//
// File fields: "clip" (a resource path), "loop", "priority" (0 most important .. 256),
// "volume" (0..1), "pitch" (playback rate, 0.25..4), "mute", "playOnAwake".
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioDevice;

class AudioChannel : public Cloneable<AudioChannel> {
public:
    static constexpr int kLowestPriority = 256;
    static constexpr float kMinPitch = 0.25f, kMaxPitch = 4.f;

    AudioChannel() = default;
    // Copies the settings and the clip; the copy is silent until it is played.
    AudioChannel(const AudioChannel& other);
    ~AudioChannel() override;

    std::string_view typeName() const override { return "AudioChannel"; }
    void readJson(const nlohmann::json& fields) override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops what was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    // The resource path a file gave; the clip is loaded when the component is created.
    const std::string& clipPath() const { return clipPath_; }

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }  // takes effect at the next play
    int priority() const { return priority_; }
    void setPriority(int priority);            // clamped to 0..256
    float volume() const { return volume_; }
    void setVolume(float volume);              // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);                // clamped to 0.25..4; also what plays now
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start of the clip. Nothing without a clip; a warning while inactive or disabled.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The world's device with its clock brought to this frame, or null outside a world.
    AudioDevice* device() const;
    // The device, with this component's channel open on it.
    AudioDevice* channelDevice();
    float effectiveVolume() const { return mute_ ? 0.f : volume_; }
    void closeChannel();

    std::shared_ptr<const AudioClip> clip_;
    std::string clipPath_;
    bool loop_ = false;
    int priority_ = 128;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;

    bool paused_ = false;
    int channel_ = -1;
    const AudioDevice* channelOwner_ = nullptr;  // the device channel_ belongs to
};

}  // namespace eng
