// Contracts of the console that need the machine running: prompts and line typing on screen,
// function-key events at step boundaries, and the error handler's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "frontend/headless/headless_machine.h"

namespace quill {
namespace {

// A jump as the program throws one to a re-entry point: the console lets it pass.
struct ProgramJump {};
// A place as the program names one.
constexpr Place kTitle{"title"};

// Rows of the screen come back padded with blanks to their full width, so they are trimmed before
// comparing. A blank row becomes the empty string.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A number that is not negative has a blank where the minus sign would be, and every number is
// followed by one: 12 gives " 12 ", -3 gives "-3 " and .5 gives " .5 ".
TEST(ConsolePrint, NumbersCarrySignPositionAndTrailingBlank) {
    HeadlessMachine m([](Console& c) {
        c.screen().printText({"[", Single(12), "]", Single(-3), "]", numericValue(".5"), "]"});
        // Waits for a key that this test does not press, so the program is still running while its
        // screen is read. Other tests here end their program the same way.
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(trimmed(m.row(1)), "[ 12 ]-3 ] .5 ]");
}

TEST(ConsoleInput, NotANumber_RedoFromStartAndAskAgain) {
    // Starts at -1, so the 7 checked at the end can have come only from the typed answer.
    Single got(-1);
    HeadlessMachine m([&](Console& c) {
        got = c.keyboard().inputNumber({.prompt = "N"});
        c.keyboard().readKeys(1);
    });
    m.type("abc");
    m.pressNamed("Enter");
    // A single number is wanted, so two items are refused just as letters are.
    m.type("1,2");
    m.pressNamed("Enter");
    m.type("7");
    m.pressNamed("Enter");
    // Each refused answer takes two rows, its own and the message, so the three prompts stand on
    // rows 1, 3 and 5.
    EXPECT_EQ(trimmed(m.row(1)), "N? abc");
    EXPECT_EQ(trimmed(m.row(2)), "?Redo from start");
    EXPECT_EQ(trimmed(m.row(3)), "N? 1,2");
    EXPECT_EQ(trimmed(m.row(4)), "?Redo from start");
    EXPECT_EQ(trimmed(m.row(5)), "N? 7");
    EXPECT_EQ(got, Single(7));
}

// The answer is wrong in two ways: 1e99 is too large for the number and there is one item too
// many. Both messages appear, the overflow first, and the prompt is then written again on row 4.
TEST(ConsoleInput, OverflowWrittenBeforeRedoFromStart_AlsoForAWrongItemCount) {
    HeadlessMachine m([&](Console& c) {
        c.keyboard().inputNumber({.prompt = "N"});
        c.keyboard().readKeys(1);
    });
    m.type("1e99,2");
    m.pressNamed("Enter");
    EXPECT_EQ(trimmed(m.row(2)), "Overflow");
    EXPECT_EQ(trimmed(m.row(3)), "?Redo from start");
    EXPECT_EQ(trimmed(m.row(4)), "N?");
}

// With the label line hidden a line typed on row 25 runs on as printing does: past column 80
// rows 1 to 24 scroll up and the text goes on at row 24, column 1; row 25 stays.
TEST(ConsoleInput, LineTypedOnRow25WrapsAndScrollsRows1To24) {
    std::string line;
    CursorState typing;
    HeadlessMachine m([&](Console& c) {
        // Marks rows 1 to 24 with their own numbers, so the checks can tell how far each has
        // scrolled.
        for (int r = 1; r <= 24; ++r) c.screen().printAt(r, 1, "R" + std::to_string(r));
        c.screen().placeCursor(25, 1);
        line = c.keyboard().readLine({.prompt = "P"});
        c.keyboard().readKeys(1);
    });
    // The prompt "P? " takes 3 columns and the 77 letters fill the rest of the 80, so "bcdef" is
    // the part that has to wrap.
    m.type(std::string(77, 'a') + "bcdef");
    typing = m.snapshot().cursor;
    // Compared untrimmed, since the row must be full to its last column.
    EXPECT_EQ(m.row(25), "P? " + std::string(77, 'a'));
    EXPECT_EQ(trimmed(m.row(24)), "bcdef");
    // One scroll moves R24 from row 24 to row 23 and R2 to row 1, while R1 is lost off the top.
    EXPECT_EQ(trimmed(m.row(23)), "R24");
    EXPECT_EQ(trimmed(m.row(1)), "R2");
    EXPECT_EQ(typing.row, 24);
    EXPECT_EQ(typing.column, 6);
    // Takes away exactly the five wrapped letters. The text on row 25 still belongs to the line,
    // as the value returned after Enter shows.
    m.pressNamed("Backspace", 5);
    EXPECT_EQ(trimmed(m.row(24)), "");
    m.type("xy");
    m.pressNamed("Enter");
    EXPECT_EQ(line, std::string(77, 'a') + "xy");
    // Enter scrolls once more: "xy" goes up to row 23 and R24 to row 22, which leaves row 24 free
    // for the cursor.
    EXPECT_EQ(trimmed(m.row(23)), "xy");
    EXPECT_EQ(trimmed(m.row(22)), "R24");
    EXPECT_EQ(m.snapshot().cursor.row, 24);
    EXPECT_EQ(m.snapshot().cursor.column, 1);
}

TEST(ConsoleInput, StayLeavesCursorBehindTypedText_OtherwiseNextRow) {
    CursorState stay, next;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().readLine({.prompt = "A", .stay = true});
        // The cursor is noted from inside the program, because the next statement moves it before
        // the test could look.
        stay = hostSide(c).snapshot().cursor;
        c.screen().placeCursor(10, 1);
        // Without the question mark the blank after it goes too, so the typed "z" follows the
        // prompt directly as "Bz".
        c.keyboard().readLine({.prompt = "B", .questionMark = false});
        next = hostSide(c).snapshot().cursor;
        c.keyboard().readKeys(1);
    });
    m.type("xy");
    m.pressNamed("Enter");
    m.type("z");
    m.pressNamed("Enter");
    EXPECT_EQ(trimmed(m.row(1)), "A? xy");
    EXPECT_EQ(stay.row, 1);
    // "A? xy" fills columns 1 to 5, so the cursor that stays behind it is in column 6.
    EXPECT_EQ(stay.column, 6);
    EXPECT_EQ(trimmed(m.row(10)), "Bz");
    EXPECT_EQ(next.row, 11);
    EXPECT_EQ(next.column, 1);
}

TEST(ConsoleInput, InitialTextEditedOnScreen_RemovedCharactersBlanked) {
    std::string line;
    HeadlessMachine m([&](Console& c) {
        c.screen().placeCursor(3, 1);
        // 100 characters from the start of row 3 fill its 80 columns and put 20 more on row 4.
        line = c.keyboard().readLine({.questionMark = false, .initial = std::string(100, 'e')});
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(m.row(3), std::string(80, 'e'));
    EXPECT_EQ(trimmed(m.row(4)), std::string(20, 'e'));
    // Pressed with the editing cursor at the start of the text, as the result shows: the row is
    // blanked and the line returned is just "ok".
    m.pressNamed("Ctrl-End");
    EXPECT_EQ(m.row(3), std::string(80, ' '));
    m.type("ok");
    m.pressNamed("Enter");
    EXPECT_EQ(line, "ok");
}

TEST(ConsoleInput, RefusedKeysSoundTwoTones) {
    HeadlessMachine m([&](Console& c) {
        c.keyboard().readLine({.refused = "\""});
        c.keyboard().readKeys(1);
    });
    // Empties the list first, so that the comparison below sees only the tones of the two refused
    // keys.
    m.takeTones();
    // Two kinds of refusal: a key that line typing has no use for, and a character named in
    // `refused`. Each sounds the pair of tones once, which makes four in all.
    m.pressNamed("Up");
    m.type("\"");
    const std::vector<Tone> refusal{{1000, 0.0625}, {500, 0.0625}};
    std::vector<Tone> expected = refusal;
    expected.insert(expected.end(), refusal.begin(), refusal.end());
    EXPECT_EQ(m.takeTones(), expected);
    // The prompt alone is on the row, so the refused quotation mark was not written.
    EXPECT_EQ(trimmed(m.row(1)), "?");
}

// F4's events are on: a press during line typing types nothing, and its handler runs once
// the line has ended.
TEST(FunctionKeys, PressDuringReadLine_HandlerRunsAfterEnter) {
    std::vector<std::string> log;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().bindKey(4, [&] { log.push_back("F4"); });
        c.keyboard().setKeyEvents(4, KeyEvents::On);
        log.push_back("line:" + c.keyboard().readLine({}));
        c.keyboard().readKeys(1);
    });
    m.type("ab");
    // F4 comes in the middle of the word, so "line:abc" at the end also shows that it left no
    // character in the line.
    m.press(KeyPress::function(4));
    EXPECT_TRUE(log.empty());
    m.type("c");
    m.pressNamed("Enter");
    // The handler runs at the boundary that ends ReadLine, before the program goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"F4", "line:abc"}));
}

// A handler that returns lets the interrupted activity go on; one that jumps abandons it.
TEST(FunctionKeys, ReturningHandlerResumes_JumpingHandlerAbandons) {
    std::vector<std::string> log;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().bindKey(7, [&] { log.push_back("F7"); });
        c.keyboard().bindKey(10, [&] {
            log.push_back("F10");
            throw ProgramJump{};
        });
        // Key number 0 switches events on for both keys bound here with one call.
        c.keyboard().setKeyEvents(0, KeyEvents::On);
        try {
            // The loop has no end of its own; only the jump out of F10's handler leaves it.
            // "polling" is logged on the first turn alone, which keeps the expected log fixed.
            for (int turn = 0;; ++turn) {
                // F7's handler returns and the polling goes on, while the exception from F10's
                // handler passes out through this call to the catch below.
                c.keyboard().pollKey();
                if (turn == 0) log.push_back("polling");
            }
        } catch (const ProgramJump&) {
            log.push_back("jumped");
        }
        c.keyboard().readKeys(1);
    });
    m.press(KeyPress::function(7));
    m.press(KeyPress::function(10));
    EXPECT_EQ(log, (std::vector<std::string>{"polling", "F7", "F10", "jumped"}));
}

