// BuildMenuPages: the main menu on page 1, the information page on 2, the instructions on 3.
#include <string>

#include "shell/menu_texts.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

constexpr char kVertical = '\xB3';

// An 80-character title-box row: the borders, blanks, and texts at their columns.
std::string boxRow(std::initializer_list<menu::Placed> texts) {
    std::string row(80, ' ');
    row.front() = kVertical;
    row.back() = kVertical;
    for (const auto& t : texts)
        row.replace(static_cast<std::size_t>(t.column - 1), t.text.size(), t.text);
    return row;
}

std::string borderRow(char left, char right) {
    std::string row(80, '\xC4');
    row.front() = left;
    row.back() = right;
    return row;
}

void drawTitleBox(Screen& screen) {
    const std::string rows[] = {
        borderRow('\xDA', '\xBF'),
        boxRow({{33, "QUILLOMATIC"}}),
        boxRow({{2, "        Version 2.1"}, {51, menu::kMakerName}}),
        boxRow({{2, menu::kMakerNotice}, {59, menu::kMakerSuffix}}),
        boxRow({{54, menu::kMakerStreet}}),
        boxRow({{2, menu::kMakerBrand}, {48, menu::kMakerTown}}),
        borderRow('\xC0', '\xD9'),
    };
    screen.placeCursor(1, 1);
    for (const auto& row : rows) screen.printText(row);  // each fills its row exactly
}

void drawMainMenu(Screen& screen) {
    drawTitleBox(screen);
    screen.placeCursor(CursorPlacement{.visible = false});
    for (const auto& item : menu::kMainItems) {
        screen.printAt(item.row, menu::kItemColumn, item.text);
    }
    screen.printAt(25, 5, menu::kHelpLine);
}

}  // namespace

void buildMenuPages(Shell& shell) {
    Console& con = shell.console;
    // The keys first: no command of the slide show may run once the menu's handler is in force.
    con.keyboard().setKeyEvents(0, KeyEvents::Off);
    putMenuErrorHandlerInForce(shell);
    Screen& screen = con.screen();
    screen.showKeyLabels(false);
    screen.setWidth(80);
    screen.selectScreen(
        {.mode = cga::ScreenMode::Text80, .colourEnabled = true, .writtenPage = 1, .shownPage = 1});
    shell.menuModeLeft = false;
    drawMainMenu(screen);
    screen.selectScreen({.writtenPage = 2, .shownPage = 1});
    drawInformationPage(con);
    screen.selectScreen({.writtenPage = 3, .shownPage = 1});
    drawInstructionsPage(con);
    enterMainMenu(shell);
}

}  // namespace quill
