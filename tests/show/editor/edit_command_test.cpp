// The Edit command on the headless editor: the show's name, the key loop's texts and keys,
// delete, help, function keys arriving as typed keys, and the exit's sorting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/editor/editor_machine.h"

namespace quill {
namespace {

std::vector<std::string> slots(EditorMachine& e, int first, int last) {
    return {e.table().slots.begin() + first, e.table().slots.begin() + last + 1};
}

TEST(EditCommand, RoadOfOneEvent_StoredListedAndCounted) {
    EditorMachine e;
    e.startEdit("demo");
    EXPECT_EQ(e.row(1).substr(0, 21), "Slide Show Name: DEMO");
    EXPECT_EQ(e.row(1).substr(69, 8), "PAGE 1  ");
    EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 1 ");
    EXPECT_EQ(e.row(2).substr(69, 10), "EVENTS 0  ");
    e.press("m");
    e.answer({"20", "2", "100,50"});
    e.press("X");
    EXPECT_EQ(e.row(7), " 1 20\\M\\A#2\\ 100, 50" + blanks(60));
    EXPECT_EQ(e.table().eventNumber, 1);
    EXPECT_EQ(e.slot(0), " 1");
    EXPECT_EQ(e.table().CurrentShowName, "DEMO");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(e.row(r), blanks(80)) << r;
}

TEST(EditCommand, ExitSortsStablyByFirstFourCharacters) {
    EditorMachine e;
    e.startEdit();
    const std::vector<std::pair<const char*, std::vector<std::string_view>>> events = {
        {"f", {"30"}},    {"f", {"10"}},   {"c", {"20", "1"}},
        {"f", {"12345"}}, {"f", {"1235"}}, {"r", {"10"}}};
    for (const auto& [letter, answers] : events) {
        e.press(letter);
        for (const std::string_view a : answers) e.answer({a});
    }
    e.press("x");
    EXPECT_EQ(slots(e, 0, 6), (std::vector<std::string>{" 6", "10\\F", "10\\R", "20\\C\\1", "30\\F",
                                                        "12345\\F", "1235\\F"}));
    EXPECT_EQ(e.row(3), blanks(80));
    EXPECT_EQ(e.row(7).substr(0, 7), " 1 10\\F");
    EXPECT_EQ(e.row(12).substr(0, 11), " 6 1235\\F  ");
    // The blinking sorting message is followed by white again: the list and the blanks over
    // the message are white on black.
    constexpr std::uint8_t kWhiteOnBlack = 0x0F;
    const DisplaySnapshot s = e.machine().snapshot();
    for (int column = 28; column <= 54; ++column)
        EXPECT_EQ(s.shownPage[2][column - 1].attribute, kWhiteOnBlack) << column;
    EXPECT_EQ(s.shownPage[6][3].attribute, kWhiteOnBlack);
}

TEST(EditCommand, EmptyNameWithoutAName_BeepsAndAsksAgain) {
    EditorMachine e;
    e.press("F1");
    e.takeSounds();
    e.press("Enter");
    EXPECT_EQ(e.takeSounds().beeps, 1);
    EXPECT_EQ(e.machine().snapshot().cursor.row, 1);
    EXPECT_EQ(e.machine().snapshot().cursor.column, 18);
    e.answer({"Show1"});
    EXPECT_EQ(e.table().CurrentShowName, "SHOW1");
    EXPECT_EQ(e.row(2).substr(0, 21), "COMMAND FOR EVENT # 1");
}

TEST(EditCommand, SecondEdit_KeepsNameAndContinuesAfterTheLastEvent) {
    EditorMachine e;
    e.startEdit("demo");
    e.press("f");
    e.answer({"10"});
    e.press("x");
    e.startEdit("");
    EXPECT_EQ(e.table().CurrentShowName, "DEMO");
    EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 2 ");
    EXPECT_EQ(e.row(2).substr(69, 9), "EVENTS 1 ");
}

TEST(EditCommand, EnterPassesOverEmptySlotsThatExitRemoves) {
    EditorMachine e;
    e.load({"10\\F", "20\\F", "30\\F"});
    e.startEdit("");
    e.press("Enter", 3);
    EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 7 ");
    e.press("X");
    EXPECT_EQ(e.table().eventNumber, 3);
    EXPECT_EQ(e.slot(0), " 3");
}

TEST(EditCommand, BackspaceAtEventOne_StaysAtOne) {
    EditorMachine e;
    e.startEdit();
    e.press("Backspace", 2);
    EXPECT_EQ(e.table().eventNumber, 1);
    EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 1 ");
}

TEST(EditCommand, ExitWithNoEvents_LeavesCountZero) {
    EditorMachine e;
    e.startEdit();
    e.press("Enter", 2);
    e.press("x");
    EXPECT_EQ(e.table().eventNumber, 0);
    EXPECT_EQ(e.slot(0), " 0");
}

TEST(EditCommand, Delete_RemovesEventAndRedrawsList) {
    EditorMachine e;
    e.load({"1\\F", "2\\F", "3\\F"});
    e.startEdit("");
    e.press("d");
    EXPECT_EQ(e.row(2).substr(0, 25), "Enter event # to delete? ");
    e.answer({"1.5"});  // rounds to 2
    EXPECT_EQ(slots(e, 1, 3), (std::vector<std::string>{"1\\F", "3\\F", ""}));
    EXPECT_EQ(e.row(8).substr(0, 7), " 2 3\\F ");
    EXPECT_EQ(e.row(9), blanks(80));
    EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 3 ");
}

// Outside the slots, or at or above the number on the prompt, "D" names no event.
TEST(EditCommand, DeleteOfNoEvent_BeepsAndChangesNothing) {
    for (const char* number : {"0", "-3", "201", "0.4", "3", "2.5", "150"}) {
        EditorMachine e;
        e.load({"1\\F", "2\\F"});
        e.startEdit("");
        e.takeSounds();
        e.press("D");
        e.answer({number});
        EXPECT_EQ(e.takeSounds().beeps, 1) << number;
        EXPECT_EQ(slots(e, 0, 3), (std::vector<std::string>{" 2", "1\\F", "2\\F", ""})) << number;
        EXPECT_EQ(e.table().eventNumber, 3) << number;
        EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 3 ") << number;
    }
}

TEST(EditCommand, Help_StandsUntilTheNextCommandKey) {
    EditorMachine e;
    e.load({"1\\F"});
    e.startEdit("");
    e.press("h");
    EXPECT_EQ(e.row(3).substr(0, 32), "H=Help          X=eXit Edit     ");
    EXPECT_EQ(e.row(4).substr(0, 17), "M=Move Object   A");
    EXPECT_EQ(e.row(5),
              "F=Fresh Screen  P=Play Music    L=Link File     D=Delete Event" + blanks(18));
    e.press("PgDn");
    e.press("Enter");
    EXPECT_EQ(e.row(5).substr(0, 14), "F=Fresh Screen");
    e.press("f");
    EXPECT_EQ(e.row(2).substr(0, 30), blanks(30));
    EXPECT_EQ(e.row(3), "ENTER START TIME OF EVENT? " + blanks(53));
    EXPECT_EQ(e.row(4), blanks(80));
    EXPECT_EQ(e.row(5), blanks(80));
}

// Function keys run no command during the Edit command: a press types its label.
TEST(EditCommand, FunctionKeyAtNamePrompt_TypesItsLabel) {
    EditorMachine e;
    e.press("F1");
    e.press("F3");
    e.press("Enter");
    EXPECT_EQ(e.table().CurrentShowName, "LOAD");
    EXPECT_EQ(e.row(1).substr(0, 21), "Slide Show Name: LOAD");
}

TEST(EditCommand, EmptyLabelKeyInKeyLoop_OnlyRedrawsTheList) {
    EditorMachine e;
    e.load(std::vector<std::string>(20, "1\\F"));
    e.startEdit("");
    e.press("PgDn");
    e.press("e");  // changes event 16; only a redraw shows the change
    e.answer({"16", "9"});
    EXPECT_EQ(e.row(7).substr(0, 8), " 16 1\\F ");
    e.press("F8");
    EXPECT_EQ(e.editor().listOffset(), 15);
    EXPECT_EQ(e.table().eventNumber, 21);
    EXPECT_EQ(e.row(7).substr(0, 8), " 16 9\\F ");
    e.press("F10");  // "Exit": "E" asks for an event number, "x", "i", "t" are typed into it
    EXPECT_EQ(e.row(2).substr(0, 28), "Enter event # to edit  ? xit");
}

TEST(EditCommand, KeysTypedBeforeTheCommand_AreDropped) {
    EditorMachine e;
    e.type("abc");
    e.press("F1");
    e.answer({"demo"});
    EXPECT_EQ(e.table().CurrentShowName, "DEMO");
}

}  // namespace
}  // namespace quill
