// The run loop on the headless editor, on the virtual clock: starting a run, waiting on the
// show clock, the ends of a run, and function keys during it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "show/editor/editor_machine.h"
#include "show/player/show_clock.h"

namespace quill {
namespace {

bool editorShown(EditorMachine& e) {
    return e.machine().snapshot().mode == cga::ScreenMode::Text80 &&
           e.row(1).starts_with("Slide Show Name:");
}

TEST(RunShow, OneEventToTheEnd_TheEndAKeyAndTheEditorBack) {
    EditorMachine e;
    e.load({"1\\T\\5,C\\HELLO"}, "DEMO.SHW");
    e.press("F2");
    const DisplaySnapshot s = e.machine().snapshot();
    EXPECT_EQ(s.mode, cga::ScreenMode::Colour320);
    EXPECT_EQ(e.row(5), blanks(40));
    e.machine().wait(0.6);
    EXPECT_EQ(e.cells(5, 18, 5), "HELLO");
    EXPECT_EQ(e.cells(11, 17, 7), "THE END");
    EXPECT_EQ(e.row(25), blanks(40));  // the label line is hidden
    e.press("x");
    EXPECT_TRUE(editorShown(e));
    EXPECT_EQ(e.row(1).substr(0, 25), "Slide Show Name: DEMO.SHW");
    EXPECT_EQ(e.row(7).substr(0, 18), " 1 1\\T\\5,C\\HELLO  ");
    EXPECT_EQ(e.row(25).substr(0, 8), "1Edit   ");
}

TEST(RunShow, WithoutAShowName_OnlyTheEditorScreen) {
    EditorMachine e;
    e.press("F2");
    EXPECT_TRUE(editorShown(e));
    EXPECT_EQ(e.row(7), blanks(80));
}

TEST(RunShow, ShowWithoutEvents_TheEndAtOnce) {
    EditorMachine e;
    e.load({});
    e.press("F2");
    EXPECT_EQ(e.cells(11, 17, 7), "THE END");
}

// A hand-made count text can say more events than the table holds: the run ends after the
// table's last slot.
TEST(RunShow, CountTextAboveTheTable_TheEndAfterEvent200) {
    EditorMachine e;
    e.load(std::vector<std::string>(MAX_SHOW_EVENTS, "0\\F"));
    e.table().slots[0] = " 300";
    e.press("F2");
    EXPECT_EQ(e.cells(11, 17, 7), "THE END");
    EXPECT_EQ(e.editor().player().eventIndex, MAX_SHOW_EVENTS + 1);
}

// A reading rounds to the nearest second, and a start time with a fraction waits for the next
// whole value.
TEST(RunShow, StartTimes_DueWhenTheRoundedReadingReachesThem) {
    struct Case {
        const char* start;
        double notYet;  // seconds after the start at which it has not run
        double by;      // ... and at which it has
    };
    for (const Case c : {Case{"3", 2.45, 2.55}, Case{"2.5", 2.45, 2.55}, Case{"1", 0.45, 0.55},
                         Case{" 12", 11.45, 11.55}}) {
        EditorMachine e;
        e.load({std::string(c.start) + "\\T\\1,1\\X"});
        e.press("F2");
        e.machine().wait(c.notYet);
        EXPECT_EQ(e.cells(1, 1, 1), " ") << c.start;
        e.machine().wait(c.by - c.notYet);
        EXPECT_EQ(e.cells(1, 1, 1), "X") << c.start;
    }
}

// The wait for an event sleeps until the reading at which it is due: the first whose value
// reaches its start, or the values' wrap from 3599 to 0 for a start they never reach.
TEST(ShowClock, ReadingsUntilAStart_AtLeastOneAtMostToTheWrap) {
    struct Case {
        int value;
        const char* start;
        int readings;
    };
    for (const Case c : {Case{0, "3", 3}, Case{0, "2.5", 3}, Case{2, "2.5", 1}, Case{0, ".1", 1},
                         Case{5, "3599", 3594}, Case{0, "3600", 3600}, Case{3599, "5000", 1},
                         Case{100, "1E+30", 3500}}) {
        EXPECT_EQ(ShowClock::readingsUntil(c.value, numericValue(c.start)), c.readings)
            << c.value << " to " << c.start;
    }
    EXPECT_EQ(ShowClock::readingsUntil(10, Single::overflow(false)), 3590);
}

TEST(RunShow, EscTypedAhead_EndsTheRunAtTheFirstPollOfAnEventAlreadyDue) {
    EditorMachine e;
    e.load({"0\\T\\1,1\\X", "0\\T\\2,1\\Y"});
    e.press("Esc");
    e.press("F2");
    EXPECT_TRUE(editorShown(e));
    EXPECT_EQ(e.editor().player().eventIndex, 1);
}

TEST(RunShow, EscWhileWaiting_EndsTheRun_OtherKeysAreDropped) {
    EditorMachine e;
    e.load({"0\\T\\1,1\\X", "30\\T\\2,1\\Y"});
    e.press("F2");
    e.machine().wait(2);
    e.press("q");
    EXPECT_EQ(e.cells(1, 1, 1), "X");
    e.press("Esc");
    EXPECT_TRUE(editorShown(e));
}

TEST(RunShow, ResetEvent_LaterStartTimesCountFromIt) {
    EditorMachine e;
    e.load({"2\\R", "2\\T\\1,1\\X"});
    e.press("F2");
    e.machine().wait(2.9);  // reset at 1.5 s, so the text is due at 3 s
    EXPECT_EQ(e.cells(1, 1, 1), " ");
    e.machine().wait(0.2);
    EXPECT_EQ(e.cells(1, 1, 1), "X");
}

// A letter outside the player's set, and an event text without "\" (an empty slot, a
// hand-made file), are run-file errors: the message at the cursor, a key, the editor.
TEST(RunShow, RunFileErrors_MessageAKeyTheEditor) {
    for (const char* bad : {"0\\Z\\1", "", "5 no separator", "0\\"}) {
        EditorMachine e;
        e.load({"0\\T\\3,1\\SHOWN", bad});
        e.press("F2");
        EXPECT_EQ(e.cells(3, 1, 22), "SHOWNERROR IN RUN FILE") << bad;  // at the cursor
        EXPECT_FALSE(e.machine().ended()) << bad;
        e.press("x");
        EXPECT_TRUE(editorShown(e)) << bad;
    }
}

// Function keys stay live: Edit ends the run and finds the editor's text screen; a Run
// pressed during a run starts a new one after it.
TEST(RunShow, EditDuringARun_TheRunEndsAndTheTextScreenComesBackFirst) {
    EditorMachine e;
    e.load({"0\\T\\1,1\\X", "20\\T\\2,1\\Y"}, "DEMO.SHW");
    e.press("F2");
    e.press("F1");
    EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Text80);
    EXPECT_EQ(e.row(1).substr(0, 25), "Slide Show Name: DEMO.SHW");
    EXPECT_FALSE(e.editor().player().runScreenShown);
    e.answer({""});
    e.press("X");
    e.machine().wait(30);
    EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Text80);
    EXPECT_FALSE(e.machine().ended());
}

