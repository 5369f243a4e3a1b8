#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/text/input_items.h"
#include "console/text/line_editor.h"

namespace quill {
namespace {

const std::string kLeft = extendedKey(scan::kLeft);
const std::string kRight = extendedKey(scan::kRight);
const std::string kEnd = extendedKey(scan::kEnd);
const std::string kIns = extendedKey(scan::kIns);
const std::string kDel = extendedKey(scan::kDel);
const std::string kCtrlEnd = extendedKey(scan::kCtrlEnd);

struct EditCase {
    const char* name;
    std::string initial;
    std::vector<std::string> keys;
    std::string text;
    std::size_t cursor;
};

TEST(LineEditor, KeysChangeTextCursorAndInsertMode) {
    const std::vector<EditCase> cases = {
        {"overwrite after Right", "10\\F", {kRight, "2"}, "12\\F", 2},
        {"insert at start", "10\\F", {kIns, "2"}, "210\\F", 1},
        {"typing past the end appends", "ab", {kEnd, "c"}, "abc", 3},
        {"backspace at start does nothing", "ab", {"\b"}, "ab", 0},
        {"backspace removes left of cursor", "abc", {kRight, kRight, "\b"}, "ac", 1},
        {"del removes under cursor", "abc", {kRight, kDel}, "ac", 1},
        {"del behind last does nothing", "abc", {kEnd, kDel}, "abc", 3},
        {"ctrl-end erases to the end", "abcdef", {kRight, kRight, kCtrlEnd}, "ab", 2},
        {"ctrl-end at start empties", "10\\F", {kCtrlEnd}, "", 0},
        {"esc erases everything", "abc", {kRight, "\x1b", "x"}, "x", 1},
        {"left at start stays", "a", {kLeft, kLeft}, "a", 0},
        {"right stops behind last", "a", {kRight, kRight}, "a", 1},
        {"left switches insert off", "ab", {kIns, kRight, kLeft, "z"}, "zb", 1},
        {"tab blanks to next stop", "", {"a", "\t", "b"}, "a       b", 9},
    };
    for (const auto& c : cases) {
        LineEditor e(c.initial);
        for (const auto& k : c.keys) e.apply(k, static_cast<int>(e.cursor()));
        EXPECT_EQ(e.text(), c.text) << c.name;
        EXPECT_EQ(e.cursor(), c.cursor) << c.name;
    }
}

TEST(LineEditor, RefusesCursorKeysThatLeaveTheLineAndA256thCharacter) {
    LineEditor e;
    for (std::uint8_t s :
         {scan::kHome, scan::kUp, scan::kDown, scan::kCtrlHome, scan::kCtrlLeft, scan::kCtrlRight})
        EXPECT_EQ(e.apply(extendedKey(s), 0), LineEditor::Outcome::Refused) << int(s);
    LineEditor full(std::string(255, 'x'));
    full.apply(kEnd, 0);
    EXPECT_EQ(full.apply("y", 0), LineEditor::Outcome::Refused);
    EXPECT_EQ(full.text().size(), 255u);
    full.apply(kLeft, 0);
    EXPECT_EQ(full.apply("y", 0), LineEditor::Outcome::Edited);  // overwriting does not grow
    EXPECT_EQ(full.apply("\r", 0), LineEditor::Outcome::Done);
}

// A line given less room than 255 refuses the character past it, a Tab's blanks too, and cuts
// a longer initial text.
TEST(LineEditor, ShorterLimit_RefusesPastItAndCutsTheInitialText) {
    LineEditor e("", 3);
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(e.apply(key, 0), LineEditor::Outcome::Edited);
    EXPECT_EQ(e.apply("d", 0), LineEditor::Outcome::Refused);
    EXPECT_EQ(e.apply("\t", 3), LineEditor::Outcome::Refused);
    EXPECT_EQ(e.text(), "abc");
    EXPECT_EQ(LineEditor("abcdef", 4).text(), "abcd");
}

struct SplitCase {
    std::string line;
    std::vector<ItemKind> kinds;
    std::vector<InputValue> values;  // empty: redo from start
};

TEST(InputItems, SplitsAtCommasWithQuotesAndChecksNumbers) {
    using K = ItemKind;
    const std::vector<SplitCase> cases = {
        {"100,50", {K::Number, K::Number}, {Single(100), Single(50)}},
        {"  12 ,  -3", {K::Number, K::Number}, {Single(12), Single(-3)}},
        {"abc", {K::Number}, {}},
        {"1,2", {K::Number}, {}},
        {"", {K::Number}, {Single{}}},
        {"", {K::Text}, {std::string()}},
        {"  demo", {K::Text}, {std::string("demo")}},
        {"\"a,b\"", {K::Text}, {std::string("a,b")}},
        {"\"a\" x", {K::Text}, {}},
        {"a,b", {K::Text}, {}},
        {"1e99", {K::Number}, {}},
    };
    for (const auto& c : cases) {
        const ItemSplit split = splitInputItems(c.line, c.kinds);
        if (c.values.empty()) {
            EXPECT_FALSE(split.values) << c.line;
        } else {
            ASSERT_TRUE(split.values) << c.line;
            EXPECT_EQ(*split.values, c.values) << c.line;
        }
    }
    EXPECT_TRUE(splitInputItems("1e99", {K::Number}).overflow);
}

// A number too large is reported whether or not the line holds the right number of items.
TEST(InputItems, OverflowReportedAlsoWhenTheItemCountIsWrong) {
    using K = ItemKind;
    for (const auto& [line, kinds] : std::vector<std::pair<std::string, std::vector<K>>>{
             {"1e99,2", {K::Number}},
             {"1e99", {K::Number, K::Number}},
             {"5,1e99,7", {K::Number, K::Number}}}) {
        const ItemSplit split = splitInputItems(line, kinds);
        EXPECT_FALSE(split.values) << line;
        EXPECT_TRUE(split.overflow) << line;
    }
    EXPECT_FALSE(splitInputItems("1,2", {K::Number}).overflow);
}

}  // namespace
}  // namespace quill
