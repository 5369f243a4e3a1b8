// The main menu on the headless machine: the title box, the marker and its wrap-around in both
// menus, ignored keys, and the information and instructions pages.
#include <gtest/gtest.h>

#include <string>

#include "frontend/headless/headless_machine.h"

namespace quill {
namespace {

struct MainMenu : ::testing::Test {
    HeadlessMachine m;
    void SetUp() override { m.pressNamed("Enter"); }  // leaves the title

    // The row whose marker slot holds "X", or 0.
    int markerRow() const {
        const auto lines = m.screenLines();
        for (int r = 1; r <= 25; ++r) {
            if (lines[static_cast<std::size_t>(r - 1)].substr(14, 3) == "_X_") return r;
        }
        return 0;
    }
    void press(std::string_view key, int count = 1) { ASSERT_TRUE(m.pressNamed(key, count)); }
};

TEST_F(MainMenu, TitleBoxItemsAndHelpLine) {
    EXPECT_EQ(
        m.row(1), "┌" + [] {
            std::string s;
            for (int i = 0; i < 78; ++i) s += "─";
            return s;
        }() + "┐");
    EXPECT_EQ(m.row(2).find("QUILLOMATIC"), 34u);  // after the 3-byte border character
    EXPECT_EQ(m.row(3).substr(3, 19), "        Version 2.1");
    for (int r = 2; r <= 6; ++r) EXPECT_EQ(m.row(r).substr(m.row(r).size() - 3), "│") << r;
    EXPECT_EQ(m.row(10).substr(14), "_X_  QUIL - GRAPHICS EDITOR" + std::string(39, ' '));
    EXPECT_EQ(m.row(22).substr(14, 16), "___  EXIT TO DOS");
    EXPECT_EQ(m.row(25).substr(0, 4), "    ");
    EXPECT_EQ(m.row(25).substr(4, 10), "USE ↑ an");
    EXPECT_EQ(m.snapshot().cursor.visible, false);
}

TEST_F(MainMenu, MarkerWrapsBothWays) {
    EXPECT_EQ(markerRow(), 10);
    press("Up");
    EXPECT_EQ(markerRow(), 22);
    press("Down");
    EXPECT_EQ(markerRow(), 10);
    press("Down", 6);
    EXPECT_EQ(markerRow(), 22);
    press("Down");
    EXPECT_EQ(markerRow(), 10);
}

TEST_F(MainMenu, OtherKeysLeaveMarkerInPlace) {
    press("Down");
    for (const char* key : {"Esc", "a", "X", "Left", "Right", "PgDn", "Home", "Tab", "F3"}) {
        press(key);
        EXPECT_EQ(markerRow(), 12) << key;
    }
}

TEST_F(MainMenu, InformationPageAndBack_MarkerStaysOnItsRow) {
    press("Down", 3);
    press("Enter");
    EXPECT_EQ(m.row(1).substr(29, 22), "WELCOME TO QUILLOMATIC");
    EXPECT_EQ(m.row(25).substr(21, 34), "HIT ANY KEY TO RETURN TO MAIN MENU");
    press("q");
    EXPECT_EQ(markerRow(), 16);
}

TEST_F(MainMenu, InstructionsMenuWrapsAndReturnsToFirstItem) {
    press("Down", 4);
    press("Enter");
    EXPECT_EQ(m.row(1).substr(32, 12), "INSTRUCTIONS");
    EXPECT_EQ(m.row(7).substr(0, 16), "The main modules");
    EXPECT_EQ(m.row(9).substr(0, 8), "read the");
    EXPECT_EQ(m.row(11).substr(0, 4), "Note");
    EXPECT_EQ(markerRow(), 14);
    press("Up");
    EXPECT_EQ(markerRow(), 18);
    press("Down");
    EXPECT_EQ(markerRow(), 14);
    press("Up");
    press("Enter");  // return to main menu
    EXPECT_EQ(m.row(2).find("QUILLOMATIC"), 34u);
    EXPECT_EQ(markerRow(), 10);
    press("Down", 7);
    EXPECT_EQ(markerRow(), 10);  // the main menu's rows again
}

}  // namespace
}  // namespace quill
