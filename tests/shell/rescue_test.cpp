// The rescue file: a show with unsaved events is written to RESCUE.SHW on the current drive
// whenever the program ends, and reads back as the show; a show a file holds writes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "shell/menu_machine.h"
#include "shell/menu_shell.h"
#include "shell/shell_state.h"
#include "show/files/show_file.h"

namespace quill {
namespace {

using testing_support::ScratchDirectory;

const std::vector<std::string> kTypedShow{"5\\F", "10\\T\\5,C\\HELLO, WORLD"};

// The program on a headless machine that writes rescue files, drive C: a scratch folder.
class Session {
  public:
    Session() { std::filesystem::create_directory(drive); }

    // The whole program (or `program`) with drive C: the folder `drive`.
    void start(HeadlessMachine::Program program = {}) {
        HeadlessSetup setup = testing_support::driveC(drive);
        setup.rescueUnsavedWork = true;
        if (!program) program = [](Console& c) { runQuillomatic(c); };
        m = std::make_unique<HeadlessMachine>(std::move(program), std::move(setup));
    }
    void press(std::string_view key, int count = 1) { EXPECT_TRUE(m->pressNamed(key, count)); }
    void line(std::string_view text) {
        m->type(text);
        press("Enter");
    }
    // From the title into the slide show, where the two events of kTypedShow are entered.
    void typeShow() {
        start();
        press("Enter");
        press("Down", 2);
        press("Enter");
        press("F1");
        line("demo");
        press("f");
        line("5");
        press("t");
        line("10");
        line("HELLO, WORLD");
        line("5,c");
        press("x");
    }
    // F10, then EXIT TO DOS confirmed.
    void exitToDos() {
        press("F10");
        press("y");
        press("Down", 6);
        press("Enter");
        press("y");
    }
    // The events of a show file on drive C:, read as Load reads them.
    std::vector<std::string> readBack(const std::string& name) {
        EXPECT_TRUE(std::filesystem::exists(drive / name)) << name;
        std::vector<std::string> events;
        HeadlessMachine reader(
            [&](Console& c) {
                ShowEventTable table;
                ReadShowFile(c, table, name);
                events = CurrentEvents(table);
            },
            testing_support::driveC(drive));
        EXPECT_EQ(reader.endKind(), ProgramEnd::Kind::Normal);
        return events;
    }
    // Each file of drive C: with its bytes (none when the drive is gone).
    std::map<std::string, std::string> driveFiles() {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(drive, ec))
            files[e.path().filename()] = read(e.path().filename());
        return files;
    }
    void write(const std::string& name, const std::string& bytes) { dir.write("C/" + name, bytes); }
    std::string read(const std::string& name) { return dir.read("C/" + name); }

    ScratchDirectory dir;
    std::filesystem::path drive = dir / "C";
    std::unique_ptr<HeadlessMachine> m;
    std::unique_ptr<testing_support::FileSizeLimit> limit;
};

struct Rescue : ::testing::Test {
    Session s;
};

struct EndCase {
    std::string name;
    std::function<void(Session&)> end;
    ProgramEnd::Kind kind;
    std::vector<std::string> events;
};

class RescueAtTheEnd : public ::testing::TestWithParam<EndCase> {
  protected:
    Session s;
};

TEST_P(RescueAtTheEnd, UnsavedShowReadsBackFromRescueFile) {
    s.typeShow();
    s.write("QUIL.EXE", "#!/bin/sh\n");  // the graphics editor to launch
    std::filesystem::permissions(s.drive / "QUIL.EXE", std::filesystem::perms::owner_all);
    testing::internal::CaptureStderr();
    GetParam().end(s);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s.m->ended());
    EXPECT_EQ(s.m->endKind(), GetParam().kind);
    EXPECT_EQ(s.readBack("RESCUE.SHW"), GetParam().events);
    EXPECT_NE(said.find("unsaved show written to C:RESCUE.SHW (" +
                        (s.drive / "RESCUE.SHW").string() + ")"),
              std::string::npos)
        << said;
}

