// The frontend's side of the machine. Safe to call from any thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include "console/control_flow.h"
#include "console/host_ports.h"
#include "console/key_codes.h"
#include "console/model/display_snapshot.h"

namespace quill {

class ConsoleCore;

class HostSide {
  public:
    explicit HostSide(ConsoleCore& core) : core_(core) {}

    // A key from the keyboard. A function key whose events are on or held only marks the key
    // pending; one whose events are off types its label.
    void press(KeyPress key);
    // Keys typed ahead together: all are queued before the program sees any of them.
    void press(std::initializer_list<KeyPress> keys);
    // A copy of the display for one frame.
    DisplaySnapshot snapshot() const;
    // Brings the host's copy `s` (a snapshot taken earlier) up to the display, copying only what
    // differs, and says what of the picture changed: cheaper than a new snapshot and a
    // comparison, for a host that looks every display frame.
    SnapshotChanges refreshSnapshot(DisplaySnapshot& s) const;
    // Tells the host when to look at the picture again, instead of it looking at every display
    // frame while nothing changes. Once the host watches (watchPicture), the console calls
    // `listener` once, as soon as the picture differs from what the host showed and the
    // program stops to wait or sleep (for a key, a poll, a timed wait, a pacing pause), or has
    // worked on for a display frame without stopping; it also calls it once when the program has
    // ended (its last picture and its end are then to be seen). The blink phases are the host's
    // own (render/blink_phase.h): what blinks is in the snapshot. Called on the program's thread
    // with the machine's lock held, so it must only wake the host (an eventfd, an event posted
    // to its loop) and never call back into the console. Replaces the listener before; an empty
    // one tells nothing.
    void setPictureListener(std::function<void()> listener);
    // Asks to be told (once) of the next change of the picture from `shown`, the host's last
    // snapshot: false, and nothing asked, when the picture differs from it already (look
    // again).
    bool watchPicture(const DisplaySnapshot& shown);
    // Wakes a program that waits on a virtual clock after the clock has moved.
    void timeAdvanced();
    // Returns when the program waits with nothing to do (for a key that is not there, or for
    // time on a virtual clock), or has ended.
    void waitUntilIdle();
    // What the idle program waits for (Nothing while it runs or after it ended).
    AwaitedInput awaitedInput() const;
    // The clock reading at which the idle program looks again: the end of its timed wait
    // (AwaitedInput::Time), or while it polls for a key (AwaitedInput::Key) the next turn of a
    // polling loop that moves, or the next change of a clock reading the loop takes; nullopt
    // when only input wakes it. A host on a virtual clock moves the clock straight there
    // (HostSide::timeAdvanced), as nothing can happen before.
    std::optional<double> awaitedReading() const;
    // Switches the machine off: the program ends at its next step or wait.
    void powerOff();
    // Whether the program's end writes unsaved work to a rescue file (see ConsolePorts). A host
    // that switches the machine off as a matter of course (a script that has run to its end)
    // turns it off first.
    void setRescueUnsavedWork(bool on);
    // The machine's speed from the next piece of work on (the web page's speed setting).
    void setPacing(const Pacing& pacing);

    void markEnded(ProgramEnd::Kind kind);
    bool ended() const;
    ProgramEnd::Kind endKind() const;

  private:
    ConsoleCore& core_;
};

}  // namespace quill
