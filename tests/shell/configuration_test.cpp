// The configuration dialog on the headless machine, with drive C: a scratch directory: the
// defaults file byte for byte, the refusals, the lines carried over from an old file, and no
// scratch file left behind.
#include "shell/configuration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_test_support.h"

namespace quill {
namespace {

using testing_support::driveC;
using testing_support::ScratchDirectory;

struct Configuration : ::testing::Test {
    ScratchDirectory dir;
    std::optional<HeadlessMachine> m;

    // Leaves the title and chooses item 6.
    void start() {
        m.emplace(driveC(dir.path()));
        for (const char* key : {"Enter", "Up", "Up", "Enter"}) press(key);
    }
    void press(std::string_view key, int count = 1) { ASSERT_TRUE(m->pressNamed(key, count)); }
    void answer(std::string_view text) {
        m->type(text);
        press("Enter");
    }
    // The whole dialog with medium resolution; `roundness` are the keys before Return.
    void configure(std::string_view workspace, std::string_view update, std::string_view save,
                   const std::vector<std::string>& roundness = {}) {
        start();
        press("y");
        press("m");
        answer(workspace);
        answer(update);
        answer(save);
        for (const auto& key : roundness) press(key);
        press("Enter");
    }
    int markerRow() const {
        for (int r = 1; r <= 25; ++r)
            if (m->row(r).substr(14, 3) == "_X_") return r;
        return 0;
    }
};

struct DefaultsCase {
    const char* what;
    const char* workspace;
    const char* update;
    const char* save;
    std::vector<std::string> roundness;
    std::string bytes;
};

void PrintTo(const DefaultsCase& c, std::ostream* os) {
    *os << c.what;
}

struct DefaultsBytes : Configuration, ::testing::WithParamInterface<DefaultsCase> {};

// A first configuration: QUIL.DFT holds exactly the six values, and nothing else is left on
// the drive; the menu is rebuilt with the marker on its first item.
TEST_P(DefaultsBytes, FirstConfigurationWritesTheSixValues) {
    const DefaultsCase& k = GetParam();
    configure(k.workspace, k.update, k.save, k.roundness);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"QUIL.DFT"});
    EXPECT_EQ(dir.read("QUIL.DFT"), k.bytes);
    EXPECT_EQ(markerRow(), 10);
    EXPECT_FALSE(m->ended());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DefaultsBytes,
    ::testing::Values(
        DefaultsCase{
            "c, 8, b, untouched circle", "c", "8", "b", {}, "m\rc:\r 9 \rb:\r\r 2\r\n\x1a"},
        DefaultsCase{"empty answers, one cursor-down",
                     "",
                     "",
                     "",
                     {"Down"},
                     "m\rb:\r 9 \rb:\r\r 1.95\r\n\x1a"},
        DefaultsCase{"Z, -1, a path, cursor up",
                     "Z",
                     "-1",
                     "c:\\work",
                     {"Up"},
                     "m\rZ:\r 0 \rc:\\work\r\r 2.05\r\n\x1a"},
        DefaultsCase{"C:, 2.5, 0, right twice, left once, other keys",
                     "C:",
                     "2.5",
                     "0",
                     {"Right", "Right", "Left", "x", "Home"},
                     "m\rC:\r 3.5 \r0:\r\r 2.05\r\n\x1a"},
        DefaultsCase{
            "a non-number is asked again", "c", "abc\r8", "b", {}, "m\rc:\r 9 \rb:\r\r 2\r\n\x1a"},
        // The platform's own arithmetic: ten steps down from 2 are not quite 1.5, eleven up
        // are 2.55 exactly; 100000.05 is 100000.046875, and its sum with 1 shows a last digit
        // of 1.
        DefaultsCase{"100000.05, ten times down", "c", "100000.05", "b",
                     std::vector<std::string>(10, "Down"),
                     "m\rc:\r 100001.1 \rb:\r\r 1.500001\r\n\x1a"},
        DefaultsCase{"eleven times up", "c", "8", "b", std::vector<std::string>(11, "Up"),
                     "m\rc:\r 9 \rb:\r\r 2.55\r\n\x1a"}));

