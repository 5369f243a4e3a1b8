// Show files on disk: the bytes WriteShowFile writes, what ReadShowFile makes of good, hand-made,
// odd and broken files, and the names the file commands use.
#include "show/files/show_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "program_flow.h"
#include "show/files/show_file_bytes.h"

namespace quill {
namespace {

using testing_support::driveC;
using testing_support::ScratchDirectory;
using testing_support::showBytes;

std::vector<std::string> numberedEvents(int count) {
    std::vector<std::string> events;
    for (int k = 1; k <= count; ++k) events.push_back(std::to_string(k) + "\\F");
    return events;
}

class ShowFiles : public ::testing::Test {
  protected:
    ShowFiles() {
        // The show in memory before each read: three old events.
        for (int k = 1; k <= 3; ++k)
            table.slots[static_cast<std::size_t>(k)] = "old" + std::to_string(k);
        table.slots[0] = " 3";
        table.eventNumber = 3;
    }

    // Runs `body` with drive C: the scratch directory. An error is recorded, the files are
    // closed and the body ends, as the slide show's handler ends a command.
    void run(const std::function<void(Console&)>& body) {
        machine_ = std::make_unique<HeadlessMachine>(
            [this, body](Console& c) {
                c.control().setErrorHandler([this, &c](ErrorCode code, Place) -> ErrorAnswer {
                    errors.push_back(code);
                    c.control().closeFiles();
                    throw Jump{ReentryPoint::DrawEditorScreen};
                });
                try {
                    body(c);
                } catch (const Jump&) {
                }
                c.keyboard().readKeys(1);
            },
            driveC(dir.path()));
    }
    void write(const std::string& name) {
        run([this, name](Console& c) { WriteShowFile(c, table, name); });
    }
    void read(const std::string& name) {
        run([this, name](Console& c) { ReadShowFile(c, table, name); });
    }
    void setEvents(const std::vector<std::string>& events) {
        for (std::size_t i = 0; i < events.size(); ++i) table.slots[i + 1] = events[i];
        table.eventNumber = static_cast<std::int16_t>(events.size());
        SetCountText(table);
    }

    ScratchDirectory dir;
    ShowEventTable table;
    std::vector<ErrorCode> errors;

