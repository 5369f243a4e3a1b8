// The music parser on any tune text and player state, and the tune's playback on the virtual
// clock: a tune is refused (error 5, nothing sounds) or its notes have finite, non-negative
// lengths and sound in order, and playing it ends.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "console/text/music_macro.h"
#include "fuzz_check.h"
#include "fuzz_machine.h"

using namespace quill;

namespace {

// The tune of the current input and what the program saw playing it.
std::string tune;
std::vector<ErrorCode> raised;

void playCurrentTune(Console& c) {
    c.control().setErrorHandler([](ErrorCode code, Place) {
        raised.push_back(code);
        return ErrorAnswer::Next;
    });
    c.speaker().playTune("MF T120 L4 O4 MN");  // every input starts from the same player
    c.speaker().playTune(tune);
}

void checkTune(const Tune& parsed) {
    FUZZ_CHECK(parsed.state.tempo >= 32 && parsed.state.tempo <= 255);
    FUZZ_CHECK(parsed.state.length >= 1 && parsed.state.length <= 64);
    FUZZ_CHECK(parsed.state.octave >= 0 && parsed.state.octave <= 6);
    for (const MusicNote& note : parsed.notes) {
        FUZZ_CHECK(std::isfinite(note.sounding) && note.sounding >= 0);
        FUZZ_CHECK(std::isfinite(note.gap) && note.gap >= 0);
        FUZZ_CHECK(note.frequency == 0 || (note.frequency > 15 && note.frequency < 8000));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzMachine machine(playCurrentTune);
    FuzzedDataProvider input(data, size);
    MusicState state;
    state.tempo = input.ConsumeIntegralInRange(32, 255);
    state.length = input.ConsumeIntegralInRange(1, 64);
    state.octave = input.ConsumeIntegralInRange(0, 6);
    state.articulation = static_cast<Articulation>(input.ConsumeIntegralInRange(0, 2));
    state.foreground = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const auto parsed = parseTune(text, state);
    if (parsed) checkTune(*parsed);

    // Playback from the program's fixed start state.
    const auto played = parseTune(text, MusicState{});
    tune = text;
    raised.clear();
    machine.tones().take();
    // A background tune of the last input may still sound: this input's first tune waits for
    // it, so the clock moves by both.
    static double stillSounding = 0;
    double seconds = 1;
    if (played)
        for (const MusicNote& note : played->notes) seconds += note.seconds();
    // The queue takes 32 notes; each move of the clock lets the next 32 in.
    const int moves = 3 + (played ? static_cast<int>(played->notes.size() / 32) : 0);
    machine.serveOne(seconds + stillSounding, moves);
    stillSounding = played && !played->state.foreground ? seconds : 0;
    const std::vector<Tone> tones = machine.tones().take();
    if (!played) {
        FUZZ_CHECK(raised == std::vector<ErrorCode>{ErrorCode::IllegalFunctionCall});
        FUZZ_CHECK(tones.empty());
        return 0;
    }
    FUZZ_CHECK(raised.empty());
    double heard = 0;
    std::vector<double> pitches;
    for (const Tone& t : tones) {
        heard += t.seconds;
        if (t.frequency > 0) pitches.push_back(t.frequency);
    }
    std::vector<double> written;
    double total = 0;
    for (const MusicNote& note : played->notes) {
        total += note.seconds();
        if (note.frequency > 0 && note.sounding > 0) written.push_back(note.frequency);
    }
    FUZZ_CHECK(pitches == written);
    FUZZ_CHECK(std::fabs(heard - total) <= 1e-9 * (1 + total));
    return 0;
}
