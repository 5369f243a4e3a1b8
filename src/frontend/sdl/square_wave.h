// The speaker's sound: the tones of the console, one after the other, as band-limited square
// waves (PolyBLEP: each jump of the wave is smoothed over about two samples, so high harmonics
// do not fold back as whistles). Fractions of a sample carry over from tone to tone, so a run
// of tones lasts its total length rounded to the nearest sample. The level ramps over about a
// millisecond at each start and stop, so tones begin and end without clicks. Free of SDL; not
// thread-safe (the audio device guards it).
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <span>

#include "console/console_host.h"

namespace quill::window {

inline constexpr float kSpeakerVolume = 0.2f;  // of full scale: a moderate level for squares
inline constexpr double kRampSeconds = 0.001;

// PolyBLEP correction near a jump of the wave at phase 0; `t` the phase (0..1), `dt` the phase
// step of one sample (below 0.5).
constexpr double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A band-limited square wave of amplitude 1 at phase `t`: +1 in the first half, -1 after.
constexpr double bandLimitedSquare(double t, double dt) {
    const double half = t + 0.5 < 1 ? t + 0.5 : t - 0.5;
    return (t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(half, dt);
}

class SquareWaveSynth {
  public:
    SquareWaveSynth(int sampleRate, float volume)
        : rate_(sampleRate),
          volume_(volume),
          rampStep_(volume / static_cast<float>(std::max(1.0, kRampSeconds * sampleRate))) {}

    // Plays after every tone queued before. Frequency 0 is a rest; a frequency at or above
    // half the sample rate cannot be played and sounds as a rest of its length.
    void queue(const Tone& tone) { tones_.push_back(tone); }

    // Drops every tone that has not sounded yet, and the rest of the one sounding.
    void clear() {
        tones_.clear();
        samplesLeft_ = 0;
        frequency_ = 0;
    }

    // True while a tone is queued or sounding.
    bool busy() const { return !tones_.empty() || samplesLeft_ >= 0.5; }

    // The next samples, in -volume..volume. Silence with nothing queued is filled at once (the
    // sound thread wakes some 50 times a second for it).
    void render(std::span<float> out) {
        if (tones_.empty() && samplesLeft_ < 0.5 && gain_ <= 0) {
            std::fill(out.begin(), out.end(), 0.0f);
            samplesLeft_ = 0;
            frequency_ = 0;
            return;
        }
        for (float& sample : out) sample = next();
    }

  private:
    float next() {
        while (samplesLeft_ < 0.5 && !tones_.empty()) {
            start(tones_.front());
            tones_.pop_front();
        }
        if (samplesLeft_ < 0.5) {
            samplesLeft_ = 0;  // nothing queued: silence, no fraction kept for later tones
            frequency_ = 0;
        } else {
            samplesLeft_ -= 1;
        }
        const bool audible = frequency_ > 0;
        const float target = audible ? volume_ : 0.0f;
        gain_ = gain_ < target ? std::min(target, gain_ + rampStep_)
                               : std::max(target, gain_ - rampStep_);
        if (audible) oscillatorStep_ = frequency_ / rate_;
        if (gain_ <= 0) return 0.0f;  // a rest keeps the last pitch while it fades out
        const double value = bandLimitedSquare(phase_, oscillatorStep_);
        phase_ += oscillatorStep_;
        if (phase_ >= 1) phase_ -= 1;
        return gain_ * static_cast<float>(value);
    }

    void start(const Tone& tone) {
        samplesLeft_ += std::max(0.0, tone.seconds) * rate_;
        frequency_ = tone.frequency > 0 && tone.frequency < rate_ / 2.0 ? tone.frequency : 0;
    }

    double rate_;
    float volume_;
    float rampStep_;
    std::deque<Tone> tones_;
    double samplesLeft_ = 0;  // of the tone sounding; a tone ends below half a sample
    double frequency_ = 0;    // of the tone sounding, 0 for a rest
    double oscillatorStep_ = 0;
    double phase_ = 0;
    float gain_ = 0;
};

}  // namespace quill::window