  private:
    std::unique_ptr<HeadlessMachine> machine_;
};

TEST_F(ShowFiles, TwelveEvents_ThirteenQuotedLinesAndTheMarker_ReadBackExactly) {
    std::vector<std::string> events = numberedEvents(12);
    events[3] = "  5\\T\\ HELLO, WORLD,";
    events[7] = "20\\M\\A#2\\ 100, 50";
    setEvents(events);
    write("DEMO.SHW");
    std::vector<std::string> records{" 12"};
    records.insert(records.end(), events.begin(), events.end());
    const std::string bytes = dir.read("DEMO.SHW");
    EXPECT_EQ(bytes, showBytes(records));
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x22\x20\x31\x32\x22\x0d\x0a"));
    EXPECT_EQ(bytes.back(), '\x1a');

    ShowEventTable written = table;
    ClearShowEventTable(table);
    read("DEMO.SHW");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(table.eventNumber, 12);
    EXPECT_EQ(table.slots, written.slots);
}

TEST_F(ShowFiles, Write_NoEventsQuotesLongTextsAndAnOldFile) {
    dir.write("DEMO.SHW", "an older show, longer than the new one\r\n");
    setEvents({"1\\T\\SAY \"HI\"", "2\\T\\" + std::string(300, 'x')});
    write("DEMO.SHW");
    // A double quote cannot be stored in a record, a record holds at most 255 characters.
    EXPECT_EQ(dir.read("DEMO.SHW"),
              showBytes({" 2", "1\\T\\SAY 'HI'", "2\\T\\" + std::string(251, 'x')}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"DEMO.SHW"});

    ClearShowEventTable(table);
    write("EMPTY.SHW");
    EXPECT_EQ(dir.read("EMPTY.SHW"), showBytes({" 0"}));
    EXPECT_TRUE(errors.empty());
}

struct ReadCase {
    const char* name;
    std::string file;  // the bytes of SHOW.SHW; empty: no such file
    std::vector<ErrorCode> errors;
    int eventNumber;
    std::string countText;
    std::vector<std::string> slots;  // slots 1 to 3 afterwards
    int lastEvent = 0;               // when not 0: slot 200 holds "200\F"
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadShowFileCases : public ShowFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadShowFileCases, TableAfterReading) {
    const ReadCase& c = GetParam();
    if (!c.file.empty()) dir.write("SHOW.SHW", c.file == "empty" ? "" : c.file);
    read("show.shw");
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(table.eventNumber, c.eventNumber);
    EXPECT_EQ(table.slots[0], c.countText);
    EXPECT_EQ(std::vector<std::string>(table.slots.begin() + 1, table.slots.begin() + 4), c.slots);
    EXPECT_EQ(table.slots[200], c.lastEvent ? "200\\F" : "");
}

std::string manyEvents(const std::string& count, int events) {
    std::vector<std::string> records{count};
    const auto list = numberedEvents(events);
    records.insert(records.end(), list.begin(), list.end());
    return showBytes(records);
}

const std::vector<std::string> kOld{"old1", "old2", "old3"};
const std::vector<ErrorCode> kNone{};

INSTANTIATE_TEST_SUITE_P(
    ShowFiles, ReadShowFileCases,
    ::testing::Values(
        ReadCase{"CommasAndLeadingBlanksInQuotes",
                 showBytes({" 2", "  5\\T\\A, B, C", "10\\F"}),
                 kNone,
                 2,
                 " 2",
                 {"  5\\T\\A, B, C", "10\\F", "old3"}},
        ReadCase{"HandMadeWithoutQuotes",
                 " 2\r\n10\\F\r\n20\\T\\HI, THERE\r\n\x1a",
                 kNone,
                 2,
                 "2",
                 {"10\\F", "20\\T\\HI", "old3"}},
        ReadCase{"CountWithoutNumber_EmptyShowKeepsTheText", showBytes({"NONE", "10\\F"}), kNone, 0,
                 "NONE", kOld},
        ReadCase{"NegativeCount_NoEvents", showBytes({"-3", "10\\F"}), kNone, 0, "-3", kOld},
        ReadCase{"HalfCountRoundsAwayFromZero",
                 showBytes({" 1.5", "1\\F", "2\\F"}),
                 kNone,
                 2,
                 " 1.5",
                 {"1\\F", "2\\F", "old3"}},
        ReadCase{"CountAbove200_First200Events",
                 manyEvents(" 250", 250),
                 kNone,
                 200,
                 " 250",
                 {"1\\F", "2\\F", "3\\F"},
                 200},
        ReadCase{"CountHuge_First200Events",
                 manyEvents(" 1E+30", 200),
                 kNone,
                 200,
                 " 1E+30",
                 {"1\\F", "2\\F", "3\\F"},
                 200},
        // The count text is the events read, so the run plays no slot beyond them.
        ReadCase{"Truncated_EventsReadSoFar",
                 showBytes({" 3", "7\\F"}),
                 {ErrorCode::InputPastEnd},
                 1,
                 " 1",
                 {"7\\F", "old2", "old3"}},
        ReadCase{"EmptyFile_NothingChanges", "empty", {ErrorCode::InputPastEnd}, 3, " 3", kOld},
        ReadCase{"MissingFile_NothingChanges", "", {ErrorCode::FileNotFound}, 3, " 3", kOld}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShowFiles, BadName_NothingChanges) {
    read("TOOLONGNAME.SHW");
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::BadFileName});
    EXPECT_EQ(table.eventNumber, 3);
}

TEST(ShowFileName, ShwAddedOnlyWithoutAFullStop) {
    EXPECT_EQ(ShowFileName("DEMO"), "DEMO.SHW");
    EXPECT_EQ(ShowFileName("demo"), "demo.SHW");
    EXPECT_EQ(ShowFileName("DEMO.TXT"), "DEMO.TXT");
    EXPECT_EQ(ShowFileName("B:DEMO"), "B:DEMO.SHW");
    EXPECT_EQ(ShowFileName("DEMO."), "DEMO.");
    EXPECT_EQ(ShowFileName(""), ".SHW");
}

}  // namespace
}  // namespace quill
