// The editor's file commands on the headless editor, drive C: and drive B: scratch
// directories: Save, Clear, Files and Load as a user meets them, and what a failure leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "show/editor/editor_machine.h"

namespace quill {
namespace {

using testing_support::ScratchDirectory;

constexpr std::string_view kHitAnyKey = "   Hit any key to continue";

std::vector<std::string> numberedEvents(int count) {
    std::vector<std::string> events;
    for (int k = 1; k <= count; ++k) events.push_back(std::to_string(k) + "\\T\\1,1\\ A, B");
    return events;
}

std::string showBytes(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += "\"" + r + "\"\r\n";
    return bytes + "\x1a";
}

std::string nameRow(const std::string& name) {
    const std::string row = "Slide Show Name: " + name;
    return row + blanks(80 - row.size());
}

class FileCommands : public ::testing::Test {
  protected:
    // Drive C: in `cDrive`, drive B: in `b`.
    HeadlessSetup drives(const ScratchDirectory& cDrive) const {
        HeadlessSetup setup;
        setup.drives = DriveMap{};
        setup.drives.map('C', cDrive.path());
        setup.drives.map('B', b.path());
        return setup;
    }
    HeadlessSetup drives() const { return drives(c); }
    std::string row25Message(EditorMachine& e) { return e.row(25).substr(0, 60); }

