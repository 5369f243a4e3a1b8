// The slide-show editor alone on the headless machine: entered as the main menu enters it,
// with its re-entry points served as the program's trampoline serves them; leaving for the
// main menu ends the program. Tests drive it by keys and read the screen, the tones and the
// table (read while the program is idle).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/headless/headless_machine.h"
#include "shell/shell_state.h"
#include "show/editor/show_editor.h"

namespace quill {

class EditorMachine {
  public:
    EditorMachine() : m_([this](Console& c) { run(c); }) {}
    // With the drives of `setup` (say a scratch directory as drive C:).
    explicit EditorMachine(HeadlessSetup setup)
        : m_([this](Console& c) { run(c); }, std::move(setup)) {}

    HeadlessMachine& machine() { return m_; }
    ShowEditor& editor() { return *editor_; }
    ShowEventTable& table() { return editor_->table(); }
    const ShowEvent& slot(int k) { return table().slots[static_cast<std::size_t>(k)]; }
    bool leftForMenu() const { return leftForMenu_; }

    // A key by name (a single character, or Enter, PgDn, F1...).
    void press(std::string_view key, int count = 1) {
        EXPECT_TRUE(m_.pressNamed(key, count)) << key;
    }
    void type(std::string_view text) { m_.type(text); }
    // Types each answer and presses Enter after it.
    void answer(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) {
            m_.type(line);
            press("Enter");
        }
    }
    std::string row(int r) const { return m_.row(r); }
    // `n` characters of row `r` from column `c` (1-based).
    std::string cells(int r, int c, std::size_t n) const {
        return row(r).substr(static_cast<std::size_t>(c - 1), n);
    }

    // A show as Load leaves it (events in slots 1.., the count, the name), put in while the
    // editor waits for a command key. The list shows it from its next redraw (Home in the
    // Edit command's key loop, for example).
    void load(const std::vector<std::string>& events, std::string name = "DEMO") {
        ShowEventTable& t = table();
        for (std::size_t i = 0; i < events.size(); ++i) t.slots[i + 1] = events[i];
        t.eventNumber = static_cast<std::int16_t>(events.size());
        t.CurrentShowName = std::move(name);
        SetCountText(t);
    }
    // A command given as keys: `keys` pressed one by one, then each of `answers` typed and
    // ended with Enter (a table of commands names each one).
    struct Keys {
        const char* name;
        std::vector<std::string_view> keys;
        std::vector<std::string_view> answers;
    };
    void give(const Keys& command) {
        for (const std::string_view key : command.keys) press(key);
        for (const std::string_view line : command.answers) {
            m_.type(line);
            press("Enter");
        }
    }

    // F1 and the show's name (Enter alone keeps the name a loaded show has).
    void startEdit(std::string_view name = "demo") {
        press("F1");
        answer({name});
    }

    // Tones since the last call: the console's beeps and the two-tone refusals.
    struct Sounds {
        int beeps = 0;
        int refusals = 0;
    };
    Sounds takeSounds() {
        Sounds s;
        for (const Tone& t : m_.takeTones()) {
            if (t.frequency == 800) ++s.beeps;
            if (t.frequency == 1000) ++s.refusals;
        }
        return s;
    }

  private:
    void run(Console& c) {
        editor_.emplace(c, slots_);
        auto handler = [this, &c](ErrorCode code, Place place) {
            return showErrorHandler(c, editor_->player(), code, place);
        };
        std::optional<ReentryPoint> next;
        for (;;) {
            try {
                if (!next) editor_->enterShowEditor(handler);
                if (*next == ReentryPoint::DrawEditorScreen) editor_->drawEditorScreen();
                if (*next == ReentryPoint::WaitForCommandKey) editor_->waitForCommandKey();
                leftForMenu_ = true;
                return;
            } catch (const Jump& jump) {
                next = jump.point;
            }
        }
    }

    PictureSlots slots_{};
    std::optional<ShowEditor> editor_;
    std::atomic<bool> leftForMenu_{false};
    HeadlessMachine m_;  // last: its program uses the members above
};

inline std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

}  // namespace quill
