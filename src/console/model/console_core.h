// The machine behind the console's role types: the model, the one mutex that guards it, the
// step runner (step boundaries, error dispatch, retry and next), waiting without spinning, and
// the end of the program. Internal to the console folder.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/console_failure.h"
#include "console/control_flow.h"
#include "console/host_ports.h"
#include "console/key_codes.h"
#include "console/model/function_keys.h"
#include "console/model/text_display.h"

namespace quill {

// One wait on the real clock for `seconds`: at most a second, none for a negative or
// undefined time. Longer waits are taken as several, so no duration overflows.
std::chrono::nanoseconds realWaitSlice(double seconds);

class ConsoleCore {
  public:
    explicit ConsoleCore(ConsolePorts ports);

    // Runs one console operation: first the step boundary, then `body` under the model lock.
    // A ConsoleFailure thrown by the body goes to the handler in force, whose answer either
    // runs the body again (retry) or returns a value-initialised result (next); a handler may
    // also jump or end the program, which propagates from here.
    template <class Body>
    auto step(std::string_view operation, Body&& body) -> decltype(body());

    // Outside a step: runs `f` on the model under the lock, with no step boundary and no error
    // handling (for the end of RAII scopes, which may run while a Jump passes through).
    template <class F>
    void underLock(F&& f) {
        std::lock_guard lock(mutex_);
        f();
    }

    // The step boundary: runs the handlers of pending function keys whose events are on,
    // never while an error handler runs. Takes the lock itself; call it without the lock.
    void boundary();

    // Inside a step body: waits until something may have changed for the program: a key, a
    // function key, or time. With `until` the wait ends no later than that clock reading; on
    // the real clock one wait lasts at most a second (realWaitSlice), so callers wait in a
    // loop. Marks the machine idle while it waits.
    void idleWait(std::optional<double> until);
    // Inside a step body: the wait of a keyboard poll that found no key (pollWait). A loop
    // whose turns moved the machine since its last poll (the picture changed lately, a random
    // number was drawn, a tone was queued) turns on: at its paced speed when its work was
    // paced just now, else after 20 ms of real time (10 ms of a virtual clock). A loop whose
    // turns moved nothing would do the same again: it waits until a key, a function key or the
    // next change of a clock reading it has taken.
    void pollWait();
    // Inside a step body: the machine moved in a way a polling loop may act on (see pollWait).
    void moved() { movedSincePoll_ = true; }
    // Inside a step body: the program has read a clock whose reading changes at `changeAt`.
    void observeClock(double changeAt);
    // Inside a step body: waits until a key code is queued and takes it. `awaited` is what the
    // machine waits for meanwhile (a key, or a key of a typed line).
    std::string waitForKey(AwaitedInput awaited = AwaitedInput::Key);
    double now() const { return ports_.time->now(); }

    // Inside a step body: the two-tone sound of a refused key, a tone of music, and an alert
    // (the beep).
    void refusalSound();
    void sound(const Tone& tone);
    void alert(const Tone& tone);

    // Charges work to the pacing of the current step (a virtual clock only when its pacing is
    // set).
    void chargeWork(double units) { workDebt_ += units; }
    // Under the lock, on the program's thread: while held (held as often as released), the
    // time charged is owed but not slept; the first step after the last release pays it.
    void holdPacing(bool held) { pacingHolds_ += held ? 1 : -1; }

    // Error handling.
    void setErrorHandler(ErrorHandler handler);
    Place place() const { return place_; }
    void setPlace(Place p) { place_ = p; }
    [[noreturn]] void fatalErrorReport(ErrorCode code);
    [[noreturn]] void endProgram(ProgramEnd::Kind kind);
    // Called to close every open file: at the program's end and by the error handlers. Each
    // returns the failure it met in closing, which only the program's own CloseFiles raises.
    std::vector<std::function<std::optional<ErrorCode>()>> closeAllFiles;

