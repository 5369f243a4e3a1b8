// Drive C: of the installed application: the demo drive found beside the programs, the user's
// drive made from it once and never over the user's files, and a show opened by its path.
#include "frontend/desktop/desktop_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "shell/menu_shell.h"

namespace quill::desktop {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::ScratchDirectory;
using testing_support::writeFile;
using Names = std::vector<std::string>;

// A demo drive of three files and a folder, which is no drive file.
class UserDrive : public ::testing::Test {
  protected:
    // The scratch folder exists before this body runs. Making SUB also makes the demo folder above
    // it, so the writes that follow have a place to go. The user's folder is left unmade, and each
    // test decides its state.
    UserDrive() {
        fs::create_directories(demo() / "SUB");
        writeFile(demo() / "DEMO.SHW", "demo show");
        writeFile(demo() / "MARK.PIC", "picture");
        writeFile(demo() / "quil.doc", "guide");
        writeFile(demo() / "SUB" / "INNER.SHW", "not a drive file");
    }
    fs::path demo() const { return dir / "share"; }
    // Two levels deep on purpose: neither "home" nor "quillomatic" exists at first, so a test can
    // tell whether a call made the parent folders too.
    fs::path user() const { return dir / "home" / "quillomatic"; }

    ScratchDirectory dir;
};

TEST_F(UserDrive, RestoreCopiesOnlyWhatTheUserLacks) {
    // The vector comparison minds order: capitals sort before small letters, so quil.doc comes
    // last. The user's folder does not exist yet, so this call has to make it as well.
    EXPECT_EQ(restoreDemoFiles(demo(), user()), (Names{"DEMO.SHW", "MARK.PIC", "quil.doc"}));
    EXPECT_EQ(readFile(user() / "DEMO.SHW"), "demo show");
    EXPECT_FALSE(fs::exists(user() / "SUB"));
    EXPECT_EQ(restoreDemoFiles(demo(), user()), Names{});

    // A file of the same name in any case is the user's and stays as it is.
    fs::remove(user() / "DEMO.SHW");
    writeFile(user() / "demo.shw", "my show");
    writeFile(user() / "MARK.PIC", "changed");
    fs::remove(user() / "quil.doc");
    // Names decide, not contents: demo.shw counts as DEMO.SHW and the changed MARK.PIC counts as
    // present, which leaves quil.doc as the one name lacking.
    EXPECT_EQ(restoreDemoFiles(demo(), user()), Names{"quil.doc"});
    EXPECT_EQ(readFile(user() / "demo.shw"), "my show");
    EXPECT_FALSE(fs::exists(user() / "DEMO.SHW"));
    EXPECT_EQ(readFile(user() / "MARK.PIC"), "changed");
    EXPECT_EQ(testing_support::namesIn(user()), (Names{"MARK.PIC", "demo.shw", "quil.doc"}));
}

TEST_F(UserDrive, UserDriveIsFilledOnItsFirstUseOnly) {
    EXPECT_TRUE(makeUserDriveOnce(demo(), user()));
    EXPECT_EQ(testing_support::namesIn(user()), (Names{"DEMO.SHW", "MARK.PIC", "quil.doc"}));
    // Nothing else may remain beside the new drive, such as a working copy under another name.
    EXPECT_EQ(testing_support::namesIn(user().parent_path()), Names{"quillomatic"});

    fs::remove(user() / "DEMO.SHW");  // a file the user deletes stays deleted
    // The existing folder is what stops the copy. Here restoreDemoFiles would bring DEMO.SHW back,
    // so the two calls are not interchangeable.
    EXPECT_FALSE(makeUserDriveOnce(demo(), user()));
    EXPECT_EQ(testing_support::namesIn(user()), (Names{"MARK.PIC", "quil.doc"}));
}

TEST_F(UserDrive, ExistingFolderIsTheUsersAsItIs) {
    fs::create_directories(user());
    // Even an empty folder counts as a drive already made: its existence is tested, not what it
    // holds.
    EXPECT_FALSE(makeUserDriveOnce(demo(), user()));
    EXPECT_EQ(testing_support::namesIn(user()), Names{});
}

TEST_F(UserDrive, NothingIsMadeWithoutTheDemoDriveOrOverAFile) {
    fs::remove_all(demo());
    EXPECT_THROW(makeUserDriveOnce(demo(), user()), DriveError);
    // The demo drive must be checked before any folder is made. An empty folder left by a failed
    // call would pass for the user's own on the next one and stay unfilled.
    EXPECT_FALSE(fs::exists(user().parent_path()));
    EXPECT_THROW(restoreDemoFiles(demo(), user()), DriveError);

    writeFile(dir / "plain", "a file, not a folder");
    EXPECT_THROW(makeUserDriveOnce(demo(), dir / "plain"), DriveError);
    EXPECT_EQ(readFile(dir / "plain"), "a file, not a folder");
}

TEST(DesktopDrive, DemoDriveIsFoundBesideTheProgram) {
    const struct {
        const char* executable;
        const char* expected;
    } cases[] = {
        {"/usr/bin/quillomatic", "/usr/share/quillomatic"},
        {"/tmp/stage/opt/q/bin/quillomatic", "/tmp/stage/opt/q/share/quillomatic"},
        {"/home/me/src/build/src/quillomatic", "/home/me/src/build/share/quillomatic"},
    };
    // The relative path is applied to the program's folder: /usr/bin with ../share/quillomatic
    // gives /usr/share/quillomatic. Path equality compares element by element, so a ".." left in
    // the result would fail.
    for (const auto& c : cases)
        EXPECT_EQ(demoDriveFolder(c.executable, "../share/quillomatic"), fs::path(c.expected))
            << c.executable;
}

TEST(DesktopDrive, UserDriveFollowsXdgDataHome) {
    using Env = std::map<std::string, std::string>;
    // An absolute XDG_DATA_HOME wins; an empty or relative one is passed over for HOME with
    // .local/share. A HOME that is relative or unset leaves nothing to fall back on, and the call
    // throws.
    const struct {
        Env env;
        const char* expected;  // nullptr: refused
    } cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/me"}}, "/data/quillomatic"},
        {{{"HOME", "/home/me"}}, "/home/me/.local/share/quillomatic"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.local/share/quillomatic"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/me"}},
         "/home/me/.local/share/quillomatic"},
        {{{"HOME", "relative"}}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        // Stands in for the environment, keeping an unset name (nullopt) apart from one set to an
        // empty string.
        const Setting setting = [&c](std::string_view name) -> std::optional<std::string> {
            const auto found = c.env.find(std::string(name));
            if (found == c.env.end()) return std::nullopt;
            return found->second;
        };
        if (c.expected)
            EXPECT_EQ(userDriveFolder(setting), fs::path(c.expected));
        else
            EXPECT_THROW(userDriveFolder(setting), DriveError);
    }
}

