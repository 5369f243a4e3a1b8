// quill-export: plays a show on the headless machine with the virtual clock, drawing paced as
// in the window, and writes what a viewer would see as an animated GIF.
//
//   quill-export SHOW.SHW OUT.gif|OUT.webm [--fps N] [--answer TEXT] [--hold SECONDS]
//                [--max-seconds SECONDS]
//
// A video holds the show's music and beeps on its sound track.
//
// Exit status 0 when written, 2 for a bad command line, a show that cannot be read, or an
// output that cannot be written (nothing is left behind then).
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "frontend/headless/show_location.h"
#include "frontend/headless/tone_recorder.h"
#include "frontend/render/frame.h"

namespace quill::show_export {

inline constexpr int kExported = 0;
inline constexpr int kCannotExport = 2;

struct RecordingOptions {
    double fps = 10;          // pictures looked at per second of the show clock
    std::string answer;       // typed (with Enter) for every question
    double holdSeconds = 3;   // how long a question or a wait for a key stays before its answer
    double maxSeconds = 600;  // the recording stops when it is this long
};

// How a recording ended, and how long it was then. Times count from the show's first picture.
struct RecordingEnd {
    enum class Kind { ShowEnded, MaxSeconds, ProgramEnded } kind = Kind::ShowEnded;
    double seconds = 0;
    std::vector<TimedTone> tones;  // the speaker's, with clock readings from the first picture
};

// Receives every picture of the show that differs from the one before, with the time it
// appears at (the first at 0); `restart` drops what it received so far (that was not the show yet).
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual void picture(const render::Frame& picture, double at) = 0;
    virtual void restart() = 0;
};
using ProgressSink = std::function<void(double seconds)>;

// Plays the show in play-only mode until it is back in the editor (the key after "THE END" or
// after an error's message), the program ends, or the recording is maxSeconds long.
RecordingEnd recordShow(const ShowOnDrives& show, const RecordingOptions& options,
                        FrameSink& frames, const ProgressSink& progress = {});

// An animated GIF of pictures of one size, made with giflib: each picture stays until the next
// one's time; the last stays until the end given to finish. A picture is encoded when the next
// arrives (its time on screen is known then), so only the compressed file is kept in memory.
class GifBuilder final : public FrameSink {
  public:
    GifBuilder() = default;
    ~GifBuilder() override;
    GifBuilder(const GifBuilder&) = delete;
    GifBuilder& operator=(const GifBuilder&) = delete;

    // Raise std::runtime_error when giflib fails or a picture is not of the first one's size.
    void picture(const render::Frame& picture, double at) override;
    void restart() override;
    // The whole file; frames() still tells how many pictures it holds.
    std::vector<std::uint8_t> finish(double end);
    int frames() const { return frames_; }

  private:
    void start(int width, int height);
    void writePending(double until);
    void close();

    GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> bytes_;  // what giflib has written so far
    int frames_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pending_;  // the last picture's adapter colours, not written yet
    double pendingAt_ = 0;               // the clock reading it appeared at
};

// The speaker's tones (clock readings from `origin`) as the window's square waves would sound
// them, `end` seconds of mono samples at `rate`.
std::vector<float> soundTrack(std::span<const TimedTone> tones, double origin, double end,
                              int rate);

// A WebM video (VP8 pictures at a constant rate, Opus sound) made with FFmpeg's libraries:
// each picture is repeated in every video frame until the next one's time.
class WebmBuilder final : public FrameSink {
  public:
    explicit WebmBuilder(double fps);
    ~WebmBuilder() override;
    WebmBuilder(const WebmBuilder&) = delete;
    WebmBuilder& operator=(const WebmBuilder&) = delete;

    // Raise std::runtime_error when the libraries fail or a picture is not of the first one's
    // size.
    void picture(const render::Frame& picture, double at) override;
    void restart() override;
    // The whole file, with this sound track (mono samples at kSoundRate).
    std::vector<std::uint8_t> finish(double end, std::span<const float> sound);
    int frames() const { return pictures_; }

    static constexpr int kSoundRate = 48000;

  private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    double fps_;
    int pictures_ = 0;
};

// Runs the tool on its arguments (without the program name); progress goes to `err` when
// `progressBar` is set (standard error is a terminal).
int runShowExport(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  bool progressBar);

}  // namespace quill::show_export
