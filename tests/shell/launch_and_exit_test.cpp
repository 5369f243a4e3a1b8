// Leaving the menu: the sibling programs (missing, put in place, started) and the exit to DOS.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "frontend/headless/script_driver.h"
#include "menu_machine.h"

namespace quill {
namespace {

constexpr std::string_view kHitAnyKey = "   Hit any key to continue     ";
constexpr std::string_view kHelpLine = "USE ↑ and ↓ TO MOVE THROUGH MENU - USE RETURN TO SELECT";

void putProgram(const MenuMachine& menu, const std::string& name) {
    menu.dir.write(name, "#!/bin/sh\n");
    std::filesystem::permissions(menu.dir / name, std::filesystem::perms::owner_all);
}

TEST(LaunchSibling, MissingQuil_MessageThenEscBackToTheMarkerOnRow10) {
    MenuMachine menu;
    menu.chooseMainItem(1);
    EXPECT_EQ(menu.row(25),
              padded(std::string("Load diskette with QUIL.") + std::string(kHitAnyKey)));
    EXPECT_EQ(menu.beeps(), 1);
    menu.press("Esc");
    EXPECT_EQ(menu.row(25), padded(kHelpLine, 80 + 4));  // the arrows take 3 bytes each in UTF-8
    EXPECT_EQ(menu.markerRow(), 10);
    EXPECT_FALSE(menu.m->ended());
    EXPECT_EQ(menu.row(2).find("QUILLOMATIC"), 34u);  // still page 1
}

TEST(LaunchSibling, MissingMagnifex_AnyKeyRetries_StartsOnceTheFileIsThere) {
    MenuMachine menu;
    menu.chooseMainItem(2);
    EXPECT_EQ(menu.row(25).substr(0, 59), "Load diskette with MAGNIFEX." + std::string(kHitAnyKey));
    menu.press("a");  // still missing: asked again
    EXPECT_EQ(menu.row(25).substr(0, 28), "Load diskette with MAGNIFEX.");
    EXPECT_EQ(menu.beeps(), 2);
    putProgram(menu, "magnifex.exe");
    menu.press("Enter");
    EXPECT_TRUE(menu.m->ended());
    EXPECT_EQ(menu.m->endKind(), ProgramEnd::Kind::ProgramStarted);
    EXPECT_EQ(menu.m->startedProgram(), menu.dir / "magnifex.exe");
}

TEST(LaunchSibling, ProgramTheHostCannotStart_OutOfMemoryShownAndTheMenuGoesOn) {
    MenuMachine menu;
    menu.dir.write("QUIL.EXE", "MZ");  // neither executable nor a form the host runs
    menu.chooseMainItem(1);
    EXPECT_EQ(menu.row(25), padded("Out of memory" + std::string(kHitAnyKey)));
    menu.press("a");
    EXPECT_FALSE(menu.m->ended());
    EXPECT_EQ(menu.markerRow(), 10);
    EXPECT_EQ(menu.row(25).substr(0, 4), "USE ");
}

TEST(LaunchSibling, ScriptDriverPrintsTheStartedProgram) {
    MenuMachine menu;
    putProgram(menu, "QUIL.EXE");
    std::istringstream script("press Enter\nscreen\n");
    std::ostringstream out, err;
    ScriptDriver driver(*menu.m, out, err);
    EXPECT_EQ(driver.run(script), kScriptNormalEnd) << err.str();
    EXPECT_EQ(out.str(), "started " + (menu.dir / "QUIL.EXE").string() + "\n");
}

TEST(ConfirmExit, UpperCaseYAndReturnCancel_HelpLineThenAtColumn1) {
    MenuMachine menu;
    menu.chooseMainItem(7);
    EXPECT_EQ(menu.row(25), padded("CONFIRM EXIT TO DOS (y/n)"));
    for (const char* key : {"Y", "Enter"}) {
        menu.press(key);
        EXPECT_EQ(menu.row(25), padded(kHelpLine, 80 + 4)) << key;
        EXPECT_EQ(menu.markerRow(), 22) << key;
        EXPECT_FALSE(menu.m->ended()) << key;
        menu.press("Enter");  // asked again
    }
    menu.press("y");
    EXPECT_TRUE(menu.m->ended());
    EXPECT_EQ(menu.m->endKind(), ProgramEnd::Kind::Normal);
    const DisplaySnapshot s = menu.m->snapshot();
    EXPECT_EQ(s.mode, cga::ScreenMode::Text80);
    EXPECT_FALSE(s.colourEnabled);
    for (const std::string& row : menu.m->screenLines()) EXPECT_EQ(row, padded(""));
}

}  // namespace
}  // namespace quill