TEST(DesktopDrive, ShowFileIsOpenedByItsOwnDosName) {
    ScratchDirectory dir;
    for (const char* name : {"DEMO.SHW", "part2.shw", "NOTES", "My show.shw", "slideshow.shw",
                             "demo.shwx", "CON.SHW", "TWIN.SHW", "twin.shw"})
        dir.write(name, "\" 0\"\r\n\x1a");
    // The name itself is a valid one, so only its being a folder can get it refused.
    fs::create_directories(dir / "FOLDER.SHW");
    // Accepted names are put in capitals, and one without an extension keeps a closing dot.
    // Refused are a blank, a base of nine letters, an extension of four, the device name CON, and
    // TWIN.SHW, whose capitals fit two files at once.
    const struct {
        const char* name;
        const char* dosName;  // nullptr: refused with a message
    } cases[] = {
        {"DEMO.SHW", "DEMO.SHW"}, {"part2.shw", "PART2.SHW"}, {"NOTES", "NOTES."},
        {"My show.shw", nullptr}, {"slideshow.shw", nullptr}, {"demo.shwx", nullptr},
        {"CON.SHW", nullptr},     {"TWIN.SHW", nullptr},      {"FOLDER.SHW", nullptr},
        {"MISSING.SHW", nullptr},
    };
    for (const auto& c : cases) {
        if (c.dosName)
            EXPECT_EQ(showFileAt(dir / c.name), (ShowFile{dir.path(), c.dosName})) << c.name;
        else
            EXPECT_THROW(showFileAt(dir / c.name), DriveError) << c.name;
    }
}

// The name a show file without an extension is opened by plays that file, not one with
// ".SHW" added.
TEST(DesktopDrive, ShowWithoutExtensionPlaysItself) {
    ScratchDirectory dir;
    dir.write("NOTES", "\" 1\"\r\n\"1\\T\\5,C\\ITSELF\"\r\n\x1a");
    dir.write("NOTES.SHW", "\" 1\"\r\n\"1\\T\\5,C\\ANOTHER\"\r\n\x1a");
    const StartOptions options{.playShow = showFileAt(dir / "NOTES").dosName, .loop = false};
    HeadlessMachine m([options](Console& c) { runQuillomatic(c, options); },
                      testing_support::driveC(dir.path()));
    // Either show puts its text on row 5 at 1 s, so after this wait the row tells which of the two
    // files was played.
    m.wait(2);
    EXPECT_NE(m.row(5).find("ITSELF"), std::string::npos) << m.screenText();
}

}  // namespace
}  // namespace quill::desktop