// While a handler runs its own key is held (a press is remembered and served afterwards);
// another key's handler can run inside it.
TEST(FunctionKeys, OwnKeyHeldWhileHandlerRuns_OtherKeyNests) {
    std::vector<std::string> log;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().bindKey(2, [&] {
            log.push_back("F2 start");
            // Keeps the handler running until "k" is typed, so that the second F2 and the F3
            // arrive while it is still inside.
            c.keyboard().readKeys(1);
            log.push_back("F2 end");
        });
        c.keyboard().bindKey(3, [&] { log.push_back("F3"); });
        c.keyboard().setKeyEvents(0, KeyEvents::On);
        for (;;) c.control().waitForEvent();
    });
    m.press(KeyPress::function(2));
    m.press(KeyPress::function(2));
    m.press(KeyPress::function(3));
    // Neither later press has run anything yet: the handler's own wait for a key has not ended.
    EXPECT_EQ(log, (std::vector<std::string>{"F2 start"}));
    m.type("k");
    // "k" ends the wait inside the handler. F3 runs nested before "F2 end", and the remembered
    // second F2 then starts its handler again, which waits in its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"F2 start", "F3", "F2 end", "F2 start"}));
}

// With events off a function key arrives as typed input. Key 1 has a label and delivers it one
// character at a time; key 8, given none here, delivers a single extended code.
TEST(FunctionKeys, EventsOff_DeliverLabelOrExtendedCode) {
    std::vector<std::string> keys;
    HeadlessMachine m([&](Console& c) {
        c.screen().setKeyLabel(1, "Edit");
        for (;;) {
            const std::string k = c.keyboard().pollKey();
            if (!k.empty()) keys.push_back(k);
        }
    });
    m.press(KeyPress::function(1));
    m.press(KeyPress::function(8));
    EXPECT_EQ(keys, (std::vector<std::string>{"E", "d", "i", "t", extendedKey(66)}));
}

