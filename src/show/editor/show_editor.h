// The slide-show editor: the show in memory, the editor screen with its event list, and the
// function-key commands over them.
//
// Screen (80 x 25 text, page 0, colour off): row 1 "Slide Show Name:" and the name; rows 2-5
// prompts, help and messages; row 6 the column header; rows 7-23 the event list, one event a
// row; row 25 the function-key labels.
//
// Control never returns up the call stack: every command ends by throwing
// Jump{ReentryPoint::DrawEditorScreen} (full redraw) or Jump{ReentryPoint::WaitForCommandKey}
// (wait only), or Jump{ReentryPoint::BuildMenuPages} when the user leaves for the main menu.
// The program's trampoline catches the Jump and calls drawEditorScreen or waitForCommandKey.
// Commands run as function-key handlers, so a key pressed during a command starts its own
// command at the next step boundary and the interrupted one is abandoned; F7-F9 do nothing
// and let the interrupted activity go on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "program_flow.h"
#include "show/files/image_file.h"
#include "show/player/show_player.h"
#include "show/show_event_table.h"

namespace quill {

// The list shows 17 events, on screen rows 7 to 23.
inline constexpr int kListFirstRow = 7;
inline constexpr int kListLastRow = 23;
inline constexpr int kListLength = kListLastRow - kListFirstRow + 1;
// PgUp and PgDn move the list by 15 events; the page number counts in the same steps.
inline constexpr int kListPageStep = 15;

// The highest event number the Edit command moves to: with it the table is full (200 events)
// and no event command is taken.
inline constexpr int kFullTableEventNumber = MAX_SHOW_EVENTS + 1;

class ShowEditor {
  public:
    // `slots`: the program's picture slots, which shows load pictures into and draw from.
    ShowEditor(Console& console, PictureSlots& slots) : console_(console), slots_(slots) {}
    ShowEditor(const ShowEditor&) = delete;
    ShowEditor& operator=(const ShowEditor&) = delete;

    // Entered from the main menu: puts `errorHandler` (the slide show's) in force, empties the
    // table, resets the display to the colour-disabled text mode on page 0, binds F1-F10 with
    // their labels and draws the editor screen.
    [[noreturn]] void enterShowEditor(ErrorHandler errorHandler);
    // Play-only start: sets the slide show up as enterShowEditor does, reads the show of the
    // DOS name (".SHW" appended when it has no full stop) as Load does and runs it, function
    // keys live as after Run. With `loop` the run starts again with that show after "THE END".
    // Every end of the run, and an error reading the show, leads to the editor as usual.
    [[noreturn]] void playShow(ErrorHandler errorHandler, std::string_view showName, bool loop);
    // Selects the text mode, redraws rows 1 to 6 and (when the show has a name) the list, then
    // waits. Where the file commands, every end of a show and the error handler resume.
    [[noreturn]] void drawEditorScreen();
    // drawEditorScreen's drawing without the wait: the text mode, rows 1 to 6 and the list.
    void redrawEditorScreen();
    // Shows the label line, switches every function key's command on and waits for one.
    [[noreturn]] void waitForCommandKey();

    // The event list. `count` is the number of events the list may show: eventNumber outside
    // the Edit command, eventNumber - 1 during it. Draws list rows for events listOffset + 1
    // onwards (at most 17) and blanks the list rows below them; never writes above row 7.
    void drawEventList(int count);
    void blankEventList();   // 80 blanks on each of rows 7 to 23
    void blankPromptRows();  // 80 blanks on each of rows 2 to 5
    // A question at row 2, column 1, answered by one key that is not shown.
    std::string ask(std::string_view question);
    // ask, for a question whose "yes" throws the show away or writes over a file: the keys
    // typed before it are dropped first, as the command wait reads no keys and they would
    // answer it unseen.
    std::string askToConfirm(std::string_view question);
    // During the Edit command: pages forward by 8 events at a time until event eventNumber's
    // row is on the list, and redraws the list when it moved.
    void scrollToCurrentEvent();
    // During the Edit command: pages back by 15 events at a time until event eventNumber's row
    // is not above the list, and redraws the list when it moved (needed after paging past the
    // end of the show).
    void pageBackToCurrentEvent();
    // A paging key of the Edit command's key loop, by its scan code: Home, PgUp, PgDn, End;
    // any other extended key only redraws the list.
    void pageList(std::uint8_t scanCode);
    // The Edit command's reset of the page to the first event (nothing is drawn).
    void homeList() { listOffset_ = 0; }
    // The Edit command's table is in its editing state from here on (the event number one past
    // its events) until finishEditing.
    void startEditing() { editing_ = true; }
    // The Edit command's end of the table (empty slots removed, the events sorted, the count)
    // when an Edit command runs: by its exit, and at the next re-entry point when an error's
    // message abandoned it, so no empty event is left behind. Nothing is drawn.
    void finishEditing();

    // The show's events when they differ from those a show file last held (loaded or saved),
    // else nullopt; nullopt too for a show without events. During the Edit command these are
    // the events as its exit would leave them: empty slots removed, sorted by start time (an
    // event still being entered is not one of them).
    std::optional<std::vector<ShowEvent>> unsavedEvents() const;

    // The number shown after "PAGE".
    int pageNumber() const { return listOffset_ / kListPageStep + 1; }
    int listOffset() const { return listOffset_; }
    int listRows() const { return listRows_; }
    ShowEventTable& table() { return table_; }
    PlayerState& player() { return player_; }
    PictureSlots& pictureSlots() { return slots_; }
    const ShowEventTable& table() const { return table_; }
    Console& console() { return console_; }

  private:
    void setUpShowEditor(ErrorHandler errorHandler);
    void bindCommandKeys();
    // Binds a command that works on the editor screen: pressed during a run, it first ends
    // the run and restores the editor's text screen.
    void bindOnEditorScreen(int key, FunctionKeyTable::Handler command);
    void leaveRunningShow();
    void editCommand();
    void exitQuestion();
    void drawListRow(int listRow);

    Console& console_;
    PictureSlots& slots_;
    ShowEventTable table_;
    PlayerState player_;
    bool editing_ = false;  // the Edit command's table: its event number one past its events
    int listOffset_ = 0;    // events above the list: list row r shows event listOffset + r
    int listRows_ = 0;      // events on the current page: count - listOffset, at most 17
};

}  // namespace quill
