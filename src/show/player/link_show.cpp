// The link event: the show named by the details replaces the current one. The name is taken
// first, so when the file cannot be read the editor comes back with the link's name and the
// events of the show that held the link.
#include <string>

#include "show/files/show_file.h"
#include "show/player/player_run.h"

namespace quill {

void linkShow(PlayerRun& run, const EventText& event) {
    run.table.CurrentShowName = std::string(linkedShow(event));
    ReadShowFile(run.console, run.table, run.table.CurrentShowName);
}

}  // namespace quill
