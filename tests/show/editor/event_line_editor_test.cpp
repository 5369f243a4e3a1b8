// The line editor ("E" in the Edit command) on the headless editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/editor/editor_machine.h"

namespace quill {
namespace {

struct LineEditCase {
    const char* name;
    std::vector<std::string> keys;  // key names, then Enter ends the line
    std::string stored;
};

void PrintTo(const LineEditCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEditorKeys : public ::testing::TestWithParam<LineEditCase> {};

// The event '10\F' is event 2 of three; the list keeps its old text until the next redraw.
TEST_P(LineEditorKeys, ChangeTheEventText) {
    const LineEditCase& c = GetParam();
    EditorMachine e;
    e.load({"5\\F", "10\\F", "15\\F"});
    e.startEdit("");
    e.press("Home");
    e.press("e");
    e.answer({"2"});
    EXPECT_EQ(e.row(2).substr(0, 48), "Modify string as desired, followed by a <RETURN>");
    EXPECT_EQ(e.row(3).substr(0, 5), "10\\F ");
    for (const std::string& key : c.keys) e.press(key);
    e.press("Enter");
    EXPECT_EQ(e.slot(2), c.stored);
    EXPECT_EQ(e.row(8).substr(0, 8), " 2 10\\F ");
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(e.row(r).substr(0, 60), blanks(60)) << r;
    EXPECT_EQ(e.table().eventNumber, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditorKeys,
    ::testing::Values(LineEditCase{"enter at once", {}, "10\\F"},
                      LineEditCase{"overwrite after Right", {"Right", "2"}, "12\\F"},
                      LineEditCase{"insert at the start", {"Ins", "2"}, "210\\F"},
                      LineEditCase{"ctrl-end at the start", {"Ctrl-End"}, ""},
                      LineEditCase{"append at the end", {"End", "\\", "x"}, "10\\F\\x"},
                      LineEditCase{"double quote refused", {"End", "\"", "!"}, "10\\F!"},
                      LineEditCase{"esc then new text", {"Esc", "7", "\\", "R"}, "7\\R"}));

TEST(LineEditor, EmptiedEvent_IsRemovedByTheExit) {
    EditorMachine e;
    e.load({"5\\F", "10\\F", "15\\F"});
    e.startEdit("");
    e.press("E");
    e.answer({"2"});
    e.press("Ctrl-End");
    e.press("Enter");
    e.press("x");
    EXPECT_EQ(e.table().eventNumber, 2);
    EXPECT_EQ(e.slot(2), "15\\F");
    EXPECT_EQ(e.row(8).substr(0, 8), " 2 15\\F ");
    EXPECT_EQ(e.row(9), blanks(80));
}

TEST(LineEditor, HundredCharacterEvent_RunsOnToTheNextRow) {
    const std::string text = "10\\T\\1,1\\" + std::string(91, 'a');
    ASSERT_EQ(text.size(), 100u);
    EditorMachine e;
    e.load({text});
    e.startEdit("");
    e.press("e");
    e.answer({"1"});
    EXPECT_EQ(e.row(3), text.substr(0, 80));
    EXPECT_EQ(e.row(4).substr(0, 21), text.substr(80) + " ");
    e.press("Right", 85);
    e.type("b");
    e.press("End");
    e.type("c");
    e.press("Enter");
    std::string expected = text;
    expected[85] = 'b';
    expected += 'c';
    EXPECT_EQ(e.slot(1), expected);
}

// Line typing holds 255 characters: a longer event is refused and kept whole.
TEST(LineEditor, EventLongerThanTheLine_IsRefusedAndKept) {
    const std::string text = "10\\Q\\1,1\\" + std::string(230, 'q') + "\\" + std::string(40, 'a');
    EditorMachine e;
    e.load({text, "20\\F"});
    e.startEdit("");
    e.takeSounds();
    e.press("e");
    e.answer({"1"});
    EXPECT_EQ(e.takeSounds().beeps, 1);
    EXPECT_EQ(e.slot(1), text);
    EXPECT_EQ(e.slot(2), "20\\F");
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(e.row(r).substr(0, 60), blanks(60)) << r;
}

TEST(LineEditor, NumberOutsideTheSlots_BeepsAndEditsNothing) {
    for (const char* number : {"0", "-1", "201", "1E6"}) {
        EditorMachine e;
        e.load({"10\\F"});
        e.startEdit("");
        e.takeSounds();
        e.press("e");
        e.answer({number});
        EXPECT_EQ(e.takeSounds().beeps, 1) << number;
        EXPECT_EQ(e.slot(0), " 1") << number;
        EXPECT_EQ(e.row(2).substr(0, 22), "COMMAND FOR EVENT # 2 ") << number;
    }
}

// A slot above the count can be written; Enter then makes it an event.
TEST(LineEditor, SlotAboveTheCount_CanBeWrittenAndPassedOver) {
    EditorMachine e;
    e.startEdit();
    e.press("e");
    e.answer({"2"});
    e.type("9\\F");
    e.press("Enter");
    e.press("Enter", 2);
    e.press("x");
    EXPECT_EQ(e.table().eventNumber, 1);
    EXPECT_EQ(e.slot(1), "9\\F");
}

}  // namespace
}  // namespace quill
