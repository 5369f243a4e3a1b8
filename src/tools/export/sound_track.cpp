// The sound track: the speaker's tones as the window plays them. Each tone is queued on the
// window's square-wave synthesiser when the speaker is handed it, and the synthesiser plays
// what is queued one after the other, so the track sounds as the window does.
#include <cmath>

#include "frontend/sdl/square_wave.h"
#include "tools/export/show_export.h"

namespace quill::show_export {

namespace {

std::size_t sampleAt(double seconds, int rate) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * rate));
}

}  // namespace

std::vector<float> soundTrack(std::span<const TimedTone> tones, double origin, double end,
                              int rate) {
    std::vector<float> samples(sampleAt(end, rate), 0.0f);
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
