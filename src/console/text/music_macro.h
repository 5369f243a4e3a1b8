// The PC music macro language, in the part the console knows, turned into notes with exact
// durations. Pure: a tune text and the player's state in, notes and the new state out.
//
//   A..G [#|+|-] [length] [.]...   a note; # or + raises it a semitone, - lowers it (C-, F-, B#,
//                                  B+, E# and E+ are refused); length 1..64, 0 or none: L
//   N n [.]...                     note number 0..84: 0 a rest, n in octave (n-1) div 12,
//                                  semitone (n-1) mod 12, with the current length
//   O n      octave 0..6          L n   default length 1..64       T n   tempo 32..255
//   P n [.]...                     a rest of length 1..64
//   MF MB    foreground, background          MN ML MS   normal, legato, staccato
//
// A note of length n lasts 240 / (T * n) seconds, each dot multiplying it by 3/2 (dots after
// the sixteenth add nothing, so the longest note, L1 T32 with 16 dots, lasts about 82 minutes,
// and no note lasts forever). MN sounds
// 7/8 of it followed by 1/8 silence, MS 3/4 and 1/4, ML all of it; rests are never shortened.
// Blanks are skipped anywhere and lower case is accepted. Anything else, or a value out of
// range, makes the whole tune refused (the console raises IllegalFunctionCall, 5).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quill {

// Equal temperament tuned to A = 440 Hz; A of octave 2 (semitone 9) is the tuning note, so
// f = 440 * 2^((12 * octave + semitone - 33) / 12).
inline constexpr double kTuningFrequency = 440.0;
inline constexpr int kTuningSemitoneIndex = 12 * 2 + 9;

enum class Articulation : std::uint8_t { Normal, Legato, Staccato };

struct MusicState {
    int tempo = 120;  // quarter notes a minute
    int length = 4;   // default note length: 4 a quarter note
    int octave = 4;
    Articulation articulation = Articulation::Normal;
    bool foreground = true;  // MF: the program waits until the tune has sounded
    friend bool operator==(const MusicState&, const MusicState&) = default;
};

// One entry of the music queue: `sounding` seconds of the frequency (0 for a rest), then
// `gap` seconds of silence.
struct MusicNote {
    double frequency = 0;
    double sounding = 0;
    double gap = 0;
    double seconds() const { return sounding + gap; }
};

struct Tune {
    std::vector<MusicNote> notes;
    MusicState state;  // the player's state after the tune
};

// The frequency of a semitone (0 for C .. 11 for B) of an octave.
double noteFrequency(int octave, int semitone);

// The tune's notes, starting from `state`; nullopt when the text is refused.
std::optional<Tune> parseTune(std::string_view text, const MusicState& state);

}  // namespace quill
