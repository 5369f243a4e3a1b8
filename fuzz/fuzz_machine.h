// A machine for the fuzz targets that run console operations: the program on its thread with
// a virtual clock that the target may move by any amount at once, and drive C: in a scratch
// directory. The program serves one fuzz input a key press: the target puts the input in
// place, presses a key and lets the clock run until the program is back at the key.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "console/console_host.h"
#include "frontend/headless/recording_printer.h"
#include "frontend/headless/tone_recorder.h"
#include "frontend/headless/virtual_clock.h"
#include "fuzz_check.h"

namespace quill::fuzzing {

class FuzzMachine {
  public:
    // `serve` handles one input; the machine calls it after each key.
    explicit FuzzMachine(std::function<void(Console&)> serve)
        : directory_(scratchDirectory()),
          console_(ConsolePorts{.time = &clock_,
                                .audio = &tones_,
                                .pacing = {},
                                .printer = &printer_,
                                .drives = driveMap(directory_),
                                .starter = &starter_}) {
        thread_ = std::make_unique<ProgramThread>(console_, [this, serve](Console& c) {
            for (;;) {
                c.keyboard().readKeys(1);
                serve(c);
                served_.fetch_add(1);
            }
        });
        hostSide(console_).waitUntilIdle();
    }

    const std::filesystem::path& directory() const { return directory_; }
    ToneRecorder& tones() { return tones_; }
    Console& console() { return console_; }

    // Runs the program over one input; each time it waits, the clock moves by `step`
    // seconds. A program still busy after `steps` moves has hung.
    void serveOne(double step, int steps) {
        const long before = served_.load();
        hostSide(console_).press(KeyPress::character(' '));
        hostSide(console_).waitUntilIdle();
        for (int i = 0; served_.load() == before; ++i) {
            FUZZ_CHECK(i < steps);
            FUZZ_CHECK(!hostSide(console_).ended());
            clock_.advance(step);
            hostSide(console_).timeAdvanced();
            hostSide(console_).waitUntilIdle();
        }
    }

  private:
    static DriveMap driveMap(const std::filesystem::path& directory) {
        DriveMap map;
        map.map(kWorkingDrive, directory);
        return map;
    }

    std::filesystem::path directory_;
    VirtualClock clock_;
    ToneRecorder tones_{clock_};
    RecordingPrinter printer_;
    HostProgramStarter starter_;
    Console console_;
    std::atomic<long> served_{0};
    std::unique_ptr<ProgramThread> thread_;
};

}  // namespace quill::fuzzing
