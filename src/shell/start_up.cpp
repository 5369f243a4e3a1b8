// Start-up and the trampoline that serves the re-entry points.
#include "shell/menu_shell.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "show/files/show_file.h"

namespace quill {

namespace {

// The cleared four-colour screen without its label line, and the menu's handler in force.
void startScreen(Shell& shell) {
    Screen& screen = shell.console.screen();
    screen.selectScreen({.mode = cga::ScreenMode::Colour320});
    screen.clearScreen();
    screen.showKeyLabels(false);
    screen.setGraphicsColours(16, 2);
    putMenuErrorHandlerInForce(shell);
}

}  // namespace

void startUp(Shell& shell) {
    startScreen(shell);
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

namespace {

// Play-only mode: the start-up's screen and handler, the title's images in the picture slots
// (a show that moves a slot it never loaded draws them, as after the title), then the player.
[[noreturn]] void playOnly(Shell& shell, const StartOptions& options,
                           const RunStopWatcher& runStopped) {
    startScreen(shell);
    copyTitleImages(shell.pictures);
    shell.editor.player().stopped = runStopped;
    shell.editor.playShow(slideShowErrorHandler(shell), options.playShow, options.loop);
}

[[noreturn]] void run(Shell& shell, const StartOptions& options, const RunStopWatcher& runStopped) {
    if (options.playShow.empty()) {
        startUp(shell);
        runFrom(shell, ReentryPoint::BuildMenuPages);
    }
    try {
        playOnly(shell, options, runStopped);
    } catch (const Jump& jump) {  // the trampoline's first activity
        runFrom(shell, jump.point);
    }
}

void rescueUnsavedShow(Shell& shell, bool onScreen) {
    if (const auto events = shell.editor.unsavedEvents())
        RescueShowFile(shell.console, *events, onScreen);
}

}  // namespace

void runRescuingUnsavedShow(Shell& shell, const std::function<void()>& program) {
    try {
        program();
    } catch (const ProgramEnd& end) {
        rescueUnsavedShow(shell, end.kind == ProgramEnd::Kind::FatalError);
        throw;
    } catch (...) {  // a fault of the program: the thread reports it as a fatal error
        rescueUnsavedShow(shell, true);
        throw;
    }
    rescueUnsavedShow(shell, false);  // a program that returns has ended normally
}

void runQuillomatic(Console& console, const StartOptions& options,
                    const RunStopWatcher& runStopped) {
    Shell shell{console};
    runRescuingUnsavedShow(shell, [&] { run(shell, options, runStopped); });
}

}  // namespace quill
