#include "console/text/input_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quill {
namespace {

// Reads text items until the input is past its end.
std::vector<std::string> allTextItems(const std::string& bytes) {
    InputText in(bytes);
    std::vector<std::string> items;
    while (auto item = in.readText()) items.push_back(*item);
    return items;
}

struct ItemCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> items;
};

void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.what;
}

class ReadItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ReadItem, ReadsRecords) {
    EXPECT_EQ(allTextItems(GetParam().bytes), GetParam().items) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Records, ReadItem,
    ::testing::Values(
        ItemCase{"quoted show records",
                 "\" 2\"\r\n\"1\\O\\DEMO.SCN\"\r\n\"5\\P\\CDE\"\r\n\x1A",
                 {" 2", "1\\O\\DEMO.SCN", "5\\P\\CDE"}},
        ItemCase{"commas and CR LF inside quotes belong to the item",
                 "\"a, b\"\r\n\"c\r\nd\"\r\n",
                 {"a, b", "c\r\nd"}},
        ItemCase{"blanks skipped before an item, kept inside quotes",
                 "  \"  x,\"  ,\"y\"",
                 {"  x,", "y"}},
        ItemCase{"unquoted items end at a comma or CR; their blanks stay",
                 "ab,cd\r\nef g \r\n",
                 {"ab", "cd", "ef g "}},
        ItemCase{"LFs are skipped before and inside unquoted items", "\n\na\nb,c\n", {"ab", "c"}},
        ItemCase{"an empty item before a bare CR, as the defaults file holds",
                 "m\rc:\r 9 \rb:\r\r 2\r\n\x1A",
                 {"m", "c:", "9 ", "b:", "", "2"}},
        ItemCase{
            "a character after the closing quote starts the next item", "\"a\"b\r\n", {"a", "b"}},
        ItemCase{"the marker ends an item and all reading",
                 "abc\x1A"
                 "def",
                 {"abc"}},
        ItemCase{"the physical end ends a quoted item", "\"abc", {"abc"}},
        ItemCase{"no item in an empty file", "", {}},
        ItemCase{"no item at the marker", "\x1A\"x\"", {}},
        ItemCase{"blanks before the end are not an item", "  \n", {}}));

TEST(ReadItemLimit, ItemEndsAfter255_RestIsNextItem) {
    const std::string longText(300, 'x');
    EXPECT_EQ(allTextItems(longText + "\r\n"),
              (std::vector<std::string>{std::string(255, 'x'), std::string(45, 'x')}));
    EXPECT_EQ(allTextItems("\"" + longText + "\"\r\n"),
              (std::vector<std::string>{std::string(255, 'x'), std::string(45, 'x') + "\""}));
}

TEST(ReadItemLimit, ExactlyFullItemTakesItsTerminator) {
    const std::string full(255, 'y');
    EXPECT_EQ(allTextItems("\"" + full + "\"\r\n\"z\"\r\n"), (std::vector<std::string>{full, "z"}));
    EXPECT_EQ(allTextItems(full + ",z"), (std::vector<std::string>{full, "z"}));
}

TEST(ReadNumberItem, EndsAtBlank_ThenItsSeparatorIsTaken) {
    InputText in(" 9 \rb:\r-1.5,  7\r\n\"12\"\r\n");
    EXPECT_EQ(in.readNumberText(), "9");
    EXPECT_EQ(in.readText(), "b:");
    EXPECT_EQ(in.readNumberText(), "-1.5");
    EXPECT_EQ(in.readNumberText(), "7");
    EXPECT_EQ(in.readNumberText(), "12");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readNumberText(), std::nullopt);
}

TEST(ReadFileLine, LinesEndAtCrWithItsLf_CommasAndQuotesArePlain) {
    InputText in(
        "a, \"b\"\r\n\r\n..p\r\nlast\x1A"
        "after");
    EXPECT_EQ(in.readLine(), "a, \"b\"");
    EXPECT_EQ(in.readLine(), "");
    EXPECT_EQ(in.readLine(), "..p");
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readLine(), "last");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readLine(), std::nullopt);
}

TEST(ReadFileLine, At255TheRestIsTheNextLine) {
    InputText in(std::string(256, 'q') + "\r\n" + std::string(255, 'r') + "\r\nend");
    EXPECT_EQ(in.readLine(), std::string(255, 'q'));
    EXPECT_EQ(in.readLine(), "q");
    EXPECT_EQ(in.readLine(), std::string(255, 'r'));
    EXPECT_EQ(in.readLine(), "end");
    EXPECT_EQ(in.readLine(), std::nullopt);
}

// Only when asked does a LF without a CR end a line; a CR LF is one line end either way.
TEST(ReadFileLine, ALineFeedEndsALineOnlyWhenAsked) {
    struct Case {
        LineEnds ends;
        std::vector<std::string> lines;
    };
    const std::string text = "a\nb\r\nc\n\n" + std::string(255, 'q') + "\nend";
    const Case cases[] = {
        {LineEnds::CarriageReturn, {"a\nb", "c\n\n" + std::string(252, 'q'), "qqq\nend"}},
        {LineEnds::CarriageReturnOrLf, {"a", "b", "c", "", std::string(255, 'q'), "end"}},
    };
    for (const Case& c : cases) {
        InputText in(text);
        std::vector<std::string> lines;
        while (const auto line = in.readLine(c.ends)) lines.push_back(*line);
        EXPECT_EQ(lines, c.lines) << static_cast<int>(c.ends);
    }
}

TEST(AtEndOfFile, TrueAtMarkerOrPhysicalEnd) {
    EXPECT_TRUE(InputText("").atEnd());
    EXPECT_TRUE(InputText("\x1A"
                          "more")
                    .atEnd());
    EXPECT_FALSE(InputText(" ").atEnd());
}

}  // namespace
}  // namespace quill
