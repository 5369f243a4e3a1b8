// The headless machine: the program on its thread with a virtual clock, driven by tests and
// scripts. Each input (keys, time) is followed by running the program until it is idle, so
// what a caller reads afterwards is the settled state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/console_host.h"
#include "frontend/headless/paced_virtual_wait.h"
#include "frontend/headless/recording_printer.h"
#include "frontend/headless/tone_recorder.h"
#include "frontend/headless/virtual_clock.h"

namespace quill {

// The host services of a headless machine besides its clock and speaker.
struct HeadlessSetup {
    // The drives; by default drive C: (the current drive) is the working directory.
    DriveMap drives = hostDriveMap(std::filesystem::current_path(),
                                   [](std::string_view) { return std::optional<std::string>(); });
    // A printer to use instead of the machine's recording one (takePrinted then sees nothing).
    PrinterSink* printer = nullptr;
    // Drawing paced on the virtual clock (none by default): each pause moves the clock, after
    // `pacedPause` has been told the stretch of time it covers.
    Pacing pacing{};
    PacedVirtualWait::PauseObserver pacedPause;
    // Whether the program's end may write unsaved work to a rescue file (off: tests and tools
    // leave no files behind).
    bool rescueUnsavedWork = false;
};

class HeadlessMachine {
  public:
    using Program = ProgramThread::Program;

    // Starts `program` (by default the whole of QUILLOMATIC) and runs it until idle.
    explicit HeadlessMachine(Program program);
    HeadlessMachine(Program program, HeadlessSetup setup);
    explicit HeadlessMachine(HeadlessSetup setup);
    HeadlessMachine();
    ~HeadlessMachine();

    void press(KeyPress key, int count = 1);
    // Keys typed ahead: all are queued before the program takes the first, then it runs
    // until idle.
    void typeAhead(std::initializer_list<KeyPress> keys);
    // Presses a named key (see keyByName); false when the name is unknown.
    bool pressNamed(std::string_view name, int count = 1);
    // Types UTF-8 text character by character, converted to the PC character set.
    void type(std::string_view utf8);
    // Advances the virtual clock, running the program as time passes.
    void wait(double seconds);

    std::vector<std::string> screenLines() const;  // 25 rows as UTF-8, trailing blanks kept
    std::string screenText() const;                // the same, one row a line
    std::string row(int r) const { return screenLines().at(static_cast<std::size_t>(r - 1)); }
    DisplaySnapshot snapshot() const { return hostSide(console_).snapshot(); }
    std::vector<std::uint8_t> png() const;
    std::vector<Tone> takeTones() { return tones_.take(); }
    // The same with the clock reading at which each was played.
    std::vector<TimedTone> takeTimedTones() { return tones_.takeTimed(); }
    // The bytes the printer received since the last call.
    std::string takePrinted() { return printer_.take(); }
    // The host path of the program that the program ended to start (never started here).
    std::optional<std::filesystem::path> startedProgram() const { return starter_.requested(); }

    // Switches the machine off and returns once the program has ended (its end's work, such as
    // a rescue file, done). Safe from another thread while the machine is driven.
    void switchOff();

    bool ended() const { return hostSide(console_).ended(); }
    AwaitedInput awaitedInput() const { return hostSide(console_).awaitedInput(); }
    // The clock reading the idle program waits for, if it waits for one.
    std::optional<double> awaitedReading() const { return hostSide(console_).awaitedReading(); }
    ProgramEnd::Kind endKind() const { return hostSide(console_).endKind(); }
    Console& console() { return console_; }
    double clock() const { return clock_.now(); }
    // The host directory of a drive letter (either case); nullopt for a drive without a disk.
    std::optional<std::filesystem::path> driveDirectory(char letter) const {
        return drives_.directory(letter);
    }

  private:
    void settle() { hostSide(console_).waitUntilIdle(); }

    VirtualClock clock_;
    ToneRecorder tones_{clock_};
    RecordingPrinter printer_;
    HostProgramStarter starter_;
    PacedVirtualWait pacedWait_;
    DriveMap drives_;
    mutable Console console_;
    std::unique_ptr<ProgramThread> thread_;
};

// The key a script or test names: a single character, or one of Enter Esc Tab Backspace Up
// Down Left Right Home End PgUp PgDn Ins Del Ctrl-End Ctrl-Home Ctrl-Left Ctrl-Right F1..F10.
std::optional<KeyPress> keyByName(std::string_view name);

}  // namespace quill
