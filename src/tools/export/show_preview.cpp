// What the exporter knows of a show before it plays it: whether play-only mode can read it,
// and how long its recording will be where that can be told from its events.
#include <algorithm>

#include "frontend/headless/headless_machine.h"
#include "show/files/show_file.h"
#include "show/player/event_reading.h"
#include "tools/export/export_parts.h"

namespace quill::show_export {

namespace {

// Raised by the preview's error handler: the show file cannot be read whole.
struct ReadFailed {
    ErrorCode code;
};

// A show without links and clock resets lasts until its latest start time is due (when the
// clock's rounded reading reaches it, half a second before), plus the time each question or
// wait and "THE END" are held (the show clock does not count the answering). Drawing may take
// longer.
std::optional<double> expectedLength(const ShowEventTable& table, double holdSeconds) {
    double latest = 0;
    int held = 1;  // "THE END"
    for (int k = 1; k <= table.eventNumber; ++k) {
        const std::optional<EventText> event = splitEvent(table.slots[static_cast<std::size_t>(k)]);
        if (!event) break;  // the run stops there
        const char letter = event->letter();
        if (letter == 'L' || letter == 'R') return std::nullopt;
        if (letter == 'Q' || letter == 'W') ++held;
        latest = std::max(latest, startTime(*event).toDouble());
    }
    if (latest >= kNeverReachedStartTime.toDouble()) return std::nullopt;
    return std::max(0.0, latest - 0.5) + held * holdSeconds;
}

}  // namespace

ShowPreview previewShow(const ShowOnDrives& show, double holdSeconds) {
    ShowPreview preview{"the show could not be read", std::nullopt};
    HeadlessSetup setup;
    setup.drives = show.drives;
    HeadlessMachine machine(
        [&](Console& c) {
            c.control().setErrorHandler([&c](ErrorCode code, Place) -> ErrorAnswer {
                c.control().closeFiles();
                throw ReadFailed{code};
            });
            ShowEventTable table;
            try {
                ReadShowFile(c, table, show.name);
            } catch (const ReadFailed& failed) {
                // Play-only mode shows the error and never starts the run.
                preview.unreadable = std::string(standardText(failed.code));
                return;
            }
            preview.unreadable.clear();
            preview.seconds = expectedLength(table, holdSeconds);
        },
        std::move(setup));
    return preview;
}

}  // namespace quill::show_export
