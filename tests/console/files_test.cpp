// DOS files on the headless machine, drive C: a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "console_test_support.h"

namespace quill {
namespace {

using testing_support::driveC;
using testing_support::recordErrors;
using testing_support::ScratchDirectory;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class ConsoleFiles : public ::testing::Test {
  protected:
    // Runs `body` as the program, with errors recorded, then waits for a key.
    void run(const std::function<void(Console&)>& body) {
        machine_ = std::make_unique<HeadlessMachine>(
            [this, body](Console& c) {
                recordErrors(c, errors);
                body(c);
                c.keyboard().readKeys(1);
            },
            driveC(dir.path()));
    }
    HeadlessMachine& machine() { return *machine_; }
    void stop() { machine_.reset(); }

    ScratchDirectory dir;
    std::vector<ErrorCode> errors;

  private:
    std::unique_ptr<HeadlessMachine> machine_;
};

TEST_F(ConsoleFiles, ClosedOutputFile_HoldsTheLineAndOneMarker) {
    run([](Console& c) {
        c.files().openFile(FileMode::Output, 1, "ab.txt");
        c.files().writeItems(1, {"AB"}, LineEnd::Break);
        c.files().closeFiles();
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{});
    EXPECT_EQ(dir.names(), std::vector<std::string>{"AB.TXT"});
    EXPECT_EQ(dir.read("AB.TXT"), "AB\r\n\x1A");
}

TEST_F(ConsoleFiles, MissingFile_OutputCreatesIt_InputRaises53) {
    bool atEnd = false;
    run([&](Console& c) {
        c.files().openFile(FileMode::Input, 1, "NEW.DAT");
        c.files().openFile(FileMode::Output, 1, "NEW.DAT");
        c.files().closeFiles();
        c.files().openFile(FileMode::Input, 2, "new.dat");
        atEnd = c.files().atEndOfFile(2);
        c.files().readItem(2);
    });
    EXPECT_EQ(errors, (std::vector<ErrorCode>{ErrorCode::FileNotFound, ErrorCode::InputPastEnd}));
    EXPECT_EQ(dir.read("NEW.DAT"), "\x1A");
    EXPECT_TRUE(atEnd);
}

TEST_F(ConsoleFiles, NamesMatchCaseInsensitively_OutputReplacesInUpperCase) {
    dir.write("demo.shw", "\" 1\"\r\n\"old\"\r\n\x1A");
    std::string count, event;
    run([&](Console& c) {
        c.files().openFile(FileMode::Input, 1, "DEMO.SHW");
        count = c.files().readItem(1);
        event = c.files().readItem(1);
        c.files().closeFiles();
        c.files().openFile(FileMode::Output, 1, "Demo.Shw");
        c.files().closeFiles();
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{});
    EXPECT_EQ(count, " 1");
    EXPECT_EQ(event, "old");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"DEMO.SHW"});
    EXPECT_EQ(dir.read("DEMO.SHW"), "\x1A");
}

TEST_F(ConsoleFiles, WrittenRecordsReadBack) {
    std::vector<std::string> items;
    std::vector<Single> numbers;
    std::string line;
    run([&](Console& c) {
        c.files().openFile(FileMode::Output, 1, "R.DAT");
        c.files().writeQuoted(1, {" 12", "1\\T\\HELLO, WORLD"});
        c.files().writeQuoted(1, {Single(12), numericValue("-3.5"), "x"});
        c.files().writeItems(1, {"m\r", Single(9), "\r"}, LineEnd::Stay);
        c.files().writeItems(1, {"a line, \"as is\""}, LineEnd::Break);
        c.files().closeFiles();
        c.files().openFile(FileMode::Input, 3, "R.DAT");
        items.push_back(c.files().readItem(3));
        items.push_back(c.files().readItem(3));
        numbers.push_back(c.files().readNumber(3));
        numbers.push_back(c.files().readNumber(3));
        items.push_back(c.files().readItem(3));
        items.push_back(c.files().readItem(3));
        numbers.push_back(c.files().readNumber(3));
        line = c.files().readFileLine(3);
        c.files().readFileLine(3);
    });
    EXPECT_EQ(
        dir.read("R.DAT"),
        "\" 12\",\"1\\T\\HELLO, WORLD\"\r\n12,-3.5,\"x\"\r\nm\r 9 \ra line, \"as is\"\r\n\x1A");
    EXPECT_EQ(items, (std::vector<std::string>{" 12", "1\\T\\HELLO, WORLD", "x", "m"}));
    EXPECT_EQ(numbers, (std::vector<Single>{Single(12), numericValue("-3.5"), Single(9)}));
    EXPECT_EQ(line, "a line, \"as is\"");
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::InputPastEnd});
}

