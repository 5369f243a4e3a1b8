// quill-export's command line (CLI11), the check that the show can be read, the progress bar
// and the output written whole or not at all.
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>

#include "frontend/headless/headless_machine.h"
#include "package_info.h"
#include "tools/checker/show_checker.h"
#include "tools/export/show_export.h"
#include "tools/image/image_tool.h"

namespace quill::show_export {

namespace {

constexpr int kBarWidth = 30;

// Why the show cannot be played, read as quill-check reads it; empty when it can.
std::string unreadableShow(const ShowOnDrives& show) {
    std::string why = "the show could not be read";
    HeadlessSetup setup;
    setup.drives = show.drives;
    HeadlessMachine machine(
        [&](Console& c) {
            const show_checker::CheckReport report = show_checker::checkShow(c, show.name);
            why = report.readable ? std::string() : report.unreadable;
        },
        std::move(setup));
    return why;
}

// One line redrawn in place: how far the clock has come against --max-seconds.
class ProgressBar {
  public:
    ProgressBar(std::ostream& err, double total) : err_(err), total_(total) {}
    void show(double seconds) {
        const long tenths = std::lround(seconds * 10);
        if (tenths == shownTenths_) return;
        shownTenths_ = tenths;
        const int filled =
            static_cast<int>(std::min(1.0, seconds / total_) * static_cast<double>(kBarWidth));
        err_ << "\rquill-export [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] "
             << static_cast<double>(tenths) / 10 << " s" << std::flush;
    }
    void close() {
        if (shownTenths_ >= 0) err_ << '\n';
    }

  private:
    std::ostream& err_;
    double total_;
    long shownTenths_ = -1;
};

const char* endText(RecordingEnd::Kind kind) {
    switch (kind) {
        case RecordingEnd::Kind::ShowEnded:
            return "the show ended";
        case RecordingEnd::Kind::MaxSeconds:
            return "stopped at --max-seconds";
        case RecordingEnd::Kind::ProgramEnded:
            return "the program ended";
    }
    return "";
}

}  // namespace

int runShowExport(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  bool progressBar) {
    CLI::App app{
        "Plays a show as the player does, on a virtual clock with drawing paced as in the "
        "window, and writes what a viewer would see as an animated GIF or a video with its "
        "sound. Exit status: 0 "
        "written, 2 bad command line, unreadable show or unwritable output.",
        "quill-export"};
    app.set_version_flag("--version", app.get_name() + " " + package::kVersion);
    std::string show, output;
    RecordingOptions options;
    app.add_option("SHOW", show,
                   "the show file: a DOS name on the program's drives (C: is the working "
                   "directory, QUIL_DRIVE_X maps drive X:), or a path whose directory becomes "
                   "drive C:")
        ->required();
    app.add_option("OUT", output,
                   "the animated GIF (ending in .gif) or the video with the show's music and "
                   "beeps (ending in .webm) to write")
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
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes a vector
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? kExported : kCannotExport;
    }

    const std::filesystem::path target(output);
    std::string extension = target.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".gif" && extension != ".webm") {
        err << "quill-export: " << output << ": the output must end in .gif or .webm\n";
        return kCannotExport;
    }
    const std::optional<ShowOnDrives> located = locateShow(show);
    if (!located) {
        err << "quill-export: " << show << ": " << kNotADosShowName << '\n';
        return kCannotExport;
    }
    if (const std::string why = unreadableShow(*located); !why.empty()) {
        err << "quill-export: " << show << ": " << why << '\n';
        return kCannotExport;
    }

    ProgressBar bar(err, options.maxSeconds);
    try {
        const auto record = [&](FrameSink& sink) {
            const RecordingEnd end = recordShow(*located, options, sink, [&](double seconds) {
                if (progressBar) bar.show(seconds);
            });
            bar.close();
            return end;
        };
        RecordingEnd end;
        int pictures = 0;
        if (extension == ".gif") {
            GifBuilder gif;
            end = record(gif);
            image_tool::writeWholeFile(target, gif.finish(end.seconds));
            pictures = gif.frames();
        } else {
            WebmBuilder video(options.fps);
            end = record(video);
            const std::vector<float> sound =
                soundTrack(end.tones, 0, end.seconds, WebmBuilder::kSoundRate);
            image_tool::writeWholeFile(target, video.finish(end.seconds, sound));
            pictures = video.frames();
        }
        out << "quill-export: " << output << ": " << pictures
            << (pictures == 1 ? " picture, " : " pictures, ") << std::round(end.seconds * 10) / 10
            << " s (" << endText(end.kind) << ")\n";
    } catch (const std::exception& e) {
        bar.close();
        err << "quill-export: " << output << ": " << e.what() << '\n';
        return kCannotExport;
    }
    return kExported;
}

}  // namespace quill::show_export
