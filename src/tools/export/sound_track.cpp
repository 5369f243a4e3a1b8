// The sound track: the speaker's tones as the window plays them. Each tone is queued on the
// window's square-wave synthesiser when the speaker is handed it, and the synthesiser plays
// what is queued one after the other, so the track sounds as the window does. The track ends
// soon after its last sound: the silence after it is the video's without a track to encode
// (players play on in silence), so a still show costs no more for being long.
#include <algorithm>
#include <cmath>

#include "frontend/sdl/square_wave.h"
#include "tools/export/show_export.h"

namespace quill::show_export {

namespace {

// Kept after the last sound (its ramp down ends 1 ms after it), and the shortest track (a
// track without any sound still holds a little silence).
constexpr double kAfterTheLastSound = 0.05;
constexpr double kShortestTrack = 0.1;

std::size_t sampleAt(double seconds, int rate) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * rate));
}

// When the last tone that can be heard has sounded, the synthesiser playing them one after the
// other: seconds from `origin` (0 when none can).
double lastSoundEnd(std::span<const TimedTone> tones, double origin, int rate) {
    double free = 0;
    double heard = 0;
    for (const TimedTone& t : tones) {
        const double start = std::max(free, t.at - origin);
        free = start + t.tone.seconds;
        if (t.tone.frequency > 0 && t.tone.frequency < rate / 2.0) heard = free;
    }
    return heard;
}

}  // namespace

std::vector<float> soundTrack(std::span<const TimedTone> tones, double origin, double end,
                              int rate) {
    const double length = std::min(
        end, std::max(lastSoundEnd(tones, origin, rate) + kAfterTheLastSound, kShortestTrack));
    std::vector<float> samples(sampleAt(length, rate), 0.0f);
    window::SquareWaveSynth synth(rate, window::kSpeakerVolume);
    std::size_t done = 0;
    const auto renderUntil = [&](std::size_t upTo) {
        upTo = std::min(upTo, samples.size());
        if (upTo <= done) return;
        synth.render(std::span<float>(samples).subspan(done, upTo - done));
        done = upTo;
    };
    for (const TimedTone& t : tones) {
        renderUntil(sampleAt(t.at - origin, rate));
        synth.queue(t.tone);
    }
    renderUntil(samples.size());
    return samples;
}

}  // namespace quill::show_export
