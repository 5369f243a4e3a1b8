// quillomatic: QUILLOMATIC in its window, with sound, or with --terminal in the terminal it was
// started in (docs/terminal.md). The working directory is drive C:, or with --user-drive the
// user's own drive (made from the demo drive on its first use), or the folder of a show file
// given by its path, which then plays at once.
// quillomatic [--terminal] [--user-drive] [--play SHOW.SHW [--loop]] | [--loop] PATH/SHOW.SHW |
//             --restore-demo
// Settings (environment): QUIL_SPEED the machine's speed (a factor, 0 unpaced), QUIL_DRIVE_X
// the directory of drive X:, QUIL_PRINTER where printed output goes, QUIL_TIMING_LOG a file
// for the times of keys and presented pictures (for the benchmarks), QUIL_PRESENT how the
// window presents (surface, the default, or renderer); the terminal's QUIL_TERMINAL_SOUND,
// _COLOURS, _BLINK and _GRAPHICS (terminal_settings.h). docs/window.md says more.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/play_options.h"
#include "console/console_host.h"
#include "frontend/common/pacing_settings.h"
#include "frontend/common/real_clock.h"
#include "frontend/common/screen_text.h"
#include "frontend/common/signal_events.h"
#include "frontend/desktop/desktop_drive.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_session.h"
#include "frontend/sdl/start_message.h"
#include "frontend/sdl/timing_log.h"
#include "frontend/sdl/window_frontend.h"
#include "frontend/terminal/terminal_frontend.h"
#include "package_info.h"
#include "shell/menu_shell.h"

