// A show run on the headless editor with image files on drive C, looked at while it waits at
// a last wait event (so "THE END" stands nowhere on the screen).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console_test_support.h"
#include "show/editor/editor_machine.h"
#include "show/player/image_files.h"

namespace quill::player_test {

struct PictureShow {
    testing_support::ScratchDirectory drive;
    std::optional<EditorMachine> e;

    explicit PictureShow(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, bytes] : files) drive.write(name, bytes);
        e.emplace(testing_support::driveC(drive.path()));
    }
    // Runs a show of these events and a wait event with an empty prompt after them.
    void run(std::vector<std::string> events) {
        events.push_back("0\\W\\");
        e->load(events);
        e->takeSounds();
        e->press("F2");
    }
    // The wait, "THE END" and the editor.
    void finish() { e->press("x", 2); }
    // Whether the run came to the wait event after the given ones.
    bool atTheWait() { return e->editor().player().eventIndex == e->table().eventNumber; }
    std::vector<std::pair<int, int>> lit() { return litPixels(e->machine().snapshot()); }
    int beeps() { return e->takeSounds().beeps; }
};

}  // namespace quill::player_test
