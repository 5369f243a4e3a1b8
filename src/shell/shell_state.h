// The long-lived state of the menu shell, shared by its routines for the whole run.
#pragma once

#include <functional>

#include "console/console.h"
#include "program_flow.h"
#include "shell/configuration.h"
#include "shell/file_activity.h"
#include "show/editor/show_editor.h"
#include "show/files/image_file.h"

namespace quill {

// The key loop's state, shared by the main menu (rows 10..22) and the instructions menu
// (rows 14..18); items stand on every second row.
struct MenuCursor {
    int row = 10;
    int firstRow = 10;
    int lastRow = 22;
    int menu = 1;  // 1 main menu, 2 instructions menu
};

struct Shell {
    Console& console;
    MenuCursor cursor{};
    PictureSlots pictures{};  // the title's logo images, then the shows' pictures
    ShowEditor editor{console, pictures};
    FileActivity fileActivity{};
    DefaultsRecord defaults{};  // the configuration's last answers
    // An activity left the menu's text mode (the configuration's 640 x 200 screen): the key
    // loop is then entered through BuildMenuPages, so the menu is on the screen again.
    bool menuModeLeft = false;
};

// Routines of the shell. Each either runs for ever (the key loop) or ends by entering
// another routine or throwing a Jump to a re-entry point.
// The trampoline: enters `first`, then each re-entry point an activity jumps to.
[[noreturn]] void runFrom(Shell& shell, ReentryPoint first);
// Runs `program` (the program's whole run) and lets its end pass on. However it ends (a
// return, exit, fatal error report, a sibling program started, the machine switched off, a
// fault of the program), a show with unsaved events is first written to its rescue file, on
// the program's thread, with the state the end left (RescueShowFile; below the report for a
// fatal end).
void runRescuingUnsavedShow(Shell& shell, const std::function<void()>& program);
void startUp(Shell& shell);
void runTitle(Shell& shell);
[[noreturn]] void buildMenuPages(Shell& shell);
[[noreturn]] void enterMainMenu(Shell& shell);
[[noreturn]] void menuKeyLoop(Shell& shell);
void drawInformationPage(Console& console);
void drawInstructionsPage(Console& console);
void dispatchInstructionsItem(Shell& shell, int item);
// The sibling programs of the main menu's first two items.
enum class Sibling : std::uint8_t { Quil, Magnifex };
void launchSibling(Shell& shell, Sibling program);
// Main menu item 7: returns to the key loop when the user does not confirm.
void confirmExit(Shell& shell);
// Instructions items 1 and 2: the documentation file on the screen and on the printer.
[[noreturn]] void runDocumentViewer(Shell& shell);
void runDocumentPrinter(Shell& shell);
// Row 25 of the written page: blanked (79 blanks from column 1), and blanked with the help
// line written again from column 1.
void clearStatusRow(Screen& screen);
void restoreHelpLine(Screen& screen);
ErrorAnswer menuErrorHandler(Shell& shell, ErrorCode code, Place place);
void putMenuErrorHandlerInForce(Shell& shell);
// The slide show's handler; an error that stops a run is reported to the player's watcher.
ErrorAnswer showErrorHandler(Console& console, const PlayerState& player, ErrorCode code,
                             Place place);
// showErrorHandler as the handler the slide show puts in force.
ErrorHandler slideShowErrorHandler(Shell& shell);

}  // namespace quill
