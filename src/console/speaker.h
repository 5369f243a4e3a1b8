// The speaker: the beep, and the tones that line typing and music make.
#pragma once

namespace quill {

class ConsoleCore;

class Speaker {
public:
    explicit Speaker(ConsoleCore& core) : core_(core) {}

    // A short 800 Hz tone (a quarter of a second). The program goes on while it sounds.
    void beep();

private:
    ConsoleCore& core_;
};

}  // namespace quill
