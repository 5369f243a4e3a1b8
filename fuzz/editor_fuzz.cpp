// The editor's Edit command driven by any keys on the headless machine: no crash and no hang,
// the table never holds more than 200 events, no stored text is longer than 255 characters
// and no show name longer than 255 and ".SHW". Drive C: is a scratch directory, so the other
// commands a key may start touch nothing else, and is emptied for every input. Every input starts a
// fresh machine, which takes the next key each time the program waits; a second of time passes in
// one step.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "console/console_host.h"
#include "fuzz_check.h"
#include "inline_machine.h"
#include "shell/shell_state.h"
#include "show/editor/show_editor.h"
#include "show/files/image_file.h"

using namespace quill;

namespace {

constexpr std::size_t kMaxKeys = 1500;
constexpr std::size_t kMaxTextLength = 255;
// A show's name is typed in up to 255 characters; Load and Save add ".SHW" to one without a
// full stop (such a name is then refused as a file name, but stays the show's name).
constexpr std::size_t kMaxNameLength = kMaxTextLength + 4;

constexpr std::array kExtendedKeys{
    scan::kUp,      scan::kDown,     scan::kLeft,     scan::kRight,    scan::kHome,
    scan::kEnd,     scan::kPgUp,     scan::kPgDn,     scan::kIns,      scan::kDel,
    scan::kCtrlEnd, scan::kCtrlHome, scan::kCtrlLeft, scan::kCtrlRight};

// The key a byte stands for; nullopt for the bytes that let a second of time pass.
std::optional<KeyPress> keyOfByte(std::uint8_t b) {
    if (b < 96) return KeyPress::character(static_cast<std::uint8_t>(32 + b));
    if (b < 100) return KeyPress::character(13);
    if (b == 100) return KeyPress::character(27);
    if (b == 101) return KeyPress::character(8);
    if (b < 102 + kExtendedKeys.size())
        return KeyPress{KeyPress::Kind::Extended, kExtendedKeys[b - 102]};
    if (b < 126) return KeyPress{KeyPress::Kind::Function, static_cast<std::uint8_t>(b - 115)};
    if (b < 128) return std::nullopt;
    return KeyPress::character(b);
}

// The editor as the main menu enters it, with its re-entry points served as the program's
// trampoline serves them; leaving for the main menu ends the program.
struct EditorProgram {
    PictureSlots slots;
    std::optional<ShowEditor> editor;

    void operator()(Console& c) {
        editor.emplace(c, slots);
        auto handler = [this, &c](ErrorCode code, Place place) {
            return showErrorHandler(c, editor->player(), code, place);
        };
        std::optional<ReentryPoint> next;
        for (;;) {
            try {
                if (!next) editor->enterShowEditor(handler);
                if (*next == ReentryPoint::DrawEditorScreen) editor->drawEditorScreen();
                if (*next == ReentryPoint::WaitForCommandKey) editor->waitForCommandKey();
                return;
            } catch (const Jump& jump) {
                next = jump.point;
            }
        }
    }
};

void checkTable(const ShowEventTable& table) {
    FUZZ_CHECK(table.eventNumber >= 0 && table.eventNumber <= kFullTableEventNumber);
    for (const ShowEvent& text : table.slots) FUZZ_CHECK(text.size() <= kMaxTextLength);
    FUZZ_CHECK(table.CurrentShowName.size() <= kMaxNameLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path directory = fuzzing::scratchDirectory();
    // Files saved by an earlier input are gone, so every input shows what it does by itself.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        std::filesystem::remove_all(entry.path());
    EditorProgram program;
    fuzzing::InlineMachine machine(directory);
    const std::size_t keys = std::min(size, kMaxKeys);
    std::optional<std::size_t> next;  // the next byte; none before the Edit command's key
    machine.run([&program](Console& c) { program(c); },
                [&](fuzzing::InlineMachine& m) {
                    if (!next) {
                        m.press(KeyPress{KeyPress::Kind::Function, 1});  // the Edit command
                        next = 0;
                        return;
                    }
                    checkTable(program.editor->table());
                    if (*next == keys) {
                        m.powerOff();
                    } else if (const auto key = keyOfByte(data[(*next)++])) {
                        m.press(*key);
                    } else {
                        m.jumpClock(1);
                    }
                });
    checkTable(program.editor->table());
    return 0;
}
