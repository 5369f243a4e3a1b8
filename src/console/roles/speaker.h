// The speaker: the beep, and the tones that line typing and music make.
#pragma once

#include <string_view>

#include "console/model/music_queue.h"
#include "console/text/music_macro.h"

namespace quill {

class ConsoleCore;

class Speaker {
  public:
    explicit Speaker(ConsoleCore& core) : core_(core) {}

    // A short 800 Hz tone (a quarter of a second). The program goes on while it sounds.
    void beep();

    // Plays a tune of the music macro language (see music_macro.h). A text that is refused
    // raises IllegalFunctionCall (5) before anything sounds or any setting changes. Tempo,
    // length, octave, articulation and the MF/MB mode carry over from tune to tune. The notes
    // join the 32-note queue and go to the audio sink at once; when the queue is full the
    // operation waits for room. When the mode at the tune's end is MF, it then waits until the
    // tune has sounded; with MB it returns as soon as the last note is queued. Waits are on
    // the console's clock (a virtual clock waits until its owner advances it).
    void playTune(std::string_view text);

  private:
    void queueNote(const MusicNote& note);

    ConsoleCore& core_;
    MusicState music_{};
    MusicQueue queue_{};
};

}  // namespace quill
