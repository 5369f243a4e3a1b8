#include "console/model/console_core.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace quill {

namespace {

constexpr double kBeepSeconds = 0.25;
// How long the poll of a polling loop that moves the machine (the title's dots) waits for a key
// when its work was not paced just now (unpaced, or a loop that is not paced): a key ends the
// wait at once; the wait keeps such a loop from spinning. On a virtual clock such a loop turns
// every 10 ms of it (a script's `wait 1` at the title draws 100 dots). A loop whose turns move
// nothing waits for a key, or for the next reading of a clock it reads.
constexpr auto kRealPollWait = std::chrono::milliseconds(20);
constexpr double kVirtualPollTurn = 0.01;
// A busy program that changed the picture and has not waited or slept for a display frame
// tells its host, so the host shows what it draws in a long stretch of work.
constexpr double kBusyTellPeriod = 1.0 / 60;
// Pacing sleeps are gathered until they are worth a sleep of their own (on the real clock as
// the pacing says, a display frame: the title's dots come some 450 a second, the program's
// thread wakes some 60 times), and a long one is slept in slices, so that a machine switched
// off in the middle of it ends soon. Time the program spends waiting for a key on the real
// clock (a poll's wait, a key wait) pays what it owes. A paced virtual clock (a recording)
// moves in 2 ms steps.
constexpr double kSmallestPacingSleep = 0.002;
constexpr double kLongestPacingSleep = 0.05;
// The longest single wait on the real clock; callers wait again until their time has come.
constexpr double kLongestRealWait = 1.0;

// Sets a flag for as long as an error handler runs, however it ends.
struct FlagScope {
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    bool& flag_;
};

}  // namespace

std::chrono::nanoseconds realWaitSlice(double seconds) {
    if (!(seconds > 0)) return std::chrono::nanoseconds(0);  // also NaN
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(std::min(seconds, kLongestRealWait)));
}

ConsoleCore::ConsoleCore(ConsolePorts ports)
    : ports_(ports),
      wait_(ports.wait ? ports.wait : &ownWait_),
      rescueUnsavedWork_(ports.rescueUnsavedWork) {}

void ConsoleCore::throwIfPoweredOff() const {
    if (poweredOff_) throw ProgramEnd{ProgramEnd::Kind::PoweredOff};
}

void ConsoleCore::boundary() {
    for (;;) {
        std::optional<int> key;
        {
            std::lock_guard lock(mutex_);
            throwIfPoweredOff();
            if (handlerRunning_) return;
            key = functionKeys.takeRunnable();
            if (!key) return;
        }
        // The key is held while its handler runs and on again however the handler ends.
        struct Release {
            ConsoleCore& core;
            int key;
            ~Release() {
                std::lock_guard lock(core.mutex_);
                core.functionKeys.release(key);
            }
        } release{*this, *key};
        functionKeys.handler (*key)();
    }
}

void ConsoleCore::idleWait(std::optional<double> until) {
    idleWaitFor(until ? AwaitedInput::Time : AwaitedInput::Key, until);
}

void ConsoleCore::observeClock(double changeAt) {
    if (!observedChange_ || changeAt < *observedChange_) observedChange_ = changeAt;
}

void ConsoleCore::pollWait() {
    throwIfPoweredOff();
    const double pollWait = std::chrono::duration<double>(kRealPollWait).count();
    const bool turnMoved = pictureChangedLately(pollWait) || std::exchange(movedSincePoll_, false);
    const std::optional<double> observed = std::exchange(observedChange_, std::nullopt);
    if (ports_.time->isVirtual()) {
        // The host moves the clock to the loop's next turn, or to the reading it can see.
        idleWaitFor(AwaitedInput::Key,
                    turnMoved ? std::optional(now() + kVirtualPollTurn) : observed);
        return;
    }
    std::unique_lock<std::mutex>& lock = *lock_;
    const unsigned long seen = inputGeneration_;
    const auto woken = [&] { return poweredOff_ || inputGeneration_ != seen; };
    pictureMayShow();
    if (!turnMoved) {
        if (!observed) {
            realWait(lock, std::nullopt, woken);
        } else if (const auto wait = realWaitSlice(*observed - now()); wait.count() > 0) {
            realWait(lock, std::chrono::duration<double>(wait).count(), woken);
        }
    } else if (pacingOwed_ <= 0 && now() - pacingSleptUntil_ >= pollWait) {
        realWait(lock, pollWait, woken);  // not paced just now
    }
    throwIfPoweredOff();
}

