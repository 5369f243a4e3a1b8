// quill-export's command line (CLI11), the check that the show can be read, the progress bar,
// the output written whole or not at all, and the report of how the show ended.
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "package_info.h"
#include "tools/export/export_parts.h"
#include "tools/export/show_export.h"
#include "tools/image/image_tool.h"

namespace quill::show_export {

namespace {

constexpr int kBarWidth = 30;
constexpr double kSameShare = 1e-6;  // a clock reading that only misses the total by rounding
constexpr int kSmallestHeight = 200;
constexpr int kLargestHeight = 2160;

// One line redrawn in place: how far the clock has come against the show's expected length,
// or against --max-seconds where that cannot be told.
class ProgressBar {
  public:
    ProgressBar(std::ostream& err, double total) : err_(err), total_(total) {}
    void show(double seconds) {
        const long tenths = std::lround(seconds * 10);
        if (tenths == shownTenths_) return;
        shownTenths_ = tenths;
        const double share = std::min(1.0, seconds / total_ + kSameShare);
        const int filled = static_cast<int>(share * static_cast<double>(kBarWidth));
        err_ << "\rquill-export [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] "
             << static_cast<double>(tenths) / 10 << " s" << std::flush;
    }
    void close() {
        if (shownTenths_ >= 0) err_ << '\n';
        shownTenths_ = -1;
    }

  private:
    std::ostream& err_;
    double total_;
    long shownTenths_ = -1;
};

// CLI11's check of --height: an even number of rows from kSmallestHeight to kLargestHeight.
std::string evenHeight(const std::string& value) {
    char* end = nullptr;
    const long rows = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str() || *end != '\0' || rows < kSmallestHeight || rows > kLargestHeight ||
        rows % 2 != 0)
        return "the height must be an even number from " + std::to_string(kSmallestHeight) +
               " to " + std::to_string(kLargestHeight);
    return {};
}

enum class Output { Gif, Webm, Mp4 };

std::optional<Output> outputOf(const std::filesystem::path& target) {
    std::string extension = target.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".gif") return Output::Gif;
    if (extension == ".webm") return Output::Webm;
    if (extension == ".mp4") return Output::Mp4;
    return std::nullopt;
}

std::string seconds(double value) {
    std::ostringstream text;
    text << std::round(value * 10) / 10;
    return text.str();
}

// How the recording ended, for the summary line.
std::string endText(const RecordingEnd& end, const RecordingOptions& options) {
    switch (end.kind) {
        case RecordingEnd::Kind::ShowEnded:
            return "the show ended";
        case RecordingEnd::Kind::Stopped:
            return "the show stopped at " + end.stop->show + " event " +
                   std::to_string(end.stop->event) + ": " + end.stop->message;
        case RecordingEnd::Kind::MaxSeconds:
            return "cut at --max-seconds " + seconds(options.maxSeconds);
        case RecordingEnd::Kind::ProgramEnded:
            return "the program ended with its fatal error report";
    }
    return "";
}

// Records the show into the output, written whole or not at all; returns how it ended and the
// number of pictures written.
std::pair<RecordingEnd, int> exportTo(Output output, const std::filesystem::path& target,
                                      const ShowOnDrives& show, const RecordingOptions& options,
                                      PictureShape shape, const ProgressSink& progress) {
    if (output == Output::Gif) {
        GifBuilder gif(shape);
        const RecordingEnd end = recordShow(show, options, gif, progress);
        image_tool::writeWholeFile(target, gif.finish(end.seconds));
        return {end, gif.frames()};
    }
    std::pair<RecordingEnd, int> done;
    image_tool::writeWholeFileBy(target, [&](const std::filesystem::path& temporary) {
        VideoBuilder video(output == Output::Mp4 ? VideoFormat::Mp4 : VideoFormat::Webm,
                           options.fps, shape, temporary);
        done.first = recordShow(show, options, video, progress);
        const RecordingEnd& end = done.first;
        video.finish(end.seconds, soundTrack(end.tones, 0, end.seconds, VideoBuilder::kSoundRate));
        done.second = video.frames();
    });
    return done;
}

}  // namespace

