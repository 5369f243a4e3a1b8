// The Edit command's start, key loop and exit.
#include "show/editor/edit_command.h"

#include <algorithm>

#include "show/editor/editor_texts.h"
#include "show/editor/event_entry.h"
#include "show/editor/event_line_editor.h"

namespace quill {

namespace {

constexpr CursorPlacement kPromptCursor{
    .row = 2, .column = 1, .visible = true, .firstLine = 6, .lastLine = 7};

std::string helpText() {
    std::string text;
    for (std::size_t i = 0; i < editor::kHelpEntries.size(); ++i) {
        text += editor::kHelpEntries[i];
        if (i + 1 < editor::kHelpEntries.size())
            text.resize((i + 1) * editor::kHelpEntryWidth, ' ');
    }
    return text;
}

}  // namespace

void ShowEditor::editCommand() {
    EditCommand(*this).run();
}

EditCommand::EditCommand(ShowEditor& editor)
    : editor_(editor), console_(editor.console()), table_(editor.table()), prompts_(console_) {}

void EditCommand::run() {
    readShowName();
    if (table_.eventNumber == 0) {
        table_.eventNumber = 1;
        editor_.homeList();
    } else {
        table_.eventNumber =
            static_cast<std::int16_t>(std::min<int>(table_.eventNumber + 1, kFullTableEventNumber));
    }
    editor_.startEditing();
    for (;;) {
        showStatus();
        const std::string key = console_.keyboard().pollKey();
        if (!key.empty()) takeKey(key);
    }
}

// Keys typed before the command are dropped. An empty name is refused while the show has none.
void EditCommand::readShowName() {
    Keyboard& keyboard = console_.keyboard();
    for (;;) {
        keyboard.discardTypedKeys();
        keyboard.setKeyEvents(0, KeyEvents::Off);
        console_.screen().placeCursor(CursorPlacement{.row = 1,
                                                      .column = editor::kNameColumn,
                                                      .visible = true,
                                                      .firstLine = 6,
                                                      .lastLine = 7});
        const std::string name = prompts_.text(PromptId::ShowName);
        if (!name.empty()) {
            table_.CurrentShowName = UpperCase(name);
            console_.screen().printAt(1, editor::kNameColumn, table_.CurrentShowName,
                                      LineEnd::Break);
            return;
        }
        if (!table_.CurrentShowName.empty()) return;
        console_.speaker().beep();
    }
}

// Rewritten for as long as no key comes.
void EditCommand::showStatus() {
    Screen& screen = console_.screen();
    screen.placeCursor(1, editor::kStatusColumn);
    screen.printText({editor::kPageLabel, Single(editor_.pageNumber())}, LineEnd::Break);
    screen.placeCursor(2, editor::kStatusColumn);
    screen.printText({editor::kEventsLabel, Single(table_.eventNumber - 1)}, LineEnd::Break);
    screen.placeCursor(2, 1);
    screen.printText({editor::kCommandPrompt, Single(table_.eventNumber)});
}

void EditCommand::takeKey(const std::string& key) {
    if (key.size() == 1) console_.screen().printAt(2, editor::kKeyEchoColumn, key);
    if (key == "X" || key == "x") exit();
    if (isExtended(key)) {
        editor_.pageList(scanCodeOf(key));
    } else if (key[0] == ascii::kEnter) {
        if (table_.eventNumber < kFullTableEventNumber) {
            ++table_.eventNumber;
        } else {
            console_.speaker().beep();  // there is no slot above 200
        }
    } else if (key[0] == ascii::kBackspace) {
        table_.eventNumber = static_cast<std::int16_t>(std::max(table_.eventNumber - 1, 1));
    } else {
        console_.screen().placeCursor(kPromptCursor);
        if (helpShown_) {
            helpShown_ = false;
            editor_.blankPromptRows();
        }
        takeCommand(UpperCase(key)[0]);
    }
}

void EditCommand::takeCommand(char letter) {
    switch (letter) {
        case 'D':
            deleteEvent();
            break;
        case 'E':
            editEvent();
            break;
        case 'H':
            showHelp();
            break;
        default:
            if (table_.eventNumber >= kFullTableEventNumber) {
                console_.speaker().beep();  // the table is full: no slot for another event
            } else {
                EventEntry(editor_, prompts_).run(letter);
            }
            break;
    }
}

std::optional<int> EditCommand::typedEventNumber(PromptId id) {
    const long k = roundHalfAway(prompts_.number(id));
    if (k >= 1 && k <= MAX_SHOW_EVENTS) return static_cast<int>(k);
    console_.speaker().beep();
    return std::nullopt;
}

// Only an event in front of the number on the prompt can be deleted.
void EditCommand::deleteEvent() {
    const auto k = typedEventNumber(PromptId::Delete);
    if (k && *k >= table_.eventNumber) {
        console_.speaker().beep();
    } else if (k) {
        DeleteShowEvent(table_, *k);
        editor_.blankEventList();
        editor_.drawEventList(table_.eventNumber - 1);
    }
    editor_.blankPromptRows();
}

// The list is not redrawn: it shows the old text until the next redraw.
void EditCommand::editEvent() {
    if (const auto k = typedEventNumber(PromptId::EditLine)) {
        editEventText(console_, table_.slots[static_cast<std::size_t>(*k)]);
    }
    editor_.blankPromptRows();
}

void EditCommand::showHelp() {
    console_.screen().printAt(3, 1, helpText(), LineEnd::Break);
    helpShown_ = true;
}

// Empty slots are removed and the events sorted by start time; the count text follows.
void EditCommand::exit() {
    editor_.blankPromptRows();
    Screen& screen = console_.screen();
    screen.placeCursor(3, editor::kSortingColumn);
    screen.setTextColours(editor::kBlinkingWhite);
    screen.printText(editor::kSorting, LineEnd::Break);
    screen.setTextColours(editor::kWhite);
    editor_.homeList();
    editor_.finishEditing();
    editor_.drawEventList(table_.eventNumber);
    screen.printAt(3, editor::kSortingColumn, std::string(editor::kSortingBlanks, ' '),
                   LineEnd::Break);
    throw Jump{ReentryPoint::WaitForCommandKey};
}

}  // namespace quill