void ConsoleCore::idleWaitFor(AwaitedInput awaited, std::optional<double> until) {
    throwIfPoweredOff();
    std::unique_lock<std::mutex>& lock = *lock_;
    const unsigned long seen = inputGeneration_;
    const auto woken = [&] { return poweredOff_ || inputGeneration_ != seen; };
    pictureMayShow();
    if (ports_.time->isVirtual()) {
        idle_ = true;
        awaited_ = awaited;
        idleUntil_ = until;
        idleCv_.notify_all();
        wait_->wait(lock, std::nullopt, woken);
        idle_ = false;
    } else if (until) {
        const std::chrono::nanoseconds wait = realWaitSlice(*until - now());
        // Owed pacing is not paid by a timed wait: its moment was worked out from a clock that
        // the owed time has not moved yet (a tune's end, say), so that time still comes after.
        if (wait.count() > 0) wait_->wait(lock, std::chrono::duration<double>(wait).count(), woken);
    } else {
        realWait(lock, std::nullopt, woken);
    }
    throwIfPoweredOff();
}

void ConsoleCore::realWait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
                           const std::function<bool()>& woken) {
    const double from = now();
    wait_->wait(lock, seconds, woken);
    pacingOwed_ = std::max(0.0, pacingOwed_ - (now() - from));
}

// A change seen less than half of `within` ago still answers: the picture is looked at (a copy
// of what differs) at most some twice in each `within` while it keeps changing.
bool ConsoleCore::pictureChangedLately(double within) {
    if (now() - pictureChangedAt_ < within / 2) return true;
    if (display.refreshSnapshot(polledPicture_).any) pictureChangedAt_ = now();
    return now() - pictureChangedAt_ < within;
}

std::string ConsoleCore::waitForKey(AwaitedInput awaited) {
    while (keys.empty()) {
        if (ports_.time->isVirtual()) {
            idleWaitFor(awaited, std::nullopt);
        } else {
            throwIfPoweredOff();
            const unsigned long seen = inputGeneration_;
            pictureMayShow();
            realWait(*lock_, std::nullopt, [&] { return poweredOff_ || inputGeneration_ != seen; });
        }
    }
    throwIfPoweredOff();
    std::string key = std::move(keys.front());
    keys.pop_front();
    return key;
}

void ConsoleCore::sound(const Tone& tone) {
    moved();
    if (ports_.audio) ports_.audio->play(tone);
}

void ConsoleCore::alert(const Tone& tone) {
    moved();
    if (ports_.audio) ports_.audio->alert(tone);
}

void ConsoleCore::refusalSound() {
    alert({1000, kBeepSeconds / 4});
    alert({500, kBeepSeconds / 4});
}

void ConsoleCore::payWorkDebt() {
    const Pacing pacing = [&] {
        std::lock_guard lock(mutex_);
        return ports_.pacing;
    }();
    // A virtual clock is paced only when its host asks for it (a recording of the screen):
    // its wait port then lets the time pass on that clock.
    if (ports_.time->isVirtual() && pacing.secondsPerUnit <= 0) {
        workDebt_ = 0;
        return;
    }
    pacingOwed_ += workDebt_ * pacing.secondsPerUnit;
    workDebt_ = 0;
    if (pacingHolds_ > 0) return;
    const double smallest =
        ports_.time->isVirtual() ? kSmallestPacingSleep : pacing.realSleepAtLeast;
    if (pacingOwed_ > 0 && pacingOwed_ >= smallest) {
        std::lock_guard lock(mutex_);
        pictureMayShow();
    }
    while (pacingOwed_ > 0 && pacingOwed_ >= smallest) {
        const double slice = std::min(pacingOwed_, kLongestPacingSleep);
        wait_->pause(slice);
        pacingOwed_ -= slice;
        std::lock_guard lock(mutex_);
        throwIfPoweredOff();
        pacingSleptUntil_ = now();
    }
}

void ConsoleCore::setErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

ErrorAnswer ConsoleCore::dispatch(ErrorCode code, std::string_view operation) {
    failedOperation_ = std::string(operation);
    if (handlerRunning_ || !handler_) fatalErrorReport(code);
    FlagScope running(handlerRunning_);
    return handler_(code, place_);
}

// A line break, the error's standard text and where it arose; then every file is closed and
// the program ends.
void ConsoleCore::fatalErrorReport(ErrorCode code) {
    {
        std::lock_guard lock(mutex_);
        throwIfPoweredOff();
        std::string where = failedOperation_.empty() ? std::string("program") : failedOperation_;
        if (!place_.name.empty()) where += ", " + std::string(place_.name);
        display.lineBreak();
        display.printItem(std::string(standardText(code)) + " in " + where);
        display.lineBreak();
    }
    endProgram(ProgramEnd::Kind::FatalError);
}