// The update frequency's field for typed answers near the limits and near the rounding to 7
// digits, as the platform writes it.
struct FrequencyCase {
    std::string_view typed;
    std::string_view field;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class UpdateFrequency : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(UpdateFrequency, IsTheTypedNumberPlusOne) {
    const auto typed = parseNumberItem(GetParam().typed);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(printedNumber(updateFrequencyOf(*typed)), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, UpdateFrequency,
    ::testing::Values(
        FrequencyCase{"8", " 9 "}, FrequencyCase{"0", " 9 "}, FrequencyCase{"", " 9 "},
        FrequencyCase{"-1", " 0 "}, FrequencyCase{"-.5", " .5 "}, FrequencyCase{".05", " 1.05 "},
        FrequencyCase{"0.1", " 1.1 "}, FrequencyCase{"100000.05", " 100001.1 "},
        FrequencyCase{"99999.99", " 100001 "}, FrequencyCase{"999999.9", " 1000001 "},
        FrequencyCase{"1234567", " 1234568 "}, FrequencyCase{"9999998.5", " 9999999 "},
        FrequencyCase{"9999999", " 1E+07 "}, FrequencyCase{"8388607.5", " 8388608 "},
        FrequencyCase{"12345678", " 1.234568E+07 "}, FrequencyCase{"16777217", " 1.677722E+07 "},
        FrequencyCase{"1E+38", " 1E+38 "}, FrequencyCase{"1.701411E+38", " 1.701411E+38 "},
        FrequencyCase{"-1.701411E+38", "-1.701411E+38 "}, FrequencyCase{"2.938736E-39", " 9 "},
        FrequencyCase{"1E-39", " 9 "}));

TEST(DriveAnswer, CodesFrom41To70AfterTheFold) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    const Case cases[] = {{"", "b:"},  {"c", "c:"}, {"C:", "C:"}, {"g", {}},
                          {"G", {}},   {"H", {}},   {"z", {}},    {"Z", "Z:"},
                          {"I", "I:"}, {")", "):"}, {"(", {}},    {"a", "a:"},
                          {"f", "f:"}, {"_", "_:"}, {"b:", "b:"}, {"c:\\work", "c:\\work"},
                          {" c", {}},  {"\x80", {}}};
    for (const Case& c : cases) EXPECT_EQ(acceptedDrive(c.typed), c.stored) << c.typed;
}

// Each refusal costs a beep before the question is asked again; an accepted answer none.
TEST_F(Configuration, RefusedAnswersAreAskedAgainOnTheNextRows) {
    const auto beeps = [this] {
        int n = 0;
        for (const Tone& t : m->takeTones()) n += t.frequency == 800 ? 1 : 0;
        return n;
    };
    start();
    press("y");
    beeps();
    for (const char* key : {"M", "H", "x"}) press(key);
    EXPECT_EQ(beeps(), 3);
    EXPECT_EQ(m->row(5).substr(0, 58),
              "Will you normally draw in medium or high resolution (m/h)?");
    EXPECT_EQ(m->row(11).substr(0, 58), m->row(5).substr(0, 58));  // the fourth asking
    EXPECT_EQ(m->row(10).find_first_not_of(' '), std::string::npos);
    press("h");
    EXPECT_EQ(beeps(), 0);
    for (const char* drive : {"g", "G", "z"}) answer(drive);
    EXPECT_EQ(beeps(), 3);
    const std::string prompt = "What is the workspace drive designation";
    for (int row : {12, 13, 14, 15}) EXPECT_EQ(m->row(row).substr(0, prompt.size()), prompt);
    answer("a");
    answer("");
    answer("h");
    EXPECT_EQ(beeps(), 1);
    answer("");
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(m->row(1).substr(0, 26), "Use cursor keys to adjust ");
    press("Enter");
    EXPECT_EQ(dir.read("QUIL.DFT"), "h\ra:\r 9 \rb:\r\r 2\r\n\x1a");
}

TEST_F(Configuration, OnlyLowerCaseYConfigures_TheDialogTextStaysOnPage0) {
    start();
    EXPECT_EQ(m->row(1).substr(29, 17), "CONFIGURE PROGRAM");
    EXPECT_EQ(m->row(3).substr(0, 42), "Do you wish to configure the program (y/n)");
    const std::string firstVisit = m->screenText();
    press("Y");
    EXPECT_EQ(markerRow(), 20);
    press("Enter");
    EXPECT_EQ(m->screenText(), firstVisit);
    press("n");
    EXPECT_EQ(markerRow(), 20);
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

// The old file's values are replaced, the lines after its sixth value kept in order; the
// old file's own spelling of the name is kept, and no scratch file remains.
TEST_F(Configuration, LinesAfterTheSixthValueAreCarriedOver) {
    dir.write("quil.dft", "h\rA:\r 4 \rB:\r\r 1.5\r\nEDITOR LINE 1\r\n\"quoted, kept\"\r\n\x1a");
    configure("c", "8", "b");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"quil.dft"});
    EXPECT_EQ(dir.read("quil.dft"),
              "m\rc:\r 9 \rb:\r\r 2\r\nEDITOR LINE 1\r\n\"quoted, kept\"\r\n\x1a");
}