INSTANTIATE_TEST_SUITE_P(
    EndPaths, RescueAtTheEnd,
    ::testing::Values(EndCase{"ExitToDos", [](Session& session) { session.exitToDos(); },
                              ProgramEnd::Kind::Normal, kTypedShow},
                      // Closing the window, SIGINT and SIGTERM all switch the machine off.
                      EndCase{"SwitchedOff", [](Session& session) { session.m->switchOff(); },
                              ProgramEnd::Kind::PoweredOff, kTypedShow},
                      // During the Edit command: the events as its exit would leave them, sorted.
                      EndCase{"SwitchedOffWhileEditing",
                              [](Session& session) {
                                  session.press("F1");
                                  session.press("Enter");  // the name stays
                                  session.press("f");
                                  session.line("1");
                                  session.press(
                                      "Enter");  // an empty slot, removed as the exit removes it
                                  session.m->switchOff();
                              },
                              ProgramEnd::Kind::PoweredOff,
                              {"1\\F", "5\\F", "10\\T\\5,C\\HELLO, WORLD"}},
                      EndCase{"GraphicsEditorStarted",
                              [](Session& session) {
                                  session.press("F10");
                                  session.press("y");
                                  session.press("Enter");  // QUIL - GRAPHICS EDITOR
                              },
                              ProgramEnd::Kind::ProgramStarted, kTypedShow}),
    [](const auto& test) { return test.param.name; });

// The fatal error report and the program's own faults: the note stands below the report.
struct FatalCase {
    std::string name;
    std::function<void(Console&)> end;
    std::string report;
};

class RescueAtAFatalEnd : public ::testing::TestWithParam<FatalCase> {
  protected:
    Session s;
};