void ConsoleCore::endProgram(ProgramEnd::Kind kind) {
    {
        std::lock_guard lock(mutex_);
        for (auto& close : closeAllFiles) close();
    }
    throw ProgramEnd{kind};
}

void ConsoleCore::inputArrived() {
    idle_ = false;
    ++inputGeneration_;
    wait_->wake();
}

void ConsoleCore::press(KeyPress key) {
    press({key});
}

void ConsoleCore::press(std::initializer_list<KeyPress> typed) {
    std::lock_guard lock(mutex_);
    for (const KeyPress key : typed) queueKey(key);
    inputArrived();
}

void ConsoleCore::queueKey(KeyPress key) {
    switch (key.kind) {
        case KeyPress::Kind::Character:
            keys.push_back(std::string(1, static_cast<char>(key.code)));
            break;
        case KeyPress::Kind::Extended:
            keys.push_back(extendedKey(key.code));
            break;
        case KeyPress::Kind::Function:
            if (key.code < 1 || key.code > kFunctionKeys) return;
            if (!functionKeys.press(key.code)) deliverFunctionKeyAsInput(key.code);
            break;
    }
}

// A function key whose events are off types its label, or character 0 and its scan code
// when the label is empty.
void ConsoleCore::deliverFunctionKeyAsInput(int key) {
    const std::string& label = display.keyLabel(key);
    if (label.empty()) {
        keys.push_back(extendedKey(static_cast<std::uint8_t>(scan::kF1 + key - 1)));
        return;
    }
    for (char c : label) keys.push_back(std::string(1, c));
}

void ConsoleCore::timeAdvanced() {
    std::lock_guard lock(mutex_);
    inputArrived();
}

void ConsoleCore::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idleCv_.wait(lock, [&] { return idle_ || ended_; });
}

AwaitedInput ConsoleCore::awaitedInput() const {
    std::lock_guard lock(mutex_);
    if (!idle_ || ended_) return AwaitedInput::Nothing;
    return awaited_;
}

void ConsoleCore::powerOff() {
    std::lock_guard lock(mutex_);
    poweredOff_ = true;
    if (ports_.audio) ports_.audio->silence();
    wait_->wake();
}

void ConsoleCore::setRescueUnsavedWork(bool on) {
    std::lock_guard lock(mutex_);
    rescueUnsavedWork_ = on;
}

bool ConsoleCore::rescueUnsavedWork() const {
    std::lock_guard lock(mutex_);
    return rescueUnsavedWork_;
}

void ConsoleCore::setPacing(const Pacing& pacing) {
    std::lock_guard lock(mutex_);
    ports_.pacing = pacing;
}

void ConsoleCore::markEnded(ProgramEnd::Kind kind) {
    std::lock_guard lock(mutex_);
    ended_ = true;
    endKind_ = kind;
    idleCv_.notify_all();
    if (pictureListener_) pictureListener_();
}

bool ConsoleCore::ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

ProgramEnd::Kind ConsoleCore::endKind() const {
    std::lock_guard lock(mutex_);
    return endKind_;
}

std::optional<double> ConsoleCore::awaitedReading() const {
    std::lock_guard lock(mutex_);
    if (!idle_ || ended_) return std::nullopt;
    return idleUntil_;
}

DisplaySnapshot ConsoleCore::snapshot() const {
    std::lock_guard lock(mutex_);
    return display.snapshot();
}

SnapshotChanges ConsoleCore::refreshSnapshot(DisplaySnapshot& s) const {
    std::lock_guard lock(mutex_);
    return display.refreshSnapshot(s);
}

void ConsoleCore::setPictureListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    pictureListener_ = std::move(listener);
    pictureTold_ = true;  // nothing to tell until the host watches
}

bool ConsoleCore::watchPicture(const DisplaySnapshot& shown) {
    std::lock_guard lock(mutex_);
    hostPicture_ = shown;
    if (display.refreshSnapshot(hostPicture_).any) return false;
    pictureTold_ = false;
    nextBusyTell_ = now() + kBusyTellPeriod;
    return true;
}

// Compares with what the host saw last (a copy of what differs), once the host watches: the
// waits and pauses tell at once, a busy program once a display frame.
void ConsoleCore::pictureMayShow() {
    if (!pictureListener_ || pictureTold_) return;
    nextBusyTell_ = now() + kBusyTellPeriod;
    if (!display.refreshSnapshot(hostPicture_).any) return;
    pictureTold_ = true;
    pictureListener_();
}

void ConsoleCore::stepDone() {
    if (pictureListener_ && !pictureTold_ && now() >= nextBusyTell_) pictureMayShow();
}

}  // namespace quill
