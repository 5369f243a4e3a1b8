#include "console/roles/screen.h"

#include "console/model/console_core.h"
#include "console/model/machine_costs.h"
#include "console/text/number_text.h"

namespace quill {

namespace {

// What writing one character cost the original machine in a screen mode.
double characterCost(cga::ScreenMode mode) {
    return cga::isGraphics(mode) ? machine_costs::kGraphicsCharacter
                                 : machine_costs::kTextCharacter;
}

}  // namespace

void Screen::selectScreen(const ScreenSelection& selection) {
    core_.step("SelectScreen", [&] { core_.display.select(selection); });
}

void Screen::setWidth(int columns) {
    core_.step("SetWidth", [&] { core_.display.setWidth(columns); });
}

void Screen::clearScreen() {
    core_.step("ClearScreen", [&] {
        core_.display.clear();
        core_.chargeWork(machine_costs::kBlockByte * static_cast<double>(cga::kVideoMemoryBytes));
    });
}

void Screen::setTextColours(std::optional<int> foreground, std::optional<int> background) {
    core_.step("SetTextColours", [&] { core_.display.setTextColours(foreground, background); });
}

void Screen::setGraphicsColours(std::optional<int> background, std::optional<int> palette) {
    core_.step("SetGraphicsColours",
               [&] { core_.display.setGraphicsColours(background, palette); });
}

void Screen::placeCursor(const CursorPlacement& placement) {
    core_.step("PlaceCursor", [&] { core_.display.placeCursor(placement); });
}

void Screen::printText(std::initializer_list<PrintItem> items, LineEnd end) {
    core_.step("PrintText", [&] {
        for (const PrintItem& item : items) {
            if (const auto* text = std::get_if<std::string_view>(&item)) {
                core_.display.printItem(*text);
                core_.chargeWork(characterCost(core_.display.mode()) *
                                 static_cast<double>(text->size()));
            } else {
                core_.display.printItem(printedNumber(std::get<Single>(item)));
            }
        }
        if (end == LineEnd::Break) core_.display.lineBreak();
    });
}

void Screen::printAt(int row, int column, std::string_view text, LineEnd end) {
    placeCursor(row, column);
    printText(text, end);
}

void Screen::showKeyLabels(bool shown) {
    core_.step("ShowKeyLabels", [&] { core_.display.showKeyLabels(shown); });
}

void Screen::setKeyLabel(int key, std::string_view label) {
    core_.step("SetKeyLabel", [&] { core_.display.setKeyLabel(key, label); });
}

}  // namespace quill
