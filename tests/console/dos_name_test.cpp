#include "console/dos/dos_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quill {
namespace {

struct NameCase {
    std::string text;
    std::optional<std::string> file;  // the file name it stands for; nullopt: refused (64)
    std::optional<char> drive = std::nullopt;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class DosNameValidation : public ::testing::TestWithParam<NameCase> {};

TEST_P(DosNameValidation, ParsesOrRefuses) {
    const NameCase& c = GetParam();
    const auto name = parseDosName(c.text);
    ASSERT_EQ(name.has_value(), c.file.has_value()) << "'" << c.text << "'";
    if (!name) return;
    EXPECT_EQ(name->fileName(), *c.file) << c.text;
    EXPECT_EQ(name->drive, c.drive) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DosNameValidation,
    ::testing::Values(
        // Valid names, upper-cased.
        NameCase{"DEMO.SHW", "DEMO.SHW"}, NameCase{"demo.shw", "DEMO.SHW"},
        NameCase{"README", "README"}, NameCase{"A", "A"}, NameCase{"ABCDEFGH.XYZ", "ABCDEFGH.XYZ"},
        NameCase{"quil.dft", "QUIL.DFT"}, NameCase{"temp.dft", "TEMP.DFT"},
        NameCase{"DEMO.", "DEMO"}, NameCase{"MY_SHOW1.$$$", "MY_SHOW1.$$$"},
        // Drive letters, either case.
        NameCase{"B:DEMO.SHW", "DEMO.SHW", 'B'}, NameCase{"a:x", "X", 'A'},
        NameCase{"c:QUIL.EXE", "QUIL.EXE", 'C'},
        // Only the extension's first 3 characters count.
        NameCase{"NOTES.TEXT", "NOTES.TEX"}, NameCase{"A.BCDEFG", "A.BCD"},
        // Padding blanks at the end of a part are dropped.
        NameCase{"DEMO .SHW", "DEMO.SHW"}, NameCase{"DEMO.SH ", "DEMO.SH"},
        // Refused: empty, full stop first, name too long, directory parts, bad drive.
        NameCase{"", std::nullopt}, NameCase{".SHW", std::nullopt}, NameCase{"B:", std::nullopt},
        NameCase{"B:.X", std::nullopt}, NameCase{"ABCDEFGHI.SHW", std::nullopt},
        NameCase{"ABCDEFGHI", std::nullopt}, NameCase{"DIR\\DEMO.SHW", std::nullopt},
        NameCase{"dir/demo.shw", std::nullopt}, NameCase{"..", std::nullopt},
        NameCase{"../etc", std::nullopt}, NameCase{"1:DEMO", std::nullopt},
        NameCase{"AB:DEMO", std::nullopt}, NameCase{"C:\\DEMO", std::nullopt},
        // Refused: control characters, bytes beyond ASCII, blanks inside, wildcards, DOS's
        // reserved characters, a full stop among the counted extension characters.
        NameCase{std::string("DE\x01MO"), std::nullopt},
        NameCase{std::string("DEMO\x7f"), std::nullopt},
        NameCase{std::string("D\x82MO"), std::nullopt},
        NameCase{std::string("DE\0MO", 5), std::nullopt}, NameCase{"MY SHOW", std::nullopt},
        NameCase{" DEMO", std::nullopt}, NameCase{"*.SHW", std::nullopt},
        NameCase{"DEMO?.SHW", std::nullopt}, NameCase{"A+B", std::nullopt},
        NameCase{"A,B", std::nullopt}, NameCase{"\"A\"", std::nullopt},
        NameCase{"A.B.C", std::nullopt},
        // Refused: device names, with or without extension or drive, either case.
        NameCase{"CON", std::nullopt}, NameCase{"prn", std::nullopt},
        NameCase{"AUX.TXT", std::nullopt}, NameCase{"B:NUL", std::nullopt},
        NameCase{"COM1", std::nullopt}, NameCase{"com4.dat", std::nullopt},
        NameCase{"LPT1", std::nullopt}, NameCase{"LPT3", std::nullopt},
        NameCase{"CLOCK$", std::nullopt},
        // Names that only resemble devices are files.
        NameCase{"COM5", "COM5"}, NameCase{"LPT4", "LPT4"}, NameCase{"CONS", "CONS"}));

TEST(DosNamePattern, StarFillsItsPart_DriveAloneMeansEverything) {
    const auto all = parseDosPattern("b:*.*");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->drive, 'B');
    EXPECT_EQ(all->name, "????????");
    EXPECT_EQ(all->extension, "???");
    EXPECT_EQ(parseDosPattern("B:"), all);
    EXPECT_EQ(parseDosPattern("DE*X.S*")->name, "DE??????");
}

TEST(DosNamePattern, MatchesBlankPaddedPositions) {
    const DosName demo{std::nullopt, "DEMO", "SHW"};
    const DosName readme{std::nullopt, "README", ""};
    const auto all = *parseDosPattern("*.*");
    const auto shows = *parseDosPattern("*.SHW");
    const auto bare = *parseDosPattern("*");
    EXPECT_TRUE(matchesPattern(all, demo));
    EXPECT_TRUE(matchesPattern(all, readme));
    EXPECT_TRUE(matchesPattern(shows, demo));
    EXPECT_FALSE(matchesPattern(shows, readme));
    EXPECT_FALSE(matchesPattern(bare, demo));
    EXPECT_TRUE(matchesPattern(bare, readme));
    EXPECT_TRUE(matchesPattern(*parseDosPattern("D?MO.SHW"), demo));
    EXPECT_FALSE(matchesPattern(*parseDosPattern("D?MO.SH"), demo));
}

TEST(DosNameListing, EntryIsTwelveColumns) {
    EXPECT_EQ(listingEntry({std::nullopt, "DEMO", "SHW"}), "DEMO    .SHW");
    EXPECT_EQ(listingEntry({std::nullopt, "README", ""}), "README      ");
    EXPECT_EQ(listingEntry({std::nullopt, "ABCDEFGH", "X"}), "ABCDEFGH.X  ");
}

TEST(DosNameHostFile, OnlyExactEightDotThreeNamesStandForDosNames) {
    EXPECT_EQ(dosNameOfHostFile("demo.shw")->fileName(), "DEMO.SHW");
    EXPECT_EQ(dosNameOfHostFile("README")->fileName(), "README");
    EXPECT_FALSE(dosNameOfHostFile("notes.text"));
    EXPECT_FALSE(dosNameOfHostFile("a b"));
    EXPECT_FALSE(dosNameOfHostFile("c:x"));
    EXPECT_FALSE(dosNameOfHostFile(".hidden"));
    EXPECT_FALSE(dosNameOfHostFile("con"));
    EXPECT_FALSE(dosNameOfHostFile("DEMO."));
}

}  // namespace
}  // namespace quill
