#include "console/text/music_macro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace quill {

namespace {

constexpr int kMinTempo = 32, kMaxTempo = 255;
constexpr int kMinLength = 1, kMaxLength = 64;
constexpr int kMaxOctave = 6;
constexpr int kMaxNoteNumber = 84;
constexpr double kWholeNoteBeats = 4 * 60.0;  // 240: a length-1 note is four beats
constexpr double kDotFactor = 1.5;
constexpr int kMaxDots = 16;  // further dots add nothing: the longest note stays finite
constexpr int kNoNumber = -1;
constexpr int kTooLarge = 100000;

// Semitones of the note letters A..G.
constexpr std::array<int, 7> kLetterSemitone{9, 11, 0, 2, 4, 5, 7};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The tune without blanks, in upper case, read one command at a time.
class Reader {
  public:
    explicit Reader(std::string_view text) {
        for (char c : text)
            if (c != ' ') text_.push_back(upper(c));
    }
    bool done() const { return at_ >= text_.size(); }
    char next() { return text_[at_++]; }
    bool take(char c) {
        if (done() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Digits, or kNoNumber when none follow; large values saturate.
    int number() {
        if (done() || text_[at_] < '0' || text_[at_] > '9') return kNoNumber;
        int value = 0;
        while (!done() && text_[at_] >= '0' && text_[at_] <= '9')
            value = std::min(kTooLarge, value * 10 + (text_[at_++] - '0'));
        return value;
    }
    int dots() {
        int n = 0;
        while (take('.')) ++n;
        return std::min(n, kMaxDots);
    }

  private:
    std::string text_;
    std::size_t at_ = 0;
};

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

class TuneBuilder {
  public:
    explicit TuneBuilder(const MusicState& state) : s_(state) {}

    double duration(int length, int dots) const {
        double seconds = kWholeNoteBeats / (s_.tempo * static_cast<double>(length));
        for (int i = 0; i < dots; ++i) seconds *= kDotFactor;
        return seconds;
    }
    void rest(int length, int dots) { notes_.push_back({0, duration(length, dots), 0}); }
    void note(int octave, int semitone, int length, int dots) {
        const double seconds = duration(length, dots);
        const double part = s_.articulation == Articulation::Normal     ? 7.0 / 8
                            : s_.articulation == Articulation::Staccato ? 3.0 / 4
                                                                        : 1.0;
        notes_.push_back({noteFrequency(octave, semitone), seconds * part, seconds * (1 - part)});
    }
    MusicState& state() { return s_; }
    Tune finish() { return Tune{std::move(notes_), s_}; }

  private:
    MusicState s_;
    std::vector<MusicNote> notes_;
};

// A..G with its accidental, length and dots.
bool letterNote(char letter, Reader& r, TuneBuilder& b) {
    int semitone = kLetterSemitone[static_cast<std::size_t>(letter - 'A')];
    if (r.take('#') || r.take('+')) {
        if (letter == 'B' || letter == 'E') return false;
        ++semitone;
    } else if (r.take('-')) {
        if (letter == 'C' || letter == 'F') return false;
        --semitone;
    }
    int length = r.number();
    if (length == kNoNumber || length == 0) length = b.state().length;
    if (!inRange(length, kMinLength, kMaxLength)) return false;
    b.note(b.state().octave, semitone, length, r.dots());
    return true;
}

bool numberedNote(Reader& r, TuneBuilder& b) {
    const int n = r.number();
    if (!inRange(n, 0, kMaxNoteNumber)) return false;
    const int dots = r.dots();
    if (n == 0) {
        b.rest(b.state().length, dots);
    } else {
        b.note((n - 1) / 12, (n - 1) % 12, b.state().length, dots);
    }
    return true;
}

bool mode(Reader& r, MusicState& s) {
    if (r.done()) return false;
    switch (r.next()) {
        case 'F':
            s.foreground = true;
            return true;
        case 'B':
            s.foreground = false;
            return true;
        case 'N':
            s.articulation = Articulation::Normal;
            return true;
        case 'L':
            s.articulation = Articulation::Legato;
            return true;
        case 'S':
            s.articulation = Articulation::Staccato;
            return true;
        default:
            return false;
    }
}

// A setting's number within its range, stored in `target`.
bool setting(Reader& r, int lo, int hi, int& target) {
    const int n = r.number();
    if (!inRange(n, lo, hi)) return false;
    target = n;
    return true;
}

bool command(char c, Reader& r, TuneBuilder& b) {
    MusicState& s = b.state();
    if (c >= 'A' && c <= 'G') return letterNote(c, r, b);
    switch (c) {
        case 'N':
            return numberedNote(r, b);
        case 'O':
            return setting(r, 0, kMaxOctave, s.octave);
        case 'L':
            return setting(r, kMinLength, kMaxLength, s.length);
        case 'T':
            return setting(r, kMinTempo, kMaxTempo, s.tempo);
        case 'M':
            return mode(r, s);
        case 'P': {
            int length = 0;
            if (!setting(r, kMinLength, kMaxLength, length)) return false;
            b.rest(length, r.dots());
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

double noteFrequency(int octave, int semitone) {
    const int index = 12 * octave + semitone - kTuningSemitoneIndex;
    return kTuningFrequency * std::pow(2.0, index / 12.0);
}

std::optional<Tune> parseTune(std::string_view text, const MusicState& state) {
    Reader r(text);
    TuneBuilder b(state);
    while (!r.done())
        if (!command(r.next(), r, b)) return std::nullopt;
    return b.finish();
}

}  // namespace quill