TEST_P(RescueAtAFatalEnd, NoteBelowTheReport) {
    testing::internal::CaptureStderr();
    s.start([end = GetParam().end](Console& c) {
        Shell shell{c};
        runRescuingUnsavedShow(shell, [&] {
            ShowEventTable& table = shell.editor.table();
            table.slots[1] = "5\\F";
            table.eventNumber = 1;
            c.screen().printText("READY", LineEnd::Break);
            end(c);
        });
    });
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s.m->ended());
    EXPECT_EQ(s.m->endKind(), ProgramEnd::Kind::FatalError);
    EXPECT_EQ(s.readBack("RESCUE.SHW"), std::vector<std::string>{"5\\F"});
    const auto rows = s.m->screenLines();
    std::size_t report = 0;
    while (report < rows.size() && rows[report].find(GetParam().report) != 0) ++report;
    ASSERT_LT(report + 1, rows.size()) << s.m->screenText();
    EXPECT_EQ(rows[report + 1].substr(0, 36), "Unsaved show written to C:RESCUE.SHW");
    EXPECT_NE(said.find("unsaved show written to C:RESCUE.SHW"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    FatalEnds, RescueAtAFatalEnd,
    ::testing::Values(
        FatalCase{"FatalErrorReport",
                  [](Console& c) { c.control().fatalErrorReport(ErrorCode::Overflow); },
                  "Overflow in program"},
        // An internal error reports nothing on the screen of its own: the note follows READY.
        FatalCase{"InternalError", [](Console&) { throw std::runtime_error("a fault"); }, "READY"}),
    [](const auto& test) { return test.param.name; });

// Which edits leave a show unsaved: after each, EXIT TO DOS.
struct EditCase {
    std::string name;
    std::vector<std::string> steps;    // key names; "=TEXT" types TEXT and Enter
    std::vector<std::string> rescued;  // empty: no rescue file
};

class RescueAfterEdits : public ::testing::TestWithParam<EditCase> {
  protected:
    Session s;
};

TEST_P(RescueAfterEdits, RescueFileOnlyForUnsavedEvents) {
    s.write("DEMO.SHW",
            MenuMachine::dosText({"\" 2\"", "\"5\\F\"", "\"10\\T\\5,C\\HELLO, WORLD\""}));
    s.typeShow();
    for (const std::string& step : GetParam().steps) {
        if (step.front() == '=') {
            s.line(step.substr(1));
        } else {
            s.press(step);
        }
    }
    s.exitToDos();
    ASSERT_TRUE(s.m->ended());
    if (GetParam().rescued.empty()) {
        EXPECT_FALSE(std::filesystem::exists(s.drive / "RESCUE.SHW"));
    } else {
        EXPECT_EQ(s.readBack("RESCUE.SHW"), GetParam().rescued);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RescueAfterEdits,
    ::testing::Values(
        EditCase{"Unsaved", {}, kTypedShow}, EditCase{"Saved", {"F4", "y"}, {}},
        EditCase{"SavedThenChanged",
                 {"F4", "y", "F1", "Enter", "d", "=1", "x"},
                 {"10\\T\\5,C\\HELLO, WORLD"}},
        // A save that fails (a bad name; a key after the message) leaves the show unsaved.
        EditCase{"SaveFailed", {"F4", "n", "=MUCHTOOLONG", "a"}, kTypedShow},
        // A load replaces the show by what the file holds; one that fails keeps the show.
        EditCase{"Loaded", {"F3", "=demo"}, {}},
        EditCase{"LoadFailed", {"F3", "=missing", "a"}, kTypedShow},
        EditCase{"Cleared", {"F5", "y"}, {}}),
    [](const auto& test) { return test.param.name; });

TEST_F(Rescue, TakenNamesAreKept_NextFreeNumberWritten) {
    s.write("RESCUE.SHW", "first");
    s.write("rescue1.shw", "second");  // taken in any spelling
    s.typeShow();
    s.m->switchOff();
    EXPECT_EQ(s.read("RESCUE.SHW"), "first");
    EXPECT_EQ(s.read("rescue1.shw"), "second");
    EXPECT_EQ(s.readBack("RESCUE2.SHW"), kTypedShow);
}

TEST_F(Rescue, ScriptLikeSwitchOffWithRescueTurnedOff_WritesNothing) {
    s.typeShow();
    hostSide(s.m->console()).setRescueUnsavedWork(false);
    s.m->switchOff();
    EXPECT_TRUE(std::filesystem::is_empty(s.drive));
}

// A drive that cannot take the file: the reason on standard error, no file, and the program
// still ends.
struct FailureCase {
    std::string name;
    std::function<void(Session&)> spoil;  // run after the show is typed
    std::string reason;
};

class RescueFails : public ::testing::TestWithParam<FailureCase> {
  protected:
    Session s;
};

TEST_P(RescueFails, ReasonOnStandardErrorAndTheProgramEnds) {
    s.typeShow();
    GetParam().spoil(s);
    if (IsSkipped()) return;
    const auto before = s.driveFiles();
    testing::internal::CaptureStderr();
    s.m->switchOff();
    s.limit.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.m->ended());
    EXPECT_NE(said.find("unsaved show NOT written to the current drive"), std::string::npos)
        << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
    std::error_code ec;
    std::filesystem::permissions(s.drive, std::filesystem::perms::owner_all, ec);
    EXPECT_EQ(s.driveFiles(), before);  // nothing added, nothing replaced
}

INSTANTIATE_TEST_SUITE_P(
    Drives, RescueFails,
    ::testing::Values(
        FailureCase{"DriveGone",
                    [](Session& session) { std::filesystem::remove_all(session.drive); },
                    "drive C: has no disk"},
        FailureCase{"ReadOnly",
                    [](Session& session) {
                        if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes anywhere";
                        std::filesystem::permissions(session.drive,
                                                     std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
                    },
                    "Permission denied"},
        FailureCase{"EveryNameTaken",
                    [](Session& session) {
                        session.write("RESCUE.SHW", "kept");
                        for (int n = 1; n <= 99; ++n)
                            session.write("RESCUE" + std::to_string(n) + ".SHW", "kept");
                    },
                    "RESCUE.SHW to RESCUE99.SHW all exist"},
        // A show larger than the room left: the part written is removed again.
        FailureCase{"DiskFull",
                    [](Session& session) {
                        session.press("F1");
                        session.press("Enter");
                        session.press("t");
                        session.line("20");
                        session.line(std::string(230, 'A'));
                        session.line("1,1");
                        session.press("x");
                        session.limit = std::make_unique<testing_support::FileSizeLimit>(200);
                        if (!session.limit->active()) GTEST_SKIP() << "no file size limit";
                    },
                    "File too large"}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace quill