TEST_F(ConsoleFiles, FileNumbers_NotOpen52_WrongWay54_Taken52) {
    dir.write("IN.TXT", "x\r\n");
    run([](Console& c) {
        c.files().readItem(1);
        c.files().writeItems(2, {"x"});
        c.files().openFile(FileMode::Output, 0, "A.TXT");
        c.files().openFile(FileMode::Output, 16, "A.TXT");
        c.files().openFile(FileMode::Input, 15, "IN.TXT");
        c.files().openFile(FileMode::Output, 15, "A.TXT");
        c.files().writeItems(15, {"x"});
        c.files().openFile(FileMode::Output, 1, "B.TXT");
        c.files().readFileLine(1);
        c.files().atEndOfFile(1);
    });
    using E = ErrorCode;
    EXPECT_EQ(errors, (std::vector<E>{E::BadFileNumber, E::BadFileNumber, E::BadFileNumber,
                                      E::BadFileNumber, E::BadFileNumber, E::BadFileMode,
                                      E::BadFileMode, E::BadFileMode}));
}

TEST_F(ConsoleFiles, DeleteAndRename) {
    dir.write("temp.dft", "new");
    dir.write("QUIL.DFT", "old");
    run([](Console& c) {
        c.files().deleteFile("GONE.TXT");
        c.files().renameFile("GONE.TXT", "X.TXT");
        c.files().renameFile("temp.dft", "quil.dft");
        c.files().deleteFile("quil.dft");
        c.files().renameFile("temp.dft", "quil.dft");
        c.files().renameFile("quil.dft", "B:quil.dft");
    });
    using E = ErrorCode;
    EXPECT_EQ(errors, (std::vector<E>{E::FileNotFound, E::FileNotFound, E::FileAlreadyExists,
                                      E::DiskNotReady}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"QUIL.DFT"});
    EXPECT_EQ(dir.read("QUIL.DFT"), "new");
}

TEST_F(ConsoleFiles, ReplaceInOneRename_ExistsAndDiscard) {
    dir.write("TEMP.DFT", "new");
    dir.write("quil.dft", "old");
    dir.write("spare.txt", "s");
    std::vector<bool> seen;
    run([&seen](Console& c) {
        seen.push_back(c.files().fileExists("Quil.Dft"));
        c.files().replaceFile("temp.dft", "quil.dft");  // keeps the old file's spelling
        seen.push_back(c.files().fileExists("temp.dft"));
        c.files().replaceFile("spare.txt", "NEW.TXT");  // no file of that name: upper case
        c.files().replaceFile("GONE.TXT", "X.TXT");
        c.files().replaceFile("quil.dft", "B:quil.dft");
        seen.push_back(c.files().discardFile("new.txt"));
        seen.push_back(c.files().discardFile("new.txt"));
        seen.push_back(c.files().discardFile("B:X"));  // no disk: nothing, no error
        seen.push_back(c.files().discardFile("CON"));
    });
    using E = ErrorCode;
    EXPECT_EQ(errors, (std::vector<E>{E::FileNotFound, E::DiskNotReady}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"quil.dft"});
    EXPECT_EQ(dir.read("quil.dft"), "new");
}

TEST_F(ConsoleFiles, ReadOnlyTarget_IsNeitherReplacedNorDiscarded) {
    dir.write("TEMP.DFT", "new");
    dir.write("QUIL.DFT", "old");
    std::filesystem::permissions(dir / "QUIL.DFT", std::filesystem::perms::owner_read);
    bool discarded = true;
    run([&discarded](Console& c) {
        c.files().replaceFile("temp.dft", "quil.dft");
        discarded = c.files().discardFile("QUIL.DFT");
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::DiskWriteProtect});
    EXPECT_FALSE(discarded);
    EXPECT_EQ(dir.read("QUIL.DFT"), "old");
    EXPECT_EQ(dir.read("TEMP.DFT"), "new");
}

