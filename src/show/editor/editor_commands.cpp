// Entering the slide show, the function-key commands, and the exit question.
#include <array>
#include <utility>

#include "show/editor/editor_texts.h"
#include "show/editor/file_commands.h"
#include "show/editor/show_editor.h"
#include "show/files/show_file.h"

namespace quill {

namespace {

// What each of F1..F10 does. F7-F9 do nothing, so whatever they interrupted goes on.
enum class KeyCommand : std::uint8_t { Edit, Run, Load, Save, Clear, Files, Nothing, Exit };
constexpr std::array<KeyCommand, 10> kKeyCommands{
    KeyCommand::Edit,    KeyCommand::Run,   KeyCommand::Load,    KeyCommand::Save,
    KeyCommand::Clear,   KeyCommand::Files, KeyCommand::Nothing, KeyCommand::Nothing,
    KeyCommand::Nothing, KeyCommand::Exit};

[[noreturn]] void endAtWaitForCommandKey() {
    throw Jump{ReentryPoint::WaitForCommandKey};
}

}  // namespace

void ShowEditor::enterShowEditor(ErrorHandler errorHandler) {
    setUpShowEditor(std::move(errorHandler));
    drawEditorScreen();
}

void ShowEditor::playShow(ErrorHandler errorHandler, std::string_view showName, bool loop) {
    setUpShowEditor(std::move(errorHandler));
    table_.CurrentShowName = ShowFileName(showName);
    ReadShowFile(console_, table_, table_.CurrentShowName);
    if (loop) player_.loopShow = table_.CurrentShowName;
    console_.keyboard().setKeyEvents(0, KeyEvents::On);
    RunShow(console_, table_, player_, slots_);
}

// The table emptied, the editor's handler in force, the editor's text screen and its keys.
void ShowEditor::setUpShowEditor(ErrorHandler errorHandler) {
    console_.control().setErrorHandler(std::move(errorHandler));
    editing_ = false;
    player_.runScreenShown = false;
    ClearShowEventTable(table_);
    Screen& screen = console_.screen();
    screen.selectScreen({.mode = cga::ScreenMode::Text80,
                         .colourEnabled = false,
                         .writtenPage = 0,
                         .shownPage = 0});
    screen.selectScreen({.mode = cga::ScreenMode::Mono640});
    screen.selectScreen(
        {.mode = cga::ScreenMode::Text80, .colourEnabled = false, .writtenPage = 0});
    bindCommandKeys();
    screen.placeCursor(
        CursorPlacement{.row = 1, .column = 1, .visible = true, .firstLine = 6, .lastLine = 7});
}

// Binds and labels F1..F10; their events stay off until the waiting state. A command that
// works on the editor screen, pressed while a show runs or while the message that ended a run
// waits, first ends the run and restores the editor's text screen, so it never meets the
// 40-column graphics screen. A Run pressed during
// a run waits (its key is held) and starts a new run after the current one.
void ShowEditor::bindCommandKeys() {
    Keyboard& keyboard = console_.keyboard();
    for (int key = 1; key <= 10; ++key) {
        const auto index = static_cast<std::size_t>(key - 1);
        switch (kKeyCommands[index]) {
            case KeyCommand::Edit:
                bindOnEditorScreen(key, [this] { editCommand(); });
                break;
            case KeyCommand::Run:
                keyboard.bindKey(key, [this] { RunShow(console_, table_, player_, slots_); });
                break;
            case KeyCommand::Load:
                bindOnEditorScreen(key, [this] { LoadCommand(*this); });
                break;
            case KeyCommand::Save:
                bindOnEditorScreen(key, [this] { SaveCommand(*this); });
                break;
            case KeyCommand::Clear:
                bindOnEditorScreen(key, [this] { ClearCommand(*this); });
                break;
            case KeyCommand::Files:
                bindOnEditorScreen(key, [this] { FilesCommand(*this); });
                break;
            case KeyCommand::Nothing:
                keyboard.bindKey(key, [] {});
                break;
            case KeyCommand::Exit:
                bindOnEditorScreen(key, [this] { exitQuestion(); });
                break;
        }
        console_.screen().setKeyLabel(key, editor::kKeyLabels[index]);
    }
}

void ShowEditor::bindOnEditorScreen(int key, FunctionKeyTable::Handler command) {
    console_.keyboard().bindKey(key, [this, command = std::move(command)] {
        leaveRunningShow();
        command();
    });
}

// The run is abandoned (the command's jump unwinds it); the editor's screen comes back as its
// full redraw draws it, with the label line.
void ShowEditor::leaveRunningShow() {
    if (!player_.runScreenShown) return;
    player_.running = false;
    redrawEditorScreen();
    console_.screen().showKeyLabels(true);
}

// "Y" or "y" leaves for the rebuilt main menu without asking about unsaved events; any other
// key blanks the question and waits again, the screen not redrawn. Leaving, the commands'
// keys are switched off and a press remembered meanwhile (F10 again, a Run held during a run)
// is dropped: it would run in the menu, over a slide show already left.
void ShowEditor::exitQuestion() {
    const std::string key = askToConfirm(editor::kConfirmExit);
    if (key == "Y" || key == "y") {
        console_.keyboard().dropKeyEvents();
        throw Jump{ReentryPoint::BuildMenuPages};
    }
    blankPromptRows();
    endAtWaitForCommandKey();
}

}  // namespace quill