namespace {

std::optional<std::string> setting(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

double speedSetting() {
    using quill::frontend::kDefaultSpeed;
    const auto text = setting("QUIL_SPEED");
    if (!text) return kDefaultSpeed;
    if (const auto speed = quill::frontend::parseSpeed(*text)) return *speed;
    std::fprintf(stderr, "quillomatic: QUIL_SPEED=%s is not a number of 0 or more; using %g\n",
                 text->c_str(), kDefaultSpeed);
    return kDefaultSpeed;
}

quill::window::PresentPath presentSetting() {
    using quill::window::PresentPath;
    const auto text = setting("QUIL_PRESENT");
    if (!text) return PresentPath::Surface;
    if (const auto path = quill::window::parsePresentPath(*text)) return *path;
    std::fprintf(stderr,
                 "quillomatic: QUIL_PRESENT=%s is neither surface nor renderer; using surface\n",
                 text->c_str());
    return PresentPath::Surface;
}

// Where drive C: is, from the command line.
struct DriveChoice {
    bool userDrive = false;
    bool restoreDemo = false;
    std::string showPath;
};

std::filesystem::path demoDrive() {
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw quill::desktop::DriveError("cannot find this program's own folder");
    return quill::desktop::demoDriveFolder(executable, quill::package::kShareFromBin);
}

// Makes the user's drive on its first use, saying so.
std::filesystem::path preparedUserDrive() {
    const auto drive = quill::desktop::userDriveFolder(setting);
    if (quill::desktop::makeUserDriveOnce(demoDrive(), drive))
        std::printf("quillomatic: drive C: is %s, made with the demo files\n", drive.c_str());
    return drive;
}

// --restore-demo: the demo files the user's drive lacks are put back.
void restoreDemo() {
    const auto drive = quill::desktop::userDriveFolder(setting);
    if (quill::desktop::makeUserDriveOnce(demoDrive(), drive)) {
        std::printf("quillomatic: drive C: is %s, made with the demo files\n", drive.c_str());
        return;
    }
    const auto copied = quill::desktop::restoreDemoFiles(demoDrive(), drive);
    if (copied.empty()) std::printf("quillomatic: %s holds every demo file\n", drive.c_str());
    for (const std::string& name : copied)
        std::printf("quillomatic: put back %s\n", (drive / name).c_str());
}

// The settings of the drives. `showFolderIsDriveC`: drive C: is the working directory even
// when QUIL_DRIVE_C is set, as a show file given by its path is opened there.
auto driveSettings(bool showFolderIsDriveC) {
    return [showFolderIsDriveC](std::string_view name) {
        return showFolderIsDriveC && name == "QUIL_DRIVE_C" ? std::nullopt : setting(name);
    };
}

// The whole run in the window; SDL, the sound device and the console are gone when it
// returns.
quill::ProgramEnd::Kind runInWindow(quill::ProgramStarter& starter,
                                    const quill::StartOptions& options, bool showFolderIsDriveC) {
    using namespace quill;
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    const auto driveSetting = driveSettings(showFolderIsDriveC);
    const auto printer = makeHostPrinter(setting("QUIL_PRINTER").value_or(""), workingDirectory);
    const auto timingPath = setting("QUIL_TIMING_LOG");
    const auto timing = timingPath ? window::TimingLog::open(*timingPath) : nullptr;
    frontend::SignalEvents signals({SIGINT, SIGTERM});  // before any thread starts
    window::SdlSession sdl;
    const auto audio = window::SdlAudio::open();
    window::WindowView view(window::kWindowTitle, presentSetting());
    frontend::RealClock clock;
    Console console(ConsolePorts{.time = &clock,
                                 .audio = audio.get(),
                                 .pacing = frontend::pacingForSpeed(speedSetting()),
                                 .printer = printer.get(),
                                 .drives = hostDriveMap(workingDirectory, driveSetting),
                                 .starter = &starter,
                                 .rescueUnsavedWork = true});
    ProgramThread program(console, [&options](Console& c) { runQuillomatic(c, options); });
    return window::runWindowFrontend(console, view, signals, timing.get());
}  // the program thread is joined first (its files are closed), then the window goes

quill::terminal::TerminalSettings terminalSettings() {
    std::vector<std::string> problems;
    const auto settings = quill::terminal::terminalSettings(setting, problems);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "quillomatic: %s; using the default\n", problem.c_str());
    return settings;
}

// The whole run in the terminal; the terminal is given back and the signals are as before when
// it returns. After a fatal error the last screen is written to standard error, since the
// terminal's own screen came back over it.
quill::ProgramEnd::Kind runInTerminal(quill::ProgramStarter& starter,
                                      const quill::StartOptions& options, bool showFolderIsDriveC) {
    using namespace quill;
    using terminal::TerminalSound;
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    const auto printer = makeHostPrinter(setting("QUIL_PRINTER").value_or(""), workingDirectory);
    const terminal::TerminalSettings settings = terminalSettings();
    // Before any thread starts.
    frontend::SignalEvents signals({SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH});
    ProgramEnd::Kind end = ProgramEnd::Kind::Normal;
    std::string lastScreen;
    {
        terminal::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
        frontend::Wakeup wakeup;
        frontend::RealClock clock;
        std::unique_ptr<window::SdlAudio> speaker;
        std::optional<terminal::BellAudio> bell;
        if (settings.sound == TerminalSound::Speaker) speaker = window::SdlAudio::open();
        if (settings.sound == TerminalSound::Bell) {
            bell.emplace([&clock] { return clock.now(); }, [&wakeup] { wakeup.notify(); });
        }
        AudioSink* audio = speaker ? static_cast<AudioSink*>(speaker.get())
                                   : (bell ? static_cast<AudioSink*>(&*bell) : nullptr);
        Console console(ConsolePorts{
            .time = &clock,
            .audio = audio,
            .pacing = frontend::pacingForSpeed(speedSetting()),
            .printer = printer.get(),
            .drives = hostDriveMap(workingDirectory, driveSettings(showFolderIsDriveC)),
            .starter = &starter,
            .rescueUnsavedWork = true});
        ProgramThread program(console, [&options](Console& c) { runQuillomatic(c, options); });
        end = terminal::runTerminalFrontend(
            console, {session, signals, wakeup, bell ? &*bell : nullptr, settings});
        program.join();
        if (end == ProgramEnd::Kind::FatalError) {
            lastScreen = frontend::screenText(hostSide(console).snapshot());
        }
    }  // the program has ended, its files are closed, then the terminal is given back
    if (!lastScreen.empty()) {
        std::fprintf(stderr, "quillomatic: the program ended with this report:\n%s",
                     lastScreen.c_str());
    }
    return end;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"QUILLOMATIC in its window; see its manual page, quillomatic(1).", "quillomatic"};
    app.set_version_flag("--version", app.get_name() + " " + quill::package::kVersion);
    quill::StartOptions options;
    quill::addPlayOptions(app, options);
    DriveChoice drive;
    CLI::Option* userDrive = app.add_flag(
        "--user-drive", drive.userDrive,
        "drive C: is the user's own drive, $XDG_DATA_HOME/quillomatic, made with the demo files "
        "on its first use");
    app.add_flag("--restore-demo", drive.restoreDemo,
                 "put the demo files that the user's drive lacks back into it, then end")
        ->excludes(userDrive)
        ->excludes("--play")
        ->excludes("--loop");
    app.add_option("SHOW", drive.showPath,
                   "a show file to play at once; its folder is drive C: (what a file manager "
                   "opens)")
        ->excludes("--play")
        ->excludes("--restore-demo");
    CLI::Option* loop = app.get_option("--loop");
    loop->remove_needs(app.get_option("--play"));
    loop->description("with --play or a show file: start the show again after \"THE END\"");
    bool inTerminal = false;
    app.add_flag("--terminal", inTerminal,
                 "run in this terminal instead of a window (also over SSH); see docs/terminal.md")
        ->excludes("--restore-demo");
    try {
        app.parse(argc, argv);
        if (options.loop && options.playShow.empty() && drive.showPath.empty())
            throw CLI::ValidationError("--loop", "needs --play or a show file");
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? EXIT_SUCCESS : 2;
    }
    if (!drive.showPath.empty()) {
        try {
            const auto show = quill::desktop::showFileAt(drive.showPath);
            std::filesystem::current_path(show.folder);
            options.playShow = show.dosName;
        } catch (const std::exception& e) {
            quill::window::tellStartProblem(e.what());
            return 2;
        }
    } else if (drive.restoreDemo || drive.userDrive) {
        try {
            if (drive.restoreDemo) {
                restoreDemo();
                return EXIT_SUCCESS;
            }
            std::filesystem::current_path(preparedUserDrive());
        } catch (const std::exception& e) {
            quill::window::tellStartProblem(e.what());
            return EXIT_FAILURE;
        }
    }
    // The desktop matches the window to the application's entry by this class (an
    // environment setting of the user's own wins).
    setenv("SDL_VIDEO_X11_WMCLASS", quill::package::kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", quill::package::kAppId, 0);
    quill::HostProgramStarter starter;
    quill::ProgramEnd::Kind end = quill::ProgramEnd::Kind::Normal;
    try {
        end = inTerminal ? runInTerminal(starter, options, !drive.showPath.empty())
                         : runInWindow(starter, options, !drive.showPath.empty());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillomatic: %s\n", e.what());
        return EXIT_FAILURE;
    }
    if (end == quill::ProgramEnd::Kind::ProgramStarted) {
        if (const auto program = starter.requested()) {
            const int error = quill::replaceProcess(*program);
            std::fprintf(stderr, "quillomatic: cannot start %s: %s\n", program->c_str(),
                         std::strerror(error));
        }
        return EXIT_FAILURE;
    }
    return end == quill::ProgramEnd::Kind::FatalError ? EXIT_FAILURE : EXIT_SUCCESS;
}