// The press comes while the key is held, and "a" ends that wait so that the program can switch the
// events on. One run shows that the press was neither lost nor served twice.
TEST(FunctionKeys, HeldKeyRunsWhenOnAgain) {
    int runs = 0;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().bindKey(5, [&] { ++runs; });
        c.keyboard().setKeyEvents(5, KeyEvents::Held);
        c.keyboard().readKeys(1);
        c.keyboard().setKeyEvents(5, KeyEvents::On);
        c.keyboard().readKeys(1);
    });
    m.press(KeyPress::function(5));
    m.type("a");
    EXPECT_EQ(runs, 1);
}

// A hold keeps the keys that were on from running until it ends, also when a Jump ends it;
// a key that was off stays off.
TEST(FunctionKeys, HoldDelaysOnKeysUntilItEnds_EvenThroughAJump) {
    std::vector<std::string> log;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().bindKey(3, [&] { log.push_back("F3"); });
        c.keyboard().setKeyEvents(3, KeyEvents::On);
        {
            // The hold lasts as long as this object, so the inner braces decide where it ends. F3
            // is pressed during the wait, yet "held" is logged ahead of it.
            const Keyboard::KeyEventsHold hold(c.keyboard());
            c.keyboard().readKeys(1);
            log.push_back("held");
        }
        // A console step between the two holds, where the press remembered by the first can be
        // served before the second begins.
        c.screen().printAt(1, 1, "x");
        try {
            const Keyboard::KeyEventsHold hold(c.keyboard());
            c.keyboard().readKeys(1);
            // Leaving the block by the exception destroys the hold before the catch is entered.
            // The second F3 is then free to run and is logged after "jumped".
            throw ProgramJump{};
        } catch (const ProgramJump&) {
            log.push_back("jumped");
        }
        // The key is logged only once it has been typed, so the log has four entries until "c"
        // arrives.
        log.push_back(c.keyboard().readKeys(1));
    });
    m.press(KeyPress::function(3));
    m.type("a");
    m.press(KeyPress::function(3));
    m.type("b");
    EXPECT_EQ(log, (std::vector<std::string>{"held", "F3", "jumped", "F3"}));
    m.type("c");
    EXPECT_EQ(log.back(), "c");
}