    // Frontend side (any thread).
    void press(KeyPress key);
    // Keys typed together: all are queued before the program sees any of them.
    void press(std::initializer_list<KeyPress> keys);
    void timeAdvanced();   // wakes the program after a virtual clock moved
    void waitUntilIdle();  // headless: until the program waits with nothing to do
    AwaitedInput awaitedInput() const;
    std::optional<double> awaitedReading() const;
    void powerOff();
    void setRescueUnsavedWork(bool on);
    bool rescueUnsavedWork() const;
    void setPacing(const Pacing& pacing);
    void markEnded(ProgramEnd::Kind kind);
    bool ended() const;
    ProgramEnd::Kind endKind() const;
    DisplaySnapshot snapshot() const;
    SnapshotChanges refreshSnapshot(DisplaySnapshot& s) const;
    void setPictureListener(std::function<void()> listener);
    bool watchPicture(const DisplaySnapshot& shown);

    // The model (guarded by the mutex).
    TextDisplay display;
    std::deque<std::string> keys;
    FunctionKeyTable functionKeys;

  private:
    struct ActiveLock;
    void throwIfPoweredOff() const;
    ErrorAnswer dispatch(ErrorCode code, std::string_view operation);
    void payWorkDebt();
    void idleWaitFor(AwaitedInput awaited, std::optional<double> until);
    void deliverFunctionKeyAsInput(int key);
    void queueKey(KeyPress key);  // under the lock
    void inputArrived();
    bool pictureChangedLately(double within);  // under the lock
    void pictureMayShow();                     // under the lock: tells the host of a change
    void stepDone();                           // under the lock, after each step body
    // A wait for a key on the real clock (under the lock); the time it takes pays owed pacing.
    void realWait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
                  const std::function<bool()>& woken);

    ConsolePorts ports_;
    mutable std::mutex mutex_;
    ConditionWait ownWait_;
    WaitPort* wait_;                                // program waits for input or time
    std::condition_variable idleCv_;                // frontend waits for the program to go idle
    std::unique_lock<std::mutex>* lock_ = nullptr;  // the lock of the running step
    unsigned long inputGeneration_ = 0;
    bool idle_ = false;
    AwaitedInput awaited_ = AwaitedInput::Key;  // what the idle machine waits for
    std::optional<double> idleUntil_;           // the clock reading the idle wait ends at, if any
    bool poweredOff_ = false;
    bool rescueUnsavedWork_ = false;
    bool ended_ = false;
    ProgramEnd::Kind endKind_ = ProgramEnd::Kind::Normal;

    ErrorHandler handler_;
    bool handlerRunning_ = false;
    Place place_;  // nowhere in particular until the program names one
    std::string failedOperation_;
    double workDebt_ = 0;                   // units charged by the running step
    int pacingHolds_ = 0;                   // PacedTogether scopes alive: owed time is not slept
    double pacingOwed_ = 0;                 // seconds of pacing not slept yet
    double pacingSleptUntil_ = -1e9;        // the clock's reading when the last pacing sleep ended
    DisplaySnapshot polledPicture_;         // the picture at the last poll that looked at it
    double pictureChangedAt_ = -1e9;        // the clock's reading when a poll last saw it change
    bool movedSincePoll_ = false;           // see moved()
    std::optional<double> observedChange_;  // the earliest change of a reading taken since
    std::function<void()> pictureListener_;
    DisplaySnapshot hostPicture_;  // what the host showed when it began to watch
    bool pictureTold_ = true;      // the host does not watch, or was told of a change
    double nextBusyTell_ = 0;      // the clock's reading at which a busy program tells again
};

// Binds the running step's lock so that waits inside a body can release it.
struct ConsoleCore::ActiveLock {
    ActiveLock(ConsoleCore& core, std::unique_lock<std::mutex>& lock) : core_(core) {
        core_.lock_ = &lock;
    }
    ~ActiveLock() { core_.lock_ = nullptr; }
    ConsoleCore& core_;
};

template <class Body>
auto ConsoleCore::step(std::string_view operation, Body&& body) -> decltype(body()) {
    using Result = decltype(body());
    boundary();
    for (;;) {
        std::optional<ErrorCode> failed;
        {
            std::unique_lock lock(mutex_);
            throwIfPoweredOff();
            ActiveLock active(*this, lock);
            try {
                if constexpr (std::is_void_v<Result>) {
                    body();
                    stepDone();
                    lock.unlock();
                    payWorkDebt();
                    return;
                } else {
                    Result result = body();
                    stepDone();
                    lock.unlock();
                    payWorkDebt();
                    return result;
                }
            } catch (const ConsoleFailure& f) {
                failed = f.code;
            }
        }
        if (dispatch(*failed, operation) == ErrorAnswer::Next) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
    }
}

}  // namespace quill
