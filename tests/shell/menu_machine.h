// The whole program on the headless machine with a scratch directory as drive C:, for the
// menu's scenarios: the title left, keys pressed by name, the marker's row read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_test_support.h"

namespace quill {

class MenuMachine {
  public:
    // Starts the program and leaves the title. `printer` replaces the recording printer; with
    // `driveFolder` drive C: is that folder of the scratch directory (without a disk until the
    // folder is made).
    explicit MenuMachine(PrinterSink* printer = nullptr, const std::string& driveFolder = "") {
        HeadlessSetup setup = testing_support::driveC(dir.path() / driveFolder);
        setup.printer = printer;
        m = std::make_unique<HeadlessMachine>(std::move(setup));
        press("Enter");
    }

    void press(std::string_view key, int count = 1) {
        EXPECT_TRUE(m->pressNamed(key, count)) << key;
    }
    std::string row(int r) const { return m->row(r); }
    // The row whose marker slot holds "X", or 0.
    int markerRow() const {
        const auto lines = m->screenLines();
        for (int r = 1; r <= 25; ++r)
            if (lines[static_cast<std::size_t>(r - 1)].substr(14, 3) == "_X_") return r;
        return 0;
    }
    // The main menu's item `item` (1..7) chosen from the first item.
    void chooseMainItem(int item) {
        press("Down", item - 1);
        press("Enter");
    }
    int beeps() {
        int n = 0;
        for (const Tone& t : m->takeTones()) n += t.frequency == 800 ? 1 : 0;
        return n;
    }

    // A text file as DOS writes one: CR LF after each line, 0x1A at the end.
    static std::string dosText(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        return bytes + "\x1A";
    }
    // Numbered lines "line 1", "line 2", ...
    static std::vector<std::string> numberedLines(int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }

    testing_support::ScratchDirectory dir;
    std::unique_ptr<HeadlessMachine> m;
};

inline std::string padded(std::string_view text, std::size_t width = 80) {
    std::string row(text);
    row.resize(width, ' ');
    return row;
}

}  // namespace quill