// A handler that switches its own key off finds it on again when it returns: the next press
// runs the handler again instead of arriving as a typed key.
TEST(FunctionKeys, HandlerSwitchingItsOwnKeyOff_KeyOnAgainAfterIt) {
    int runs = 0;
    std::vector<std::string> typed;
    HeadlessMachine m([&](Console& c) {
        c.keyboard().bindKey(6, [&] {
            ++runs;
            // The switch is made while the handler is running. The second press is the proof that
            // it does not last: it counts as a run, and nothing reaches `typed`.
            c.keyboard().setKeyEvents(6, KeyEvents::Off);
        });
        c.keyboard().setKeyEvents(6, KeyEvents::On);
        for (;;) {
            const std::string k = c.keyboard().pollKey();
            if (!k.empty()) typed.push_back(k);
        }
    });
    m.press(KeyPress::function(6));
    m.press(KeyPress::function(6));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(typed.empty());
}

// Holds the log that the error handler and the program both write to, so its order shows which of
// them ran when.
struct ErrorFixture : ::testing::Test {
    std::vector<std::string> log;
};

TEST_F(ErrorFixture, RetryRunsTheOperationAgain_NextAbandonsIt) {
    int failures = 0;
    HeadlessMachine m([&](Console& c) {
        c.control().setErrorHandler([&](ErrorCode code, Place) {
            log.push_back("error " + std::to_string(static_cast<int>(code)));
            // Retry for the first failure and Next for the second; answering Retry each time would
            // repeat the failing call without end.
            return ++failures == 1 ? ErrorAnswer::Retry : ErrorAnswer::Next;
        });
        c.screen().printText("A");
        // Row 30 is off the screen, so the call fails again with the same arguments when it is
        // retried. After Next the cursor is still behind "A", and "B" is printed there.
        c.screen().placeCursor(30, 1);
        c.screen().printText("B");
        log.push_back("after");
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"error 5", "error 5", "after"}));
    EXPECT_EQ(trimmed(m.row(1)), "AB");
}

TEST_F(ErrorFixture, ErrorInsideHandler_IsFatalWithReport) {
    HeadlessMachine m([&](Console& c) {
        c.control().setErrorHandler([&](ErrorCode, Place) {
            // A second error while the first is being handled. It is not passed to the handler
            // again but ends the program, so the return below is not reached.
            c.screen().placeCursor(99, 1);
            return ErrorAnswer::Next;
        });
        c.screen().placeCursor(2, 1);
        c.screen().setTextColours(40);
    });
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.endKind(), ProgramEnd::Kind::FatalError);
    // The report names the call that failed inside the handler, not the colour call that started
    // it. It stands on the row below the one where the cursor was placed.
    EXPECT_EQ(trimmed(m.row(3)), "Illegal function call in PlaceCursor");
}

TEST_F(ErrorFixture, HandlerGetsPlaceAndCanJump) {
    HeadlessMachine m([&](Console& c) {
        // The return type is written out because the body only throws; without it the lambda would
        // be taken to return nothing.
        c.control().setErrorHandler([&](ErrorCode code, Place place) -> ErrorAnswer {
            log.push_back(std::to_string(static_cast<int>(code)) + "@" + std::string(place.name));
            throw ProgramJump{};
        });
        try {
            // The place counts for as long as this object lives, so it needs a name: an unnamed
            // one would be gone before the failing call below.
            auto scope = c.control().at(kTitle);
            c.screen().setGraphicsColours(300);
        } catch (const ProgramJump&) {
            log.push_back("jump");
        }
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"5@title", "jump"}));
}

}  // namespace
}  // namespace quill
