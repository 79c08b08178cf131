#pragma once
// The sound output: numbered channels, each playing one clip at a time with its own volume,
// under a master volume. Volumes are 0..1.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A new channel id (0 or more), or -1 when the device has none to give.
    virtual int openChannel() = 0;
    virtual void closeChannel(int channel) = 0;

    // Replaces whatever the channel was playing; starts at the clip's beginning.
    virtual void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // False once stopped, paused, or at the end of a clip that does not loop.
    virtual bool isPlaying(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;
    // Playback rate of what the channel plays (2: an octave up); a new play starts at 1.
    // A device that cannot change it ignores it.
    virtual void setPitch(int /*channel*/, float /*pitch*/) {}
    // Seconds into the clip.
    virtual double position(int channel) const = 0;

    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;

    // The frame clock has reached `seconds`. A device that plays in real time ignores it;
    // the headless one moves its play positions on by the frame time.
    virtual void advanceTo(double /*seconds*/) {}
};

}  // namespace eng
