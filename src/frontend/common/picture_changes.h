// The console's word that the picture changed, for a frontend whose loop runs on a thread of
// its own: for its lifetime the console's picture listener marks a change and wakes the loop.
// `wake` runs on the program's thread with the machine's lock held, so it must only wake the
// loop (an eventfd, an event posted to it).
#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include "console/console_host.h"

namespace quill::frontend {

class PictureChanges {
  public:
    PictureChanges(Console& console, std::function<void()> wake) : console_(console) {
        hostSide(console_).setPictureListener([this, wake = std::move(wake)] {
            told_.store(true);
            wake();
        });
    }
    ~PictureChanges() { hostSide(console_).setPictureListener({}); }
    PictureChanges(const PictureChanges&) = delete;
    PictureChanges& operator=(const PictureChanges&) = delete;

    // Whether the console told of a change (or of the program's end) since the last call.
    bool take() { return told_.exchange(false); }

  private:
    Console& console_;
    std::atomic<bool> told_{false};
};

}  // namespace quill::frontend
