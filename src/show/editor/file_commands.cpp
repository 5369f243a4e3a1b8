// The editor's file commands: Load (F3), Save (F4), Clear (F5) and Files (F6).
#include "show/editor/file_commands.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "show/files/show_file.h"

namespace quill {

namespace {

constexpr std::string_view kLoadPrompt = "ENTER NAME OF SLIDE SHOW TO LOAD";
constexpr std::string_view kSaveQuestion = "IS NAME OF FILE CORRECT (Y/N))";
constexpr std::string_view kSavePrompt = "ENTER FILE NAME TO SAVE";
constexpr std::string_view kClearQuestion = "CLEAR CURRENT SHOW FILE (Y/N)";
constexpr std::string_view kDirectoryQuestion = "DIRECTORY FOR DRIVE";
constexpr std::string_view kHitAnyKey = "HIT ANY KEY TO CONTINUE";
constexpr int kHitAnyKeyIndent = 25;
constexpr std::string_view kEnterKey = "\r";
constexpr std::string_view kEnterDrive = "b";  // what Enter stands for at the drive question
constexpr std::string_view kAllFiles = ":*.*";
constexpr std::size_t kRowBlanks = 79;  // what blanks the name row and the question row

bool isYes(std::string_view key) {
    return key == "Y" || key == "y";
}
bool isNo(std::string_view key) {
    return key == "N" || key == "n";
}

void blankRow(Screen& screen, int row) {
    screen.printAt(row, 1, std::string(kRowBlanks, ' '));
}

// A name typed on row 1 after the prompt and "? "; the cursor stays on the line.
std::string nameOnRowOne(Console& console, std::string_view prompt) {
    console.screen().placeCursor(1, 1);
    return console.keyboard().inputText({.prompt = prompt, .stay = true});
}

[[noreturn]] void redrawEditorScreen() {
    throw Jump{ReentryPoint::DrawEditorScreen};
}

}  // namespace

void LoadCommand(ShowEditor& editor) {
    Console& console = editor.console();
    const std::string typed = nameOnRowOne(console, kLoadPrompt);
    blankRow(console.screen(), 1);
    ShowEventTable& table = editor.table();
    // Set before the file is opened, so a failed load shows the name that failed.
    table.CurrentShowName = ShowFileName(typed);
    ReadShowFile(console, table, table.CurrentShowName);
    redrawEditorScreen();
}

void SaveCommand(ShowEditor& editor) {
    Console& console = editor.console();
    ShowEventTable& table = editor.table();
    if (table.eventNumber <= 0) redrawEditorScreen();
    Screen& screen = console.screen();
    // Keys typed before the question are dropped once; after a wrong key it is asked again
    // and a key typed meanwhile answers it.
    std::string key = editor.askToConfirm(kSaveQuestion);
    for (;;) {
        blankRow(screen, 2);
        if (isYes(key)) break;
        if (isNo(key)) {
            blankRow(screen, 1);
            table.CurrentShowName = nameOnRowOne(console, kSavePrompt);
            break;
        }
        key = editor.ask(kSaveQuestion);
    }
    table.CurrentShowName = ShowFileName(table.CurrentShowName);
    WriteShowFile(console, table, table.CurrentShowName);
    blankRow(screen, 1);
    redrawEditorScreen();
}

void ClearCommand(ShowEditor& editor) {
    const std::string key = editor.askToConfirm(kClearQuestion);
    if (!isYes(key)) {
        editor.blankPromptRows();
        throw Jump{ReentryPoint::WaitForCommandKey};
    }
    ShowEventTable& table = editor.table();
    table.CurrentShowName.clear();
    const int count = std::clamp<int>(table.eventNumber, 0, MAX_SHOW_EVENTS);
    for (int k = 0; k <= count; ++k) table.slots[static_cast<std::size_t>(k)].clear();
    table.eventNumber = 0;
    table.storedEvents.clear();
    editor.blankEventList();
    editor.blankPromptRows();
    redrawEditorScreen();
}

void FilesCommand(ShowEditor& editor) {
    Console& console = editor.console();
    std::string drive = editor.ask(kDirectoryQuestion);
    if (drive == kEnterKey) drive = kEnterDrive;
    Screen& screen = console.screen();
    screen.clearScreen();
    console.files().listDirectory(drive + std::string(kAllFiles));
    screen.printText("", LineEnd::Break);
    screen.printText({std::string(kHitAnyKeyIndent, ' '), kHitAnyKey});
    console.keyboard().readKeys(1);
    screen.clearScreen();
    redrawEditorScreen();
}

}  // namespace quill
