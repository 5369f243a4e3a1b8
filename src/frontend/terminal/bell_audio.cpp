/*
 * Counts the bells due under one mutex until the frontend collects them.
 */
#include "frontend/terminal/bell_audio.h"

#include <algorithm>
#include <utility>

namespace quill::terminal {

void BellAudio::alert(const Tone& tone) {
    const double now = now_();
    bool ring = false;
    {
        std::lock_guard lock(mutex_);
        ring = now >= soundingUntil_;
        if (ring) ++due_;
        soundingUntil_ = std::max(now, soundingUntil_) + tone.seconds;
    }
    // Called after the lock is released, so the callback may itself call takeBells() without
    // deadlock.
    if (ring) rung_();
}

void BellAudio::silence() {
    std::lock_guard lock(mutex_);
    due_ = 0;
}

int BellAudio::takeBells() {
    std::lock_guard lock(mutex_);
    return std::exchange(due_, 0);
}

}  // namespace quill::terminal