TEST_F(Configuration, AnOldFileWithFewerThanSixValuesIsReplaced) {
    dir.write("QUIL.DFT", "m\rc:\r 9 \x1a");
    configure("c", "8", "b");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"QUIL.DFT"});
    EXPECT_EQ(dir.read("QUIL.DFT"), "m\rc:\r 9 \rb:\r\r 2\r\n\x1a");
    EXPECT_FALSE(m->ended());
}

// Each press past the smallest factor is ignored, so the aspect stays a number.
TEST_F(Configuration, TheCircleFactorNeverReachesZero) {
    configure("c", "8", "b", std::vector<std::string>(45, "Down"));
    EXPECT_FALSE(m->ended());
    const std::string bytes = dir.read("QUIL.DFT");
    const std::string factor = bytes.substr(bytes.rfind('\r', bytes.size() - 4) + 1);
    EXPECT_EQ(numberText(numericValue(factor)), " 5.000079E-02") << factor;
}

// A defaults file that cannot be replaced costs the new answers but not the old file: the
// error's own text on the configuration's screen, and after a key the menu again, with no
// scratch file left behind.
TEST_F(Configuration, AReadOnlyDefaultsFileStays_NoScratchFileRemains) {
    dir.write("QUIL.DFT", "old");
    std::filesystem::permissions(dir / "QUIL.DFT", std::filesystem::perms::owner_read);
    configure("c", "8", "b");
    EXPECT_EQ(m->row(25).substr(0, 18), "Disk Write Protect");
    press("a");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"QUIL.DFT"});
    EXPECT_EQ(dir.read("QUIL.DFT"), "old");
    EXPECT_EQ(markerRow(), 10);
    EXPECT_FALSE(m->ended());
}

// With no disk in the drive the write fails at its first step; once the disk is in, any key
// but Esc writes the whole file afresh from the answers already given. Esc gives up and brings
// back the menu.
TEST_F(Configuration, DiskNotReady_RetryWritesTheWholeFile_EscGivesUp) {
    for (const bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp);
        const auto drive = dir / (giveUp ? "gone" : "later");
        m.emplace(driveC(drive));
        for (const char* key : {"Enter", "Up", "Up", "Enter", "y", "m"}) press(key);
        for (const char* text : {"c", "8", "b"}) answer(text);
        press("Enter");
        EXPECT_EQ(m->row(25).substr(0, 14), "Disk not Ready");
        std::filesystem::create_directory(drive);
        press(giveUp ? "Esc" : "a");
        EXPECT_EQ(markerRow(), 10);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(drive))
            names.push_back(e.path().filename());
        EXPECT_EQ(names,
                  giveUp ? std::vector<std::string>{} : std::vector<std::string>{"QUIL.DFT"});
        if (!giveUp) {
            EXPECT_EQ(dir.read("later/QUIL.DFT"), "m\rc:\r 9 \rb:\r\r 2\r\n\x1A");
        }
    }
}

}  // namespace
}  // namespace quill
