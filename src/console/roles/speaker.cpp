#include "console/roles/speaker.h"

#include "console/model/console_core.h"

namespace quill {

void Speaker::beep() {
    core_.step("Beep", [&] { core_.alert({800, 0.25}); });
}

void Speaker::playTune(std::string_view text) {
    core_.step("PlayTune", [&] {
        const auto tune = parseTune(text, music_);
        if (!tune) fail(ErrorCode::IllegalFunctionCall);
        music_ = tune->state;
        for (const MusicNote& note : tune->notes) queueNote(note);
        if (!music_.foreground) return;
        while (core_.now() < queue_.endTime()) core_.idleWait(queue_.endTime());
    });
}

// Waits for room, then queues the note on the clock and hands its tones to the sink.
void Speaker::queueNote(const MusicNote& note) {
    while (!queue_.hasRoom(core_.now())) core_.idleWait(queue_.nextRoomAt());
    queue_.push(core_.now(), note.seconds());
    core_.sound({note.frequency, note.sounding});
    if (note.gap > 0) core_.sound({0, note.gap});
}

}  // namespace quill
