/*
 * Mixes numbered voices of 16-bit clips into stereo blocks. The control calls only edit a voice's
 * state; the sound is made in render, which adds each voice's tail and current playback to a float
 * buffer through mixInto, then applies master volume, headroom and the limiter. A play or stop
 * moves the running playback to the tail, which fades while the voice is already free for its next
 * clip. Calls on an unknown voice change nothing. Gains and positions carry over between blocks,
 * so calls must not overlap.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioMixer::AudioMixer(const Settings& settings) : settings_(settings) {
    settings_.sampleRate = std::max(settings_.sampleRate, 1000);
    const float rate = float(settings_.sampleRate);
    // The step is a full 0 to 1 glide spread over the ramp: 0.006 s at 44100 Hz is about 265
    // frames, so roughly 0.0038 per frame. With no ramp, a step of 1 reaches any target in one
    // frame.
    glidePerFrame_ = settings_.rampSeconds > 0 ? 1.f / (settings_.rampSeconds * rate) : 1.f;
    releasePerFrame_ = settings_.releaseSeconds > 0 ? 1.f - std::exp(-1.f / (settings_.releaseSeconds * rate)) : 1.f;
}

int AudioMixer::addVoice() {
    Voice v;
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::removeVoice(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::hasVoice(int voice) const { return find(voice) != nullptr; }

// The pointer leads into the vector, so it holds only until the next addVoice or removeVoice.
AudioMixer::Voice* AudioMixer::find(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioMixer::Voice* AudioMixer::find(int voice) const { return const_cast<AudioMixer*>(this)->find(voice); }

void AudioMixer::fadeOut(Voice& v) {
    if (!v.current.active()) return;
    if (v.paused) {
        // A paused sound is already silent.
        v.current = {};
        return;
    }
    // The move takes gain and position along, so the fade goes on from the level and place the
    // sound had reached.
    v.tail = std::move(v.current);
    v.tail.fading = true;
    v.current = {};
}

void AudioMixer::play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch) {
    Voice* v = find(voice);
    if (!v) return;
    // Must come before paused is cleared, because fadeOut drops a paused playback instead of
    // fading it.
    fadeOut(*v);
    v->paused = false;
    v->volume = std::clamp(volume, 0.f, 1.f);
    // mixInto indexes samples without further checks, so a clip whose samples are missing or too
    // few is refused here. The voice has been stopped by then and stays idle.
    if (!clip || clip->frameCount == 0 || clip->sampleRate <= 0 || clip->channels < 1 ||
        clip->samples.size() < clip->frameCount * std::size_t(clip->channels))
        return;
    v->current.clip = std::move(clip);
    v->current.loop = loop;
    v->current.pitch = std::clamp(pitch, 0.25f, 4.f);
    // Even a clip that starts loud glides in over the ramp (gain from 0).
    v->current.gain = 0;
}

void AudioMixer::stop(int voice) {
    if (Voice* v = find(voice)) {
        fadeOut(*v);
        v->paused = false;
    }
}

void AudioMixer::pause(int voice) {
    if (Voice* v = find(voice); v && v->current.active()) v->paused = true;
}

void AudioMixer::resume(int voice) {
    if (Voice* v = find(voice)) v->paused = false;
}

bool AudioMixer::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && v->current.active() && !v->paused;
}

void AudioMixer::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::setPitch(int voice, float pitch) {
    if (Voice* v = find(voice)) v->current.pitch = std::clamp(pitch, 0.25f, 4.f);
}

double AudioMixer::position(int voice) const {
    const Voice* v = find(voice);
    if (!v || !v->current.active()) return 0;
    return v->current.position / v->current.clip->sampleRate;
}

void AudioMixer::setMasterVolume(float volume) { masterTarget_ = std::clamp(volume, 0.f, 1.f); }

bool AudioMixer::mixInto(Playback& p, float target, float* mix, std::size_t frames) {
    const AudioClip& clip = *p.clip;
    const std::size_t count = clip.frameCount;
    const int channels = clip.channels;
    // Clip frames per output frame: a 22050 Hz clip mixed at 44100 Hz moves 0.5, or 1 at pitch 2.
    const double step = double(clip.sampleRate) / settings_.sampleRate * p.pitch;
    const std::int16_t* s = clip.samples.data();
    const float goal = p.fading ? 0.f : target;
    // Sample `i` of channel `c`; past the end it is the start again (loop) or silence.
    auto at = [&](std::size_t i, int c) -> float {
        if (i >= count) {
            if (!p.loop) return 0.f;
            i -= count;
        }
        // The min sends a mono clip's only channel to both sides.
        return float(s[i * std::size_t(channels) + std::size_t(std::min(c, channels - 1))]);
    };
    for (std::size_t f = 0; f < frames; ++f) {
        if (p.gain < goal)
            p.gain = std::min(goal, p.gain + glidePerFrame_);
        else if (p.gain > goal)
            p.gain = std::max(goal, p.gain - glidePerFrame_);
        // Only a fading playback ends at zero gain; one merely set to volume 0 keeps moving and
        // can be turned up again.
        if (p.fading && p.gain <= 0.f) return false;
        const std::size_t i = std::size_t(p.position);
        const float frac = float(p.position - double(i));
        const float k = p.gain * (1.f / 32768.f);
        for (int c = 0; c < 2; ++c) {
            const float a = at(i, c), b = at(i + 1, c);
            // Linear interpolation between neighbouring frames: position 10.25 takes three
            // quarters of frame 10 and one quarter of frame 11.
            mix[2 * f + std::size_t(c)] += (a + (b - a) * frac) * k;
        }
        p.position += step;
        if (p.position >= double(count)) {
            if (!p.loop) return false;
            // fmod rather than one subtraction, since a step can be longer than a very short clip.
            p.position = std::fmod(p.position, double(count));
        }
    }
    return true;
}

void AudioMixer::render(std::int16_t* out, std::size_t frames) {
    mix_.assign(frames * 2, 0.f);
    for (Voice& v : voices_) {
        if (v.tail.active() && !mixInto(v.tail, 0.f, mix_.data(), frames)) v.tail = {};
        // A paused voice is skipped whole, so its position and gain stand still, while its tail
        // above still fades out.
        if (v.current.active() && !v.paused && !mixInto(v.current, v.volume, mix_.data(), frames))
            v.current = {};
    }
    const float ceiling = settings_.ceiling;
    for (std::size_t f = 0; f < frames; ++f) {
        if (master_ < masterTarget_)
            master_ = std::min(masterTarget_, master_ + glidePerFrame_);
        else if (master_ > masterTarget_)
            master_ = std::max(masterTarget_, master_ - glidePerFrame_);
        const float k = master_ * settings_.headroom;
        float l = mix_[2 * f] * k, r = mix_[2 * f + 1] * k;
        // Instant attack: the gain drops as far as this frame needs, so nothing passes.
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // With a ceiling of 0.89, a peak of 1.78 pulls the gain to 0.5. Left and right share it,
        // which keeps the stereo balance.
        if (peak * limiterGain_ > ceiling) limiterGain_ = ceiling / peak;
        l *= limiterGain_;
        r *= limiterGain_;
        // Recovery follows the output of the frame, closing a fixed fraction of the distance to 1,
        // so it slows as it nears full gain.
        limiterGain_ += (1.f - limiterGain_) * releasePerFrame_;
        out[2 * f] = std::int16_t(std::lround(std::clamp(l, -ceiling, ceiling) * 32767.f));
        out[2 * f + 1] = std::int16_t(std::lround(std::clamp(r, -ceiling, ceiling) * 32767.f));
    }
}

}  // namespace eng
