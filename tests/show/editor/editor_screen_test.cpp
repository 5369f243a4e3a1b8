// The editor screen and its function keys on the headless editor: the screen on entry, the
// redraw, the list and its paging, the exit question, and keys pressed during a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/editor/editor_machine.h"

namespace quill {
namespace {

constexpr std::uint8_t kBlackOnWhite = 0x70;
constexpr std::uint8_t kWhiteOnBlack = 0x0F;

std::vector<std::string> numbered(int count) {
    std::vector<std::string> events;
    for (int k = 1; k <= count; ++k) events.push_back(std::to_string(k) + "\\F");
    return events;
}

// The number of the event listed on a screen row, or 0 for a blank row.
int listedEvent(const EditorMachine& e, int row) {
    const std::string text = e.row(row);
    return text == blanks(80) ? 0 : std::stoi(text);
}

TEST(EditorScreen, OnEntry_NameRowHeaderEmptyListAndLabels) {
    EditorMachine e;
    EXPECT_EQ(e.row(1), "Slide Show Name:" + blanks(64));
    const DisplaySnapshot s = e.machine().snapshot();
    EXPECT_EQ(s.mode, cga::ScreenMode::Text80);
    EXPECT_FALSE(s.colourEnabled);
    EXPECT_EQ(s.shownPage[0][15].attribute, kBlackOnWhite);
    EXPECT_EQ(s.shownPage[0][16].attribute, kWhiteOnBlack);
    EXPECT_EQ(e.row(6), " #   TIME\\COMMAND\\DETAILS" + blanks(55));
    EXPECT_EQ(s.shownPage[5][0].attribute, kBlackOnWhite);
    EXPECT_EQ(s.shownPage[5][24].attribute, kBlackOnWhite);
    for (int r = 2; r <= 24; ++r) {
        if (r == 6) continue;
        EXPECT_EQ(e.row(r), blanks(80)) << r;
    }
    EXPECT_EQ(e.row(25),
              "1Edit   2Run    3Load   4Save   5Clear  6Files  7       8       9       0Exit   ");
    EXPECT_TRUE(s.cursor.visible);
    EXPECT_EQ(s.cursor.firstLine, 6);
    EXPECT_EQ(s.cursor.lastLine, 7);
}

// The redraw keeps rows it does not write and blanks the prompt rows.
TEST(EditorScreen, Redraw_NamedShowWithItsList) {
    HeadlessMachine m([](Console& c) {
        PictureSlots slots;
        ShowEditor editor(c, slots);
        c.screen().printAt(3, 1, "old prompt");
        c.screen().printAt(24, 1, "row 24 stays");
        editor.table().CurrentShowName = "DEMO.SHW";
        editor.table().slots[1] = "10\\F";
        editor.table().slots[2] = std::string(200, 'x');
        editor.table().slots[3] = "not an event";
        editor.table().eventNumber = 2;
        editor.drawEditorScreen();
    });
    EXPECT_EQ(m.row(1).substr(0, 26), "Slide Show Name: DEMO.SHW ");
    EXPECT_EQ(m.row(3), blanks(80));
    EXPECT_EQ(m.row(7), " 1 10\\F" + blanks(73));
    EXPECT_EQ(m.row(8).substr(0, 79), " 2 " + std::string(76, 'x'));
    EXPECT_EQ(m.row(9), blanks(80));
    EXPECT_EQ(m.row(24).substr(0, 12), "row 24 stays");
}

TEST(EditorScreen, PagingFortyEvents) {
    EditorMachine e;
    e.load(numbered(40));
    e.startEdit("");
    e.press("Home");
    EXPECT_EQ(listedEvent(e, 7), 1);
    EXPECT_EQ(listedEvent(e, 23), 17);
    e.press("PgDn");
    EXPECT_EQ(listedEvent(e, 7), 16);
    EXPECT_EQ(listedEvent(e, 23), 32);
    EXPECT_EQ(e.row(1).substr(69, 7), "PAGE 2 ");
    e.press("PgDn");
    EXPECT_EQ(listedEvent(e, 7), 31);
    EXPECT_EQ(listedEvent(e, 16), 40);
    for (int r = 17; r <= 23; ++r) EXPECT_EQ(listedEvent(e, r), 0) << r;
    EXPECT_EQ(e.row(1).substr(69, 7), "PAGE 3 ");
    e.press("PgUp", 2);
    EXPECT_EQ(e.editor().listOffset(), 0);
    EXPECT_EQ(listedEvent(e, 7), 1);
    e.press("PgDn");
    e.press("Home");
    EXPECT_EQ(e.editor().listOffset(), 0);
    EXPECT_EQ(listedEvent(e, 23), 17);
}

// From event 100 on the number takes five columns; the row still holds one event.
TEST(EditorScreen, LongEventsFromNumber100_StayOnTheirRows) {
    EditorMachine e;
    e.load(std::vector<std::string>(120, std::string(100, 'z')));
    e.startEdit("");
    e.press("PgDn", 7);
    EXPECT_EQ(e.row(7), " 106 " + std::string(75, 'z'));
    EXPECT_EQ(e.row(21), " 120 " + std::string(75, 'z'));
    EXPECT_EQ(e.row(22), blanks(80));
    EXPECT_EQ(e.row(24), blanks(80));
}

TEST(EditorScreen, PgDnPastTheEnd_BlanksTheListOnly) {
    EditorMachine e;
    e.load(numbered(3));
    e.startEdit("");
    const std::vector<std::string> before = e.machine().screenLines();
    e.press("PgDn");
    EXPECT_EQ(e.editor().listOffset(), 15);
    for (int r = 7; r <= 23; ++r) EXPECT_EQ(listedEvent(e, r), 0) << r;
    for (int r = 3; r <= 6; ++r) EXPECT_EQ(e.row(r), before[static_cast<std::size_t>(r - 1)]) << r;
}

TEST(EditorScreen, End_ScrollsToTheCurrentEventOnce) {
    EditorMachine e;
    e.load(numbered(29));
    e.startEdit("");
    e.press("End");
    EXPECT_EQ(e.editor().listOffset(), 16);
    EXPECT_EQ(listedEvent(e, 7), 17);
    EXPECT_EQ(listedEvent(e, 19), 29);
    EXPECT_EQ(listedEvent(e, 20), 0);
    // The line editor overwrites the first character of event 17; its list row keeps the old
    // text until the list is drawn again.
    e.press("e");
    e.answer({"17", "9"});
    EXPECT_EQ(e.slot(17), "97\\F");
    e.press("End");
    EXPECT_EQ(e.editor().listOffset(), 16);
    EXPECT_EQ(e.row(7).substr(0, 8), " 17 17\\F");
}

TEST(EditorScreen, ExitQuestionAnsweredNo_BlanksPromptAndWaits) {
    EditorMachine e;
    e.startEdit();
    e.press("f");
    e.answer({"10"});
    e.press("x");
    const std::vector<std::string> before = e.machine().screenLines();
    e.press("F10");
    EXPECT_EQ(e.row(2).substr(0, 26), "CONFIRM EXIT TO MAIN MENU ");
    e.press("n");
    EXPECT_FALSE(e.leftForMenu());
    EXPECT_EQ(e.row(2), blanks(80));
    EXPECT_EQ(e.machine().screenLines(), before);
    e.press("F1");  // the commands are on again
    EXPECT_EQ(e.machine().snapshot().cursor.column, 18);
}

TEST(EditorScreen, ExitQuestionAnsweredYes_LeavesForTheMenu) {
    for (const char* yes : {"y", "Y"}) {
        EditorMachine e;
        e.press("F10");
        e.press(yes);
        EXPECT_TRUE(e.leftForMenu()) << yes;
    }
}

// Run is not built yet: it ends in the waiting state, as F7-F9 do.
TEST(EditorScreen, CommandsStillToBeBuilt_EndWaitingWithoutDrawing) {
    EditorMachine e;
    const std::vector<std::string> before = e.machine().screenLines();
    for (const char* key : {"F2", "F7", "F8", "F9"}) {
        e.press(key);
        EXPECT_EQ(e.machine().screenLines(), before) << key;
    }
    e.press("F1");
    e.answer({"after"});
    EXPECT_EQ(e.table().CurrentShowName, "AFTER");
}

// A command key pressed during another command's question starts its own command once the
// question's key has been read; the interrupted command is not resumed.
TEST(EditorScreen, EditKeyDuringExitQuestion_StartsEditInstead) {
    EditorMachine e;
    e.press("F10");
    e.press("F1");
    e.press("y");
    EXPECT_FALSE(e.leftForMenu());
    EXPECT_EQ(e.machine().snapshot().cursor.row, 1);
    EXPECT_EQ(e.machine().snapshot().cursor.column, 18);
    e.answer({"demo"});
    EXPECT_EQ(e.row(2).substr(0, 21), "COMMAND FOR EVENT # 1");
}

// F7 to F9 do nothing: the interrupted command goes on.
TEST(EditorScreen, EmptyKeyDuringExitQuestion_LetsTheQuestionGoOn) {
    EditorMachine e;
    e.press("F10");
    e.press("F8");
    e.press("y");
    EXPECT_TRUE(e.leftForMenu());
}

}  // namespace
}  // namespace quill