TEST_F(ConsoleFiles, ReadOnlyFile_DeletingOrReplacingRaises70) {
    dir.write("quil.dft", "old");
    std::filesystem::permissions(dir / "quil.dft", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    run([](Console& c) {
        c.files().deleteFile("QUIL.DFT");
        c.files().openFile(FileMode::Output, 1, "QUIL.DFT");
        c.files().closeFiles();
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>(2, ErrorCode::DiskWriteProtect));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"quil.dft"});
    EXPECT_EQ(dir.read("quil.dft"), "old");
}

// The new file is written aside: the old one keeps its bytes, and the listing shows only it,
// until the close completes the new file and it takes the name.
TEST_F(ConsoleFiles, OutputWrittenAside_OldFileStaysUntilTheClose) {
    dir.write("show.shw", "old");
    std::string during;
    std::size_t hostFilesDuring = 0;
    run([&](Console& c) {
        c.files().openFile(FileMode::Output, 1, "SHOW.SHW");
        c.files().writeItems(1, {"new"}, LineEnd::Break);
        during = dir.read("show.shw");
        hostFilesDuring = dir.names().size();
        c.files().listDirectory("*.*");
        c.files().closeFiles();
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{});
    EXPECT_EQ(during, "old");
    EXPECT_EQ(hostFilesDuring, 2U);
    EXPECT_EQ(trimmed(machine().row(1)), "SHOW    .SHW");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"SHOW.SHW"});
    EXPECT_EQ(dir.read("SHOW.SHW"), "new\r\n\x1A");
}

// A write the host refuses (here a file-size limit, as a full disk) costs the new file only:
// the old file keeps its bytes and no temporary is left, also when the handler closes it.
TEST_F(ConsoleFiles, FailedWrite_KeepsTheOldFileAndLeavesNothingBehind) {
    dir.write("SHOW.SHW", "old");
    {
        const testing_support::FileSizeLimit limit(4096);
        if (!limit.active()) GTEST_SKIP() << "no file-size limit here";
        run([](Console& c) {
            c.files().openFile(FileMode::Output, 1, "SHOW.SHW");
            for (int i = 0; i < 3; ++i) c.files().writeItems(1, {std::string(2000, 'x')});
            c.files().closeFiles();
        });
    }
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::DiskFull});
    EXPECT_EQ(dir.names(), std::vector<std::string>{"SHOW.SHW"});
    EXPECT_EQ(dir.read("SHOW.SHW"), "old");
}

// One file, one writer: a file open for output is not opened again, and an open file is not
// deleted, renamed, replaced, cleared away or renamed onto; a file open for input may be read
// twice. A file never closed (the machine ends) leaves nothing.
TEST_F(ConsoleFiles, OpenFiles_RefusedAsAlreadyOpen55) {
    dir.write("A.DAT", "\"a\"\r\n");
    std::string second;
    bool discarded = true;
    run([&](Console& c) {
        Files& f = c.files();
        f.openFile(FileMode::Input, 1, "a.dat");
        f.openFile(FileMode::Input, 2, "A.DAT");
        second = f.readItem(2);
        f.openFile(FileMode::Output, 3, "A.DAT");
        f.deleteFile("A.DAT");
        f.renameFile("A.DAT", "B.DAT");
        f.replaceFile("A.DAT", "C.DAT");
        discarded = f.discardFile("A.DAT");
        f.closeFiles();
        f.openFile(FileMode::Output, 1, "A.DAT");
        f.openFile(FileMode::Input, 2, "A.DAT");
        f.openFile(FileMode::Output, 2, "NEW.DAT");
        f.openFile(FileMode::Output, 3, "new.dat");
        f.openFile(FileMode::Input, 4, "NEW.DAT");
        f.renameFile("A.DAT", "NEW.DAT");
        f.closeFiles();
        f.openFile(FileMode::Output, 5, "LEFT.DAT");
    });
    using E = ErrorCode;
    EXPECT_EQ(second, "a");
    EXPECT_FALSE(discarded);
    EXPECT_EQ(errors, (std::vector<E>{E::FileAlreadyOpen, E::FileAlreadyOpen, E::FileAlreadyOpen,
                                      E::FileAlreadyOpen, E::FileAlreadyOpen, E::FileAlreadyOpen,
                                      E::FileNotFound, E::FileAlreadyOpen}));
    EXPECT_EQ(dir.read("A.DAT"), "\x1A");
    EXPECT_EQ(dir.read("NEW.DAT"), "\x1A");
    stop();
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"A.DAT", "NEW.DAT"}));
}