    ScratchDirectory c;
    ScratchDirectory b;
};

TEST_F(FileCommands, SaveClearListLoad_TheShowComesBack) {
    EditorMachine e(drives());
    const std::vector<std::string> events = numberedEvents(12);
    e.load(events, "DEMO");
    b.write("OTHER.SHW", "");

    e.press("F4");
    EXPECT_EQ(e.row(2).substr(0, 31), "IS NAME OF FILE CORRECT (Y/N)) ");
    for (const char* refused : {"q", "7", "Enter"}) {
        e.press(refused);
        EXPECT_EQ(e.row(2).substr(0, 30), "IS NAME OF FILE CORRECT (Y/N))") << refused;
    }
    EXPECT_EQ(c.names(), std::vector<std::string>{});
    e.press("y");
    std::vector<std::string> records{" 12"};
    records.insert(records.end(), events.begin(), events.end());
    EXPECT_EQ(c.read("DEMO.SHW"), showBytes(records));
    EXPECT_EQ(e.row(1), nameRow("DEMO.SHW"));
    EXPECT_EQ(e.row(2), blanks(80));
    EXPECT_EQ(e.row(18), " 12 12\\T\\1,1\\ A, B" + blanks(62));

    // Clear without "Y" only blanks the question and waits; with it the show is gone.
    e.press("F5");
    EXPECT_EQ(e.row(2).substr(0, 29), "CLEAR CURRENT SHOW FILE (Y/N)");
    e.press("N");
    EXPECT_EQ(e.row(2), blanks(80));
    EXPECT_EQ(e.table().eventNumber, 12);
    EXPECT_EQ(e.row(1), nameRow("DEMO.SHW"));
    EXPECT_EQ(e.row(25).substr(0, 7), "1Edit  ");
    e.press("F5");
    e.press("Y");
    EXPECT_EQ(e.table().eventNumber, 0);
    EXPECT_EQ(e.table().CurrentShowName, "");
    EXPECT_EQ(e.slot(0), "");
    EXPECT_EQ(e.slot(12), "");
    EXPECT_EQ(e.row(1), nameRow(""));
    EXPECT_EQ(e.row(7), blanks(80));

    // Enter at the drive question lists drive B.
    e.press("F6");
    EXPECT_EQ(e.row(2).substr(0, 19), "DIRECTORY FOR DRIVE");
    e.press("Enter");
    EXPECT_EQ(e.row(1), "OTHER   .SHW" + blanks(68));
    EXPECT_EQ(e.row(2), blanks(80));
    EXPECT_EQ(e.row(3), blanks(25) + "HIT ANY KEY TO CONTINUE" + blanks(32));
    EXPECT_EQ(e.machine().snapshot().cursor.column, 49);
    e.press("x");
    EXPECT_EQ(e.row(1), nameRow(""));
    e.press("F6");
    e.press("c");
    EXPECT_EQ(e.row(1), "DEMO    .SHW" + blanks(68));
    e.press("x");

    e.press("F3");
    EXPECT_EQ(e.row(1).substr(0, 34), "ENTER NAME OF SLIDE SHOW TO LOAD? ");
    e.answer({"demo"});
    EXPECT_EQ(e.table().CurrentShowName, "demo.SHW");
    EXPECT_EQ(e.table().eventNumber, 12);
    EXPECT_EQ(e.row(1), nameRow("demo.SHW"));
    EXPECT_EQ(e.row(7), " 1 1\\T\\1,1\\ A, B" + blanks(64));
    EXPECT_EQ(e.row(18), " 12 12\\T\\1,1\\ A, B" + blanks(62));
}

// The command wait reads no keys, so keys typed there wait in the buffer; a question whose
// "yes" loses the show or a file drops them and waits for a key typed after it is shown.
TEST_F(FileCommands, KeysTypedBeforeAQuestion_NeverAnswerIt) {
    struct Case {
        const char* command;
        std::string_view question;
        // after a "y" typed once the question is shown:
        std::size_t files;
        int events;
        bool ended;
    };
    for (const Case& q : {Case{"F4", "IS NAME OF FILE CORRECT (Y/N))", 1, 3, false},
                          Case{"F5", "CLEAR CURRENT SHOW FILE (Y/N)", 0, 0, false},
                          Case{"F10", "CONFIRM EXIT TO MAIN MENU", 0, 3, true}}) {
        SCOPED_TRACE(q.command);
        ScratchDirectory drive;
        EditorMachine e(drives(drive));
        e.load(numberedEvents(3), "DEMO");
        e.machine().typeAhead({KeyPress::character('y'), KeyPress::character(27)});
        e.press(q.command);
        EXPECT_EQ(e.row(2).substr(0, q.question.size()), q.question);
        EXPECT_EQ(e.table().eventNumber, 3);
        EXPECT_EQ(drive.names(), std::vector<std::string>{});
        e.press("y");
        EXPECT_EQ(drive.names().size(), q.files);
        EXPECT_EQ(e.machine().ended(), q.ended);
        if (!q.ended) {
            EXPECT_EQ(e.table().eventNumber, q.events);
        }
    }
    // Keys typed once the question is shown all count: a wrong key asks again, "y" answers.
    EditorMachine e(drives());
    e.load(numberedEvents(3), "DEMO");
    e.press("F4");
    e.machine().typeAhead({KeyPress::character('q'), KeyPress::character('y')});
    EXPECT_EQ(c.names(), std::vector<std::string>{"DEMO.SHW"});
}

TEST_F(FileCommands, SaveWithNoEvents_NothingAskedNothingWritten) {
    EditorMachine e(drives());
    e.table().CurrentShowName = "EMPTY";
    e.press("F4");
    EXPECT_EQ(e.row(2), blanks(80));
    EXPECT_EQ(e.row(1), nameRow("EMPTY"));
    EXPECT_EQ(c.names(), std::vector<std::string>{});
}

// "N" asks for a name, which replaces the show's name; ".SHW" is added only without a full
// stop, and a drive letter names the drive.
TEST_F(FileCommands, SaveUnderATypedName_LoadFromAnotherDrive) {
    EditorMachine e(drives());
    e.load({"5\\F"}, "FIRST");
    struct Case {
        const char* typed;
        const char* name;
        const ScratchDirectory& drive;
        const char* file;
    };
    for (const Case& n :
         {Case{"demo", "demo.SHW", c, "DEMO.SHW"}, Case{"DEMO.TXT", "DEMO.TXT", c, "DEMO.TXT"},
          Case{"B:DEMO", "B:DEMO.SHW", b, "DEMO.SHW"}}) {
        e.press("F4");
        e.press("n");
        EXPECT_EQ(e.row(1).substr(0, 25), "ENTER FILE NAME TO SAVE? ") << n.typed;
        e.answer({n.typed});
        EXPECT_EQ(e.table().CurrentShowName, n.name);
        EXPECT_EQ(n.drive.read(n.file), showBytes({" 1", "5\\F"})) << n.typed;
    }
    b.write("DEMO.SHW", showBytes({" 2", "1\\F", "2\\F"}));
    e.press("F3");
    e.answer({"B:DEMO"});
    EXPECT_EQ(e.table().CurrentShowName, "B:DEMO.SHW");
    EXPECT_EQ(e.table().eventNumber, 2);
    EXPECT_EQ(e.row(8), " 2 2\\F" + blanks(74));
}

// A failed Save shows the error and comes back to the show as it was; the old file stays and
// nothing else is left on the drive. The full disk is a file-size limit on this process.
TEST_F(FileCommands, FailedSaves_OldFileKept) {
    struct Case {
        const char* name;
        bool readOnly;
        const char* message;
    };
    for (const Case& f : {Case{"read-only file", true, "Disk Write Protect"},
                          Case{"full disk", false, "Disk Full"}}) {
        SCOPED_TRACE(f.name);
        c.write("DEMO.SHW", "old");
        std::filesystem::permissions(c / "DEMO.SHW", f.readOnly
                                                         ? std::filesystem::perms::owner_read
                                                         : std::filesystem::perms::owner_all);
        EditorMachine e(drives());
        e.load(std::vector<std::string>(200, "5\\T\\1,1\\" + std::string(60, 'x')), "DEMO");
        {
            const testing_support::FileSizeLimit limit(f.readOnly ? RLIM_INFINITY : 4096);
            ASSERT_TRUE(limit.active());
            e.press("F4");
            e.press("Y");
        }
        const std::string message = f.message + std::string(kHitAnyKey);
        EXPECT_EQ(row25Message(e), message + blanks(60 - message.size()));
        e.press("x");
        EXPECT_EQ(c.read("DEMO.SHW"), "old");
        EXPECT_EQ(c.names(), std::vector<std::string>{"DEMO.SHW"});
        EXPECT_EQ(e.row(1), nameRow("DEMO.SHW"));
        EXPECT_EQ(e.table().eventNumber, 200);
    }
}

// A failed Load: the name typed is shown; a missing file keeps the events, a cut-off one
// leaves the events read before the end.
TEST_F(FileCommands, FailedLoads_NameShownWithWhatTheTableHolds) {
    c.write("CUT.SHW", showBytes({" 3", "7\\F"}));
    EditorMachine e(drives());
    e.load({"1\\F", "2\\F"}, "OLD");
    e.press("F3");
    e.answer({"nothere"});
    EXPECT_EQ(row25Message(e), "File not Found" + std::string(kHitAnyKey) + blanks(20));
    e.press("x");
    EXPECT_EQ(e.row(1), nameRow("nothere.SHW"));
    EXPECT_EQ(e.row(8), " 2 2\\F" + blanks(74));

    e.press("F3");
    e.answer({"cut"});
    EXPECT_EQ(row25Message(e), "Input past end" + std::string(kHitAnyKey) + blanks(20));
    e.press("x");
    EXPECT_EQ(e.row(1), nameRow("cut.SHW"));
    EXPECT_EQ(e.row(7), " 1 7\\F" + blanks(74));
    EXPECT_EQ(e.row(8), blanks(80));
    EXPECT_EQ(e.row(25).substr(0, 7), "1Edit  ");

    e.press("F6");
    e.press("b");
    EXPECT_EQ(row25Message(e), "File not Found" + std::string(kHitAnyKey) + blanks(20));
}

// Names that are no DOS names, typed or pressed: "Bad file name", nothing read or written, the
// show kept.
TEST_F(FileCommands, BadNames_BadFileNameShown_ShowKept) {
    EditorMachine e(drives());
    e.load({"1\\F"}, "DEMO");
    const std::vector<EditorMachine::Keys> commands{
        {"load a name of 11", {"F3"}, {"TOOLONGNAME"}},
        {"load an empty name", {"F3"}, {""}},
        {"save under a directory", {"F4", "n"}, {"A/B"}},
        {"files of drive 7", {"F6", "7"}, {}}};
    for (const EditorMachine::Keys& command : commands) {
        SCOPED_TRACE(command.name);
        e.give(command);
        EXPECT_EQ(row25Message(e), "Bad file name" + std::string(kHitAnyKey) + blanks(21));
        e.press("x");
        EXPECT_EQ(e.table().eventNumber, 1);
        EXPECT_EQ(e.slot(1), "1\\F");
    }
    EXPECT_EQ(c.names(), std::vector<std::string>{});
}

// A name whose extension is longer than 3 characters is refused before anything is written:
// DOS would cut it and the show would replace another file. Blanks at its end do not count.
TEST_F(FileCommands, SaveUnderALongExtension_BadFileName_NoFileReplaced) {
    struct Case {
        const char* typed;
        const char* written;  // nullptr: refused
    };
    c.write("BOAT.PIC", "picture");
    EditorMachine e(drives());
    e.load({"1\\F"}, "DEMO");
    for (const Case& k : {Case{"BOAT.PICb9", nullptr}, Case{"DEMO.SHWX", nullptr},
                          Case{"A.BCD.E", nullptr}, Case{"NEW.SH ", "NEW.SH"}}) {
        SCOPED_TRACE(k.typed);
        e.give({"save", {"F4", "n"}, {k.typed}});
        if (k.written) {
            EXPECT_EQ(c.read(k.written), showBytes({" 1", "1\\F"}));
            continue;
        }
        EXPECT_EQ(row25Message(e), "Bad file name" + std::string(kHitAnyKey) + blanks(21));
        e.press("x");
        EXPECT_EQ(c.names(), std::vector<std::string>{"BOAT.PIC"});
    }
    EXPECT_EQ(c.read("BOAT.PIC"), "picture");
}

// After a load that ends early, the run plays the events read and none of the previous show's
// that still lie in the slots behind them.
TEST_F(FileCommands, CutShortLoad_RunPlaysOnlyTheEventsRead) {
    c.write("CUT.SHW", showBytes({" 3", "0\\T\\3,1\\NEW"}));
    EditorMachine e(drives());
    e.load({"0\\T\\1,1\\OLD1", "0\\T\\2,1\\OLD2", "0\\T\\4,1\\OLD3"}, "OLD");
    e.press("F3");
    e.answer({"cut"});
    e.press("x");
    e.press("F2");
    EXPECT_EQ(e.cells(3, 1, 3), "NEW");
    EXPECT_EQ(e.cells(2, 1, 4), "    ");
    EXPECT_EQ(e.cells(4, 1, 4), "    ");
    EXPECT_EQ(e.cells(11, 17, 7), "THE END");
}

}  // namespace
}  // namespace quill
