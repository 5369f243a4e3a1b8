// Start-up and the trampoline that serves the re-entry points.
#include "shell/menu_shell.h"
#include "shell/shell_state.h"

namespace quill {

void startUp(Shell& shell) {
    Screen& screen = shell.console.screen();
    screen.selectScreen({.mode = cga::ScreenMode::Colour320});
    screen.clearScreen();
    screen.showKeyLabels(false);
    screen.setGraphicsColours(16, 2);
    putMenuErrorHandlerInForce(shell);
    runTitle(shell);
}

namespace {

[[noreturn]] void enter(Shell& shell, ReentryPoint point) {
    switch (point) {
        case ReentryPoint::BuildMenuPages:
            buildMenuPages(shell);
        case ReentryPoint::EnterMainMenu:
            enterMainMenu(shell);
        case ReentryPoint::MenuKeyLoop:
            if (shell.menuModeLeft) buildMenuPages(shell);
            menuKeyLoop(shell);
        case ReentryPoint::DrawEditorScreen:
            shell.editor.drawEditorScreen();
        case ReentryPoint::WaitForCommandKey:
            shell.editor.waitForCommandKey();
        case ReentryPoint::RetryActivity:
            shell.fileActivity.runPending(shell);
    }
    buildMenuPages(shell);
}

}  // namespace

void runFrom(Shell& shell, ReentryPoint first) {
    ReentryPoint next = first;
    for (;;) {
        try {
            enter(shell, next);
        } catch (const Jump& jump) {
            next = jump.point;
        }
    }
}

void runQuillomatic(Console& console) {
    Shell shell{console};
    startUp(shell);
    runFrom(shell, ReentryPoint::BuildMenuPages);
}

}  // namespace quill