// F7 to F9 carry no command: the run goes on where it was. The commands that work on the
// editor screen end the run and ask on the editor's text screen; the run is not resumed.
TEST(RunShow, KeysWithoutACommand_TheRunGoesOn_CommandsAskOnTheEditorScreen) {
    struct Case {
        const char* key;
        int row;
        std::string prompt;
    };
    for (const Case& c : {Case{"F10", 2, "CONFIRM EXIT TO MAIN MENU"},
                          Case{"F5", 2, "CLEAR CURRENT SHOW FILE (Y/N)"},
                          Case{"F4", 2, "IS NAME OF FILE CORRECT (Y/N))"},
                          Case{"F3", 1, "ENTER NAME OF SLIDE SHOW TO LOAD? "}}) {
        EditorMachine e;
        e.load({"0\\T\\1,1\\X", "5\\T\\2,1\\Y", "20\\T\\3,1\\Z"}, "DEMO.SHW");
        e.press("F2");
        e.press("F7");
        e.press("F9");
        e.machine().wait(5);
        EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Colour320) << c.key;
        EXPECT_EQ(e.cells(2, 1, 1), "Y") << c.key;
        e.press(c.key);
        EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Text80) << c.key;
        EXPECT_EQ(e.cells(c.row, 1, c.prompt.size()), c.prompt) << c.key;
        EXPECT_EQ(e.cells(7, 1, 12), " 1 0\\T\\1,1\\X") << c.key;
        e.machine().wait(30);
        EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Text80) << c.key;
        EXPECT_FALSE(e.editor().player().runScreenShown) << c.key;
    }
}

// A command key pressed while the message of a run's error waits runs once the message has
// its key, on the editor's text screen as during a run. An Edit begun that way adds no empty
// event: the show keeps its one event.
TEST(RunShow, CommandsPressedAtARunsErrorMessage_AskOnTheEditorScreen) {
    struct Case {
        const char* key;
        int row;
        std::string prompt;
    };
    testing_support::ScratchDirectory drive;
    for (const Case& c :
         {Case{"F1", 1, "Slide Show Name: MISS.SHW"}, Case{"F10", 2, "CONFIRM EXIT TO MAIN MENU"},
          Case{"F6", 2, "DIRECTORY FOR DRIVE"}, Case{"F5", 2, "CLEAR CURRENT SHOW FILE (Y/N)"},
          Case{"F4", 2, "IS NAME OF FILE CORRECT (Y/N))"},
          Case{"F3", 1, "ENTER NAME OF SLIDE SHOW TO LOAD? "}}) {
        SCOPED_TRACE(c.key);
        EditorMachine e(testing_support::driveC(drive.path()));
        e.load({"0\\O\\NONE.SCN"}, "MISS.SHW");
        e.press("F2");
        EXPECT_EQ(e.cells(25, 1, 14), "File not Found");
        e.press(c.key);
        e.press("x");
        EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Text80);
        EXPECT_EQ(e.cells(c.row, 1, c.prompt.size()), c.prompt);
        EXPECT_EQ(e.cells(7, 1, 15), " 1 0\\O\\NONE.SCN");
        if (std::string_view(c.key) != "F1") continue;
        e.answer({"SAME"});
        EXPECT_EQ(e.cells(2, 1, 21), "COMMAND FOR EVENT # 2");
        e.press("x");
        EXPECT_EQ(e.table().eventNumber, 1);
        EXPECT_EQ(e.slot(1), "0\\O\\NONE.SCN");
        EXPECT_FALSE(e.machine().ended());
    }
}

TEST(RunShow, RunPressedDuringARun_StartsANewRunAfterIt) {
    EditorMachine e;
    e.load({"0\\W\\PRESS"});
    e.press("F2");
    e.press("F2");
    e.press("x");  // the wait event
    EXPECT_EQ(e.cells(11, 17, 7), "THE END");
    e.press("x");
    EXPECT_EQ(e.machine().snapshot().mode, cga::ScreenMode::Colour320);
    EXPECT_EQ(e.cells(25, 18, 5), "PRESS");
}

}  // namespace
}  // namespace quill
