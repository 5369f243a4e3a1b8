// The link event: the show named by the details replaces the current one. The name is taken
// first, so when the file cannot be read the editor comes back with the link's name and the
// events of the show that held the link.
//
// A chain of links that comes back to a show without any wait on the way (every event due at
// once) would go round for ever as fast as the machine runs, reading its files again and
// again and never looking at a key for long: such a link first waits for the show clock's next
// second, so the machine sleeps in between and Esc ends the run as in any wait.
#include <algorithm>
#include <string>

#include "show/files/show_file.h"
#include "show/player/player_run.h"

namespace quill {

void linkShow(PlayerRun& run, const EventText& event) {
    const std::string name = UpperCase(linkedShow(event));
    if (std::find(run.linkedWithoutWait.begin(), run.linkedWithoutWait.end(), name) !=
        run.linkedWithoutWait.end()) {
        run.clock.waitForNextReading();
        runWaited(run);
    }
    run.linkedWithoutWait.push_back(name);
    run.table.CurrentShowName = std::string(linkedShow(event));
    ReadShowFile(run.console, run.table, run.table.CurrentShowName);
    run.state.show = run.table.CurrentShowName;
}

}  // namespace quill