// The one-writer rule holds whatever the case of the host file and of the names given: a file
// open for input under one spelling is not opened for output under another.
TEST_F(ConsoleFiles, OpenUnderAnotherCase_OutputRefusedAsAlreadyOpen55) {
    struct Case {
        const char* hostName;
        const char* readAs;
        const char* writeAs;
    };
    for (const Case& c : {Case{"a.dat", "a.dat", "A.DAT"}, Case{"a.dat", "A.DAT", "a.dat"},
                          Case{"A.DAT", "a.dat", "A.Dat"}, Case{"a.Dat", "A.dAT", "a.dat"}}) {
        SCOPED_TRACE(std::string(c.hostName) + " " + c.readAs + " " + c.writeAs);
        dir.write(c.hostName, "\"a\"\r\n");
        errors.clear();
        run([&](Console& con) {
            con.files().openFile(FileMode::Input, 1, c.readAs);
            con.files().openFile(FileMode::Output, 2, c.writeAs);
            con.files().closeFiles();
        });
        EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::FileAlreadyOpen});
        EXPECT_EQ(dir.names(), std::vector<std::string>{c.hostName});
        EXPECT_EQ(dir.read(c.hostName), "\"a\"\r\n");
        stop();
        std::filesystem::remove(dir / c.hostName);
    }
}

TEST_F(ConsoleFiles, UnreadableFile_Raises75) {
    dir.write("SECRET.SHW", "\" 1\"\r\n");
    std::filesystem::permissions(dir / "SECRET.SHW", std::filesystem::perms::owner_write);
    run([](Console& c) { c.files().openFile(FileMode::Input, 1, "SECRET.SHW"); });
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::PathFileAccessError});
}

TEST_F(ConsoleFiles, OutputNameHeldByALinkOrPipe_NothingIsWrittenOutsideTheDrive) {
    ScratchDirectory outside;
    std::filesystem::create_symlink(outside / "TARGET", dir / "LINK.DAT");  // dangling
    ASSERT_EQ(::mkfifo((dir / "PIPE.DAT").c_str(), 0644), 0);  // opening it would wait forever
    run([](Console& c) {
        c.files().openFile(FileMode::Output, 1, "LINK.DAT");
        c.files().openFile(FileMode::Output, 2, "PIPE.DAT");
        c.files().closeFiles();
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>(2, ErrorCode::DiskMediaError));
    EXPECT_EQ(outside.names(), std::vector<std::string>{});
}

// An input file is read as its items are consumed, not taken whole when it is opened: bytes
// added after the opening are read, and a file of 3 GB (sparse, so it costs no disk) gives its
// first items as a small one does.
TEST_F(ConsoleFiles, InputFileIsReadAsConsumed) {
    dir.write("GROWS.DAT", "first\r\n");
    {
        std::ofstream huge(dir / "HUGE.SHW", std::ios::binary);
        huge << "\" 2\",\"10\\F\"\r\n";
    }
    std::filesystem::resize_file(dir / "HUGE.SHW", 3ull << 30);
    std::vector<std::string> items;
    bool hugeAtEnd = true;
    run([&](Console& c) {
        c.files().openFile(FileMode::Input, 1, "GROWS.DAT");
        items.push_back(c.files().readItem(1));
        std::ofstream(dir / "GROWS.DAT", std::ios::binary | std::ios::app) << "second\r\n";
        items.push_back(c.files().readItem(1));
        c.files().openFile(FileMode::Input, 2, "HUGE.SHW");
        items.push_back(c.files().readItem(2));
        items.push_back(c.files().readItem(2));
        hugeAtEnd = c.files().atEndOfFile(2);
        c.files().closeFiles();
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{});
    EXPECT_EQ(items, (std::vector<std::string>{"first", "second", " 2", "10\\F"}));
    EXPECT_FALSE(hugeAtEnd);  // the zero bytes after the items are still to read
}

TEST_F(ConsoleFiles, BadNamesRaise64) {
    dir.write("CON", "x");
    run([](Console& c) {
        for (const char* name :
             {"CON", "LPT1.TXT", "", ".SHW", "TOOLONGNAME.SHW", "..\\X", "../X", "SUB/X"})
            c.files().openFile(FileMode::Output, 1, name);
        c.files().deleteFile("CON");
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>(9, ErrorCode::BadFileName));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"CON"});
}

TEST_F(ConsoleFiles, DirectoryOfTwoFiles_OneRow) {
    dir.write("DEMO.SHW", "");
    dir.write("readme", "");
    dir.write("notes.text", "");  // no DOS name: not listed
    std::filesystem::create_directory(dir / "SUB");
    CursorState cursor;
    run([&](Console& c) {
        c.files().listDirectory("c:*.*");
        cursor = hostSide(c).snapshot().cursor;
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{});
    EXPECT_EQ(machine().row(1).substr(0, 26), "DEMO    .SHW README       ");
    EXPECT_EQ(trimmed(machine().row(2)), "");
    EXPECT_EQ(cursor.row, 2);
    EXPECT_EQ(cursor.column, 1);
}

TEST_F(ConsoleFiles, DirectoryOfSevenFiles_SixToARow) {
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7.X"}) dir.write(name, "");
    run([](Console& c) {
        c.screen().placeCursor(3, 1);
        c.files().listDirectory("*.*");
        c.screen().printText("NEXT");
    });
    const std::string six = "A1           A2           A3           A4           A5           A6";
    EXPECT_EQ(trimmed(machine().row(3)), six);
    EXPECT_EQ(trimmed(machine().row(4)), "A7      .X");
    EXPECT_EQ(trimmed(machine().row(5)), "NEXT");
}

TEST_F(ConsoleFiles, DirectoryWithoutMatch_Raises53) {
    dir.write("DEMO.SHW", "");
    run([](Console& c) {
        c.files().listDirectory("*.SCN");
        c.files().listDirectory("*.SHW");
    });
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::FileNotFound});
    EXPECT_EQ(trimmed(machine().row(1)), "DEMO    .SHW");
}

