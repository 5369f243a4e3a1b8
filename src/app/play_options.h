// Play-only mode's options on the command line of the window and of the script driver:
// --play SHOW.SHW plays that show at once, --loop starts it again after "THE END".
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "console/console_host.h"
#include "shell/menu_shell.h"

namespace quill {

inline void addPlayOptions(CLI::App& app, StartOptions& options) {
    const CLI::Validator dosName(
        [](const std::string& name) {
            return parseDosName(name) ? std::string()
                                      : "not a DOS file name (up to 8 characters, a full stop "
                                        "and up to 3 more, on a drive: C:, the working "
                                        "directory, or one of QUIL_DRIVE_X)";
        },
        "DOS NAME");
    CLI::Option* play = app.add_option("--play", options.playShow,
                                       "play this show at once, without the title and the menu; "
                                       "Esc or its end leads to the slide-show editor")
                            ->check(dosName);
    app.add_flag("--loop", options.loop, "with --play: start the show again after \"THE END\"")
        ->needs(play);
}

}  // namespace quill
