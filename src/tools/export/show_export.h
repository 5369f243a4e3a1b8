// quill-export: plays a show on the headless machine with the virtual clock, drawing paced as
// in the window, and writes what a viewer would see as an animated GIF or a video with the
// show's sound.
//
//   quill-export SHOW OUT.gif|OUT.webm|OUT.mp4 [--fps N] [--answer TEXT] [--hold SECONDS]
//                [--max-seconds SECONDS] [--height N | --native]
//
// Exit status 0 when written; 1 when written but the show stopped at an event the player
// could not play (the message says where and why); 2 for a bad command line, a show that
// cannot be read, or an output that cannot be written (nothing is left behind then).
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "frontend/headless/show_location.h"
#include "frontend/headless/tone_recorder.h"
#include "frontend/render/frame.h"
#include "frontend/render/png_io.h"
#include "show/player/show_player.h"

namespace quill::show_export {

inline constexpr int kExported = 0;
inline constexpr int kShowStopped = 1;
inline constexpr int kCannotExport = 2;

struct RecordingOptions {
    double fps = 10;          // pictures looked at per second of the show clock
    std::string answer;       // typed (with Enter) for every question
    double holdSeconds = 3;   // how long a question or a wait for a key stays before its answer
    double maxSeconds = 600;  // the recording stops when it is this long
};

// How a recording ended, and how long it was then. Times count from the show's first picture.
struct RecordingEnd {
    enum class Kind {
        ShowEnded,     // "THE END" and its key
        Stopped,       // an event the player could not play, its message and a key
        MaxSeconds,    // cut at maxSeconds
        ProgramEnded,  // the program itself ended (its fatal error report)
    } kind = Kind::ShowEnded;
    double seconds = 0;
    std::vector<TimedTone> tones;  // the speaker's, with clock readings from the first picture
    std::optional<RunStop> stop;   // where and why the run stopped (Stopped)
};

// Receives every picture of the show that differs from the one before, with the time it
// appears at (the first at 0); `restart` drops what it received so far (that was not the show
// yet).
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

// The pictures as written: their size, and the shape of their pixels (a field of the file's
// header, which most players and browsers ignore).
struct PictureShape {
    int width = 0;
    int height = 0;
    render::PixelAspect pixel{1, 1};
    friend bool operator==(const PictureShape&, const PictureShape&) = default;
};

inline constexpr int kDefaultHeight = 480;

// The shape of a screen of `screenWidth` x `screenHeight` pixels shown at 4:3: square pixels,
// `height` rows and the width that makes 4:3 (rounded to even, as video wants); or, `native`,
// the screen's own pixels with their shape in the header.
PictureShape exportShape(int screenWidth, int screenHeight, int height, bool native);

// For each of `to` lines (rows or columns) the one of `from` it shows: every line repeated
// `to / from` times or once more, spread evenly, never mixed with its neighbour.
std::vector<int> repeatedLines(int from, int to);

// An animated GIF of pictures of one size, made with giflib, in the shape given: each picture
// stays until the next one's time; the last stays until the end given to finish. A picture is
// encoded when the next arrives (its time on screen is known then), so only the compressed
// file is kept in memory. Times are in whole hundredths of a second from the start, so they do
// not drift, and no picture is shorter than kShortestGifDelay: browsers slow such pictures
// down, so a picture that would stand shorter gives way to the one after it.
class GifBuilder final : public FrameSink {
  public:
    explicit GifBuilder(PictureShape shape);
    ~GifBuilder() override;
    GifBuilder(const GifBuilder&) = delete;
    GifBuilder& operator=(const GifBuilder&) = delete;

    // Raise std::runtime_error when giflib fails or a picture is not of the first one's size.
    void picture(const render::Frame& picture, double at) override;
    void restart() override;
    // The whole file; frames() still tells how many pictures it holds.
    std::vector<std::uint8_t> finish(double end);
    int frames() const { return frames_; }

    static constexpr int kShortestGifDelay = 2;  // hundredths of a second

  private:
    void start(int width, int height);
    void writePending(long untilHundredths);
    void close();

    PictureShape shape_;
    GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> bytes_;  // what giflib has written so far
    int frames_ = 0;
    int width_ = 0, height_ = 0;         // of the pictures received
    std::vector<int> columns_, rows_;    // the received picture's lines of each written line
    std::vector<std::uint8_t> pending_;  // the last picture's adapter colours, not written yet
    long pendingAt_ = 0;                 // the hundredth of a second it appears at
};

// The speaker's tones (clock readings from `origin`) as the window's square waves would sound
// them, mono samples at `rate` up to 50 ms after the last that can be heard has ended (0.1 s of
// silence when none can), `end` seconds at the most.
std::vector<float> soundTrack(std::span<const TimedTone> tones, double origin, double end,
                              int rate);

enum class VideoFormat {
    Webm,  // VP8 pictures, Opus sound
    Mp4,   // H.264 pictures, AAC sound: what phones, chats and video sites take
};

// A video made with FFmpeg's libraries and written to `file`, its times counted in frames of
// `fps` a second: each picture is one video frame at its own time and stands until the next
// one's (variable frame timing); the last is repeated once in the frame that ends the video.
class VideoBuilder final : public FrameSink {
  public:
    VideoBuilder(VideoFormat format, double fps, PictureShape shape, std::filesystem::path file);
    ~VideoBuilder() override;
    VideoBuilder(const VideoBuilder&) = delete;
    VideoBuilder& operator=(const VideoBuilder&) = delete;

    // Raise std::runtime_error when the libraries fail or a picture is not of the first one's
    // size.
    void picture(const render::Frame& picture, double at) override;
    void restart() override;
    // Completes the file with this sound track (mono samples at kSoundRate), the last picture
    // standing until `end`.
    void finish(double end, std::span<const float> sound);
    int frames() const { return pictures_; }

    static constexpr int kSoundRate = 48000;

  private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    VideoFormat format_;
    double fps_;
    PictureShape shape_;
    std::filesystem::path file_;
    int pictures_ = 0;
};

// Runs the tool on its arguments (without the program name); progress goes to `err` when
// `progressBar` is set (standard error is a terminal).
int runShowExport(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  bool progressBar);

}  // namespace quill::show_export
