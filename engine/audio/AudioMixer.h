#pragma once
// Our own software mixer: numbered voices play 16-bit clips of any rate, at any pitch, into
// interleaved stereo 16-bit blocks. Nothing in the output ever jumps: a volume change glides
// over a few milliseconds, a stop or a replaced clip fades out over as long, and the sum runs
// through a limiter whose ceiling no sample passes. It knows no platform: a sound card's
// callback, a browser's audio worklet or a test asks it for blocks. Not thread-safe by itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioMixer {
public:
    struct Settings {
        int sampleRate = 44100;
        float headroom = 0.8f;        // gain on the sum before the limiter
        float ceiling = 0.89f;        // the limiter's ceiling, -1 dBFS
        float rampSeconds = 0.006f;   // volume glides, stops and replaced clips fade this long
        float releaseSeconds = 0.12f; // the limiter lets go this slowly after a peak
    };

    AudioMixer() : AudioMixer(Settings{}) {}
    explicit AudioMixer(const Settings& settings);

    const Settings& settings() const { return settings_; }
    int sampleRate() const { return settings_.sampleRate; }

    // A new voice id (ids are not reused).
    int addVoice();
    void removeVoice(int voice);
    bool hasVoice(int voice) const;

    // Starts the clip from its beginning; what the voice played fades out beneath it.
    void play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch = 1);
    // Fades out; the voice reads as stopped at once.
    void stop(int voice);
    void pause(int voice);
    void resume(int voice);
    bool isPlaying(int voice) const;
    void setVolume(int voice, float volume);  // 0..1
    // Playback rate: 2 is an octave up (and twice as fast). Clamped to 0.25..4.
    void setPitch(int voice, float pitch);
    // Seconds into the clip.
    double position(int voice) const;
    void setMasterVolume(float volume);
    float masterVolume() const { return masterTarget_; }

    // Mixes the next `frames` frames into `out` (2 values per frame).
    void render(std::int16_t* out, std::size_t frames);

private:
    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        bool loop = false;
        float pitch = 1;
        float gain = 0;       // the gain being applied, gliding towards the target
        bool fading = false;  // fading out to silence, then it ends
        bool active() const { return clip != nullptr; }
    };
    struct Voice {
        int id = -1;
        Playback current;
        Playback tail;  // the clip it played before, fading out
        float volume = 1;
        bool paused = false;
    };
    Voice* find(int voice);
    const Voice* find(int voice) const;
    // Adds one playback into the float block; false once it has ended.
    bool mixInto(Playback& p, float target, float* mix, std::size_t frames);
    static void fadeOut(Voice& v);

    Settings settings_;
    std::vector<Voice> voices_;
    int nextId_ = 0;
    float master_ = 1, masterTarget_ = 1;
    float limiterGain_ = 1;
    float glidePerFrame_ = 1;     // the largest gain change of one frame
    float releasePerFrame_ = 0;   // the limiter's recovery per frame, as a fraction of the distance
    std::vector<float> mix_;
};

}  // namespace eng
