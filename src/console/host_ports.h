// The host services the console uses. Frontends and tests choose the implementations; the
// program never sees them.
#pragma once

#include <cstdint>

#include "console/dos/drive_map.h"
#include "console/printer_sink.h"
#include "console/program_starter.h"
#include "console/wait_port.h"

namespace quill {

// Elapsed time of the emulated machine, in seconds from an arbitrary start.
class TimeSource {
  public:
    virtual ~TimeSource() = default;
    virtual double now() const = 0;
    // A virtual clock moves only when its owner advances it; waits on it report the machine
    // idle instead of sleeping.
    virtual bool isVirtual() const = 0;
};

// What a program on a virtual clock waits for when it is idle: a clock reading, a key, or a
// typed line (a key while it edits one).
enum class AwaitedInput { Nothing, Time, Key, Line };

// One tone of the speaker: a square wave of `frequency` Hz (0 is silence) for `seconds`.
struct Tone {
    double frequency = 0;
    double seconds = 0;
    friend bool operator==(const Tone&, const Tone&) = default;
};

// Plays the speaker's tones one after the other, in the order given.
class AudioSink {
  public:
    virtual ~AudioSink() = default;
    virtual void play(const Tone& tone) = 0;
    // A tone that alerts the user (the beep, a refused key's two tones) rather than music; a
    // sink that cannot play tones may signal it another way (a terminal's bell). Played as any
    // other tone unless the sink says otherwise.
    virtual void alert(const Tone& tone) { play(tone); }
    // Drops whatever has not sounded yet (the machine is switched off).
    virtual void silence() {}
};

// How fast costly work appears on screen: seconds of real time per unit of work, a microsecond
// of the original machine (a picture drawn, a character written, the program's own loop). 0 runs
// unpaced. A virtual clock is paced only
// when this is set: its wait port's pause then moves that clock (a recording of the screen).
struct Pacing {
    double secondsPerUnit = 0;
    // On the real clock owed time is slept once it comes to this much: a display frame, so a
    // picture drawn in small pieces still shows at its pace, frame by frame, while the
    // program's thread wakes at most some 60 times a second for it. (A paced virtual clock
    // moves in 2 ms steps.)
    double realSleepAtLeast = 1.0 / 60;
};

// The host services of one machine.
struct ConsolePorts {
    TimeSource* time = nullptr;  // required
    AudioSink* audio = nullptr;  // optional: silent without one
    Pacing pacing{};
    PrinterSink* printer = nullptr;     // optional: without one the printer never answers (24)
    DriveMap drives{};                  // empty: every drive is without a disk (71)
    ProgramStarter* starter = nullptr;  // optional: without one no program starts (7)
    WaitPort* wait = nullptr;           // optional: a ConditionWait without one
    // Whether the program's end may leave a rescue file of unsaved work on the current drive
    // (Files::writeRescueFile). Off by default, so tests and tools leave no files behind;
    // HostSide::setRescueUnsavedWork changes it while the program runs.
    bool rescueUnsavedWork = false;
};

}  // namespace quill
