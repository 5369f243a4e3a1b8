// The actions that need no images, run on the headless editor: text, question, wait, colours,
// horizon-free screen work and music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/editor/editor_machine.h"

namespace quill {
namespace {

// The column at which a text event's text starts on its row (0 when the row is blank).
int startColumn(EditorMachine& e, int r) {
    const std::string row = e.row(r);
    const std::size_t at = row.find_first_not_of(' ');
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

TEST(ShowText, Columns_CentredOrAsGiven_Rounded) {
    struct Case {
        std::string details;
        int row;
        int column;
    };
    const std::vector<Case> cases{
        {"3,C\\" + std::string(39, 'A'), 3, 1},  // (40 - 39) * 0.5 = 0.5 rounds up
        {"3,C\\SEVEN77", 3, 17},                 // 16.5 rounds up
        {"3,C\\EIGHT888", 3, 16},
        {"4,10\\AT TEN", 4, 10},
        {" 4.5, 2.5\\HALVES", 5, 3},  // halves away from zero
    };
    for (const Case& c : cases) {
        EditorMachine e;
        e.load({"0\\T\\" + c.details});
        e.press("F2");
        EXPECT_EQ(startColumn(e, c.row), c.column) << c.details;
    }
}

TEST(ShowText, LongerThanTheRestOfTheRow_RunsOnIntoTheNextRow) {
    EditorMachine e;
    e.load({"0\\T\\2,35\\ABCDEFGHIJ"});
    e.press("F2");
    EXPECT_EQ(e.cells(2, 35, 6), "ABCDEF");
    EXPECT_EQ(e.cells(3, 1, 5), "GHIJ ");
}

// A question that does not fit in the rest of its row starts on the next one, whole; placed
// in column 1 a question longer than the row runs on. (A text event's text runs on, above.)
TEST(AskQuestion, NotFittingTheRestOfTheRow_StartsOnTheNextRow) {
    struct Case {
        const char* details;
        int row;
        int column;
        const char* shown;
    };
    const Case cases[] = {
        {"10,38\\QUESTION\\A", 11, 1, "QUESTION"},
        {"10,33\\QUESTION\\A", 10, 33, "QUESTION"},
        {"10,1\\"
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEF\\A",
         10, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"},
    };
    for (const Case& c : cases) {
        EditorMachine e;
        e.load({std::string("0\\Q\\") + c.details});
        e.press("F2");
        EXPECT_EQ(e.cells(c.row, c.column, std::string_view(c.shown).size()), c.shown) << c.details;
        if (c.row == 11) {
            EXPECT_EQ(e.row(10), blanks(40)) << c.details;
        }
    }
}

// The verdict is written over the last one without clearing the row: "CORRECT" over
// "INCORRECT" leaves its last two letters standing.
TEST(AskQuestion, WrongThenRight_VerdictsOverEachOther) {
    EditorMachine e;
    e.load({"0\\Q\\5,1\\NAME?\\Blue Sky", "0\\Q\\7,C\\AGAIN\\Blue Sky"});
    e.press("F2");
    EXPECT_EQ(e.cells(5, 1, 5), "NAME?");
    e.answer({"blue sky"});
    EXPECT_EQ(e.cells(25, 10, 9), "INCORRECT");
    EXPECT_EQ(e.cells(7, 18, 5), "AGAIN");
    e.answer({"Blue Sky"});
    EXPECT_EQ(e.cells(25, 10, 9), "CORRECTCT");
}

// Answering and waiting do not count: the clock goes back to the reading the event was due at.
TEST(AskQuestionAndWaitForKey, ClockSetBackToTheDueReading) {
    for (const char* event : {"1\\Q\\1,1\\Q\\A", "1\\W\\KEY"}) {
        EditorMachine e;
        e.load({event, "3\\T\\2,1\\LATER"});
        e.press("F2");
        e.machine().wait(20);  // a slow answer
        e.type("A");
        e.press("Enter");
        e.machine().wait(1.4);  // the clock was set back to 1: 3 is due 1.5 s later
        EXPECT_EQ(e.cells(2, 1, 5), "     ") << event;
        e.machine().wait(0.2);
        EXPECT_EQ(e.cells(2, 1, 5), "LATER") << event;
    }
}

TEST(WaitForKey, PromptCentredOnRow25_BlankedAfterTheKey) {
    struct Case {
        std::string prompt;
        int column;
    };
    for (const Case& c : {Case{"", 20}, Case{"PRESS A KEY", 15}, Case{std::string(39, 'W'), 1}}) {
        EditorMachine e;
        e.load({"0\\W\\" + c.prompt});
        e.press("F2");
        EXPECT_EQ(e.cells(25, c.column, c.prompt.size()), c.prompt);
        EXPECT_EQ(e.machine().snapshot().cursor.column,
                  c.column + static_cast<int>(c.prompt.size()))
            << c.prompt;
        e.press("x");
        EXPECT_EQ(e.row(25), std::string(40, ' ')) << c.prompt;
        EXPECT_EQ(e.cells(11, 17, 7), "THE END") << c.prompt;
    }
}

// A key typed while an action works satisfies the next wait event.
TEST(WaitForKey, KeyTypedAheadDuringAQuestion_SatisfiesTheWait) {
    EditorMachine e;
    e.load({"0\\Q\\1,1\\Q\\A", "0\\W\\WAIT"});
    e.press("F2");
    e.type("A");
    e.press("Enter");
    EXPECT_EQ(e.cells(25, 18, 4), "WAIT");
}

// The palette event takes the background of the last background event, of this run or of an
// earlier one; 0 after the program's start.
TEST(SetPalette, UsesTheRememberedBackground) {
    EditorMachine e;
    e.load({"0\\C\\0"});
    e.press("F2");
    DisplaySnapshot s = e.machine().snapshot();
    EXPECT_EQ(s.background, 0);
    EXPECT_EQ(s.palette, 0);
    e.press("x");
    e.load({"0\\B\\ 9"});
    e.press("F2");
    EXPECT_EQ(e.machine().snapshot().background, 9);
    e.press("x");
    e.load({"0\\C\\1"});
    e.press("F2");
    s = e.machine().snapshot();
    EXPECT_EQ(s.background, 9);
    EXPECT_EQ(s.palette, 1);
    EXPECT_TRUE(s.brightPalette);
    EXPECT_EQ(e.editor().player().backgroundColour, Single(9));
}

TEST(FreshScreen, ClearsWhatWasDrawn) {
    EditorMachine e;
    e.load({"0\\T\\1,1\\GONE", "0\\F", "0\\T\\2,1\\KEPT"});
    e.press("F2");
    EXPECT_EQ(e.cells(1, 1, 4), "    ");
    EXPECT_EQ(e.cells(2, 1, 4), "KEPT");
}

// "MB" in front: the tune plays in the background and the run goes on at once.
TEST(PlayMusic, HandedOverInTheBackground) {
    EditorMachine e;
    e.load({"0\\P\\L4CDE", "0\\P\\"});
    e.press("F2");
    EXPECT_EQ(e.cells(11, 17, 7), "THE END");
    std::vector<Tone> notes;
    for (const Tone& t : e.machine().takeTones())
        if (t.frequency > 0) notes.push_back(t);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_NEAR(notes[2].frequency / notes[0].frequency, 1.26, 0.01);  // C to E
}

}  // namespace
}  // namespace quill
