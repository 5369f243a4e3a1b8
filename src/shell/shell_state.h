// The long-lived state of the menu shell, shared by its routines for the whole run.
#pragma once

#include "console/console.h"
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
    ShowEditor editor{console};
};

// Routines of the shell. Each either runs for ever (the key loop) or ends by entering
// another routine or throwing a Jump to a re-entry point.
void startUp(Shell& shell);
void runTitle(Shell& shell);
[[noreturn]] void buildMenuPages(Shell& shell);
[[noreturn]] void enterMainMenu(Shell& shell);
[[noreturn]] void menuKeyLoop(Shell& shell);
void drawInformationPage(Console& console);
void drawInstructionsPage(Console& console);
void dispatchInstructionsItem(Shell& shell, int item);
ErrorAnswer menuErrorHandler(Shell& shell, ErrorCode code, Place place);
void putMenuErrorHandlerInForce(Shell& shell);
ErrorAnswer showErrorHandler(Console& console, ErrorCode code, Place place);

}  // namespace quill