int runShowExport(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  bool progressBar) {
    CLI::App app{
        "Plays a show as the player does, on a virtual clock with drawing paced as in the "
        "window, and writes what a viewer would see as an animated GIF or a video with its "
        "sound. Exit status: 0 written, 1 written but the show stopped at an event the player "
        "could not play, 2 bad command line, unreadable show or unwritable output.",
        "quill-export"};
    app.set_version_flag("--version", app.get_name() + " " + package::kVersion);
    std::string show, output;
    RecordingOptions options;
    int height = kDefaultHeight;
    bool native = false;
    app.add_option("SHOW", show,
                   "the show file (\".SHW\" added to a name without a full stop): a DOS name on "
                   "the program's drives (C: is the working directory, QUIL_DRIVE_X maps drive "
                   "X:), or a path whose directory becomes drive C:")
        ->required();
    app.add_option("OUT", output,
                   "the animated GIF (.gif), or the video with the show's music and beeps "
                   "(.webm: VP8 and Opus; .mp4: H.264 and AAC) to write")
        ->required();
    app.add_option("--fps", options.fps, "looks at the screen per second of the show clock")
        ->check(CLI::Range(1.0, 100.0))
        ->capture_default_str();
    app.add_option("--answer", options.answer, "the text typed, with Enter, for every question");
    app.add_option("--hold", options.holdSeconds,
                   "seconds a question or a wait for a key stays before its answer or key")
        ->check(CLI::Range(0.0, 3600.0))
        ->capture_default_str();
    app.add_option("--max-seconds", options.maxSeconds, "the recording stops when it is this long")
        ->check(CLI::Range(0.1, 86400.0))
        ->capture_default_str();
    CLI::Option* heightOption =
        app.add_option("--height", height,
                       "rows of the pictures, shown at 4:3 with square pixels (each of the "
                       "screen's pixels repeated, never blurred); an even number")
            ->check(CLI::Validator(evenHeight, "EVEN in [200 - 2160]"))
            ->capture_default_str();
    app.add_flag("--native", native,
                 "the screen's own 320 x 200 pixels, their 4:3 shape only in the file's header "
                 "(which most players and browsers ignore)")
        ->excludes(heightOption);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes a vector
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? kExported : kCannotExport;
    }

    const std::filesystem::path target(output);
    const std::optional<Output> format = outputOf(target);
    if (!format) {
        err << "quill-export: " << output << ": the output must end in .gif, .webm or .mp4\n";
        return kCannotExport;
    }
    const std::optional<ShowOnDrives> located = locateShow(show);
    if (!located) {
        err << "quill-export: " << show << ": " << kNotADosShowName << '\n';
        return kCannotExport;
    }
    if (const auto missing = missingShowFolder(*located)) {
        err << "quill-export: " << show << ": " << *missing << '\n';
        return kCannotExport;
    }
    const ShowPreview preview = previewShow(*located, options.holdSeconds);
    if (!preview.unreadable.empty()) {
        err << "quill-export: " << located->name << ": " << preview.unreadable << '\n';
        return kCannotExport;
    }

    ProgressBar bar(err, std::min(options.maxSeconds, preview.seconds.value_or(HUGE_VAL)));
    const PictureShape shape =
        exportShape(cga::pixelWidth(cga::ScreenMode::Colour320), cga::kScanLines, height, native);
    RecordingEnd end;
    int pictures = 0;
    try {
        std::tie(end, pictures) =
            exportTo(*format, target, *located, options, shape, [&](double recorded) {
                if (progressBar) bar.show(recorded);
            });
        if (progressBar) bar.show(end.seconds);
        bar.close();
    } catch (const std::exception& e) {
        bar.close();
        err << "quill-export: " << output << ": " << e.what() << '\n';
        return kCannotExport;
    }
    out << "quill-export: " << output << ": " << pictures
        << (pictures == 1 ? " picture, " : " pictures, ") << seconds(end.seconds) << " s ("
        << endText(end, options) << ")\n";
    if (end.kind == RecordingEnd::Kind::MaxSeconds)
        err << "quill-export: warning: " << located->name << " did not end within "
            << seconds(options.maxSeconds)
            << " s, so the export is cut there (--max-seconds records more)\n";
    const bool stopped =
        end.kind == RecordingEnd::Kind::Stopped || end.kind == RecordingEnd::Kind::ProgramEnded;
    return stopped ? kShowStopped : kExported;
}

}  // namespace quill::show_export