TEST(ConsoleDrives, UnmappedDriveOrMissingDirectory_Raises71) {
    ScratchDirectory dir;
    HeadlessSetup setup = driveC(dir.path());
    setup.drives.map('D', dir / "no-such-directory");
    std::vector<ErrorCode> errors;
    HeadlessMachine m(
        [&](Console& c) {
            recordErrors(c, errors);
            c.files().openFile(FileMode::Output, 1, "B:DEMO.SHW");
            c.files().openFile(FileMode::Input, 1, "D:DEMO.SHW");
            c.files().listDirectory("a:*.*");
            c.files().openFile(FileMode::Output, 1, "c:DEMO.SHW");
            c.files().closeFiles();
            c.keyboard().readKeys(1);
        },
        std::move(setup));
    EXPECT_EQ(errors, std::vector<ErrorCode>(3, ErrorCode::DiskNotReady));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"DEMO.SHW"});
}

TEST(ConsoleDrives, ReadOnlyDirectory_Raises70) {
    // sysfs refuses to create files even for root, where permission bits do not.
    const std::filesystem::path readOnly = "/sys";
    if (!std::filesystem::is_directory(readOnly)) GTEST_SKIP() << "no /sys on this host";
    HeadlessSetup setup;
    setup.drives = DriveMap{};
    setup.drives.map('C', readOnly);
    std::vector<ErrorCode> errors;
    HeadlessMachine m(
        [&](Console& c) {
            recordErrors(c, errors);
            c.files().openFile(FileMode::Output, 1, "QUILTEST.TMP");
            c.keyboard().readKeys(1);
        },
        std::move(setup));
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::DiskWriteProtect});
}

TEST(ConsoleDrives, HostDriveMap_WorkingDirectoryIsC_SettingsMapLetters) {
    const auto drives =
        hostDriveMap("/work", [](std::string_view name) -> std::optional<std::string> {
            if (name == "QUIL_DRIVE_B") return "/data/floppy";
            if (name == "QUIL_DRIVE_A") return "disk-a";
            if (name == "QUIL_DRIVE_D") return "";
            return std::nullopt;
        });
    EXPECT_EQ(drives.current, 'C');
    EXPECT_EQ(drives.directory('c'), std::filesystem::path("/work"));
    EXPECT_EQ(drives.directory('B'), std::filesystem::path("/data/floppy"));
    EXPECT_EQ(drives.directory('a'), std::filesystem::path("/work/disk-a"));
    EXPECT_EQ(drives.directory('D'), std::nullopt);
    EXPECT_EQ(drives.directory('E'), std::nullopt);
}

}  // namespace
}  // namespace quill
