#include "console/roles/keyboard.h"

#include "console/model/console_core.h"
#include "console/model/line_field.h"
#include "console/roles/screen.h"
#include "console/text/input_items.h"
#include "console/text/line_editor.h"

namespace quill {

std::string Keyboard::pollKey() {
    return core_.step("PollKey", [&] {
        if (core_.keys.empty()) core_.pollWait();
        if (core_.keys.empty()) return std::string();
        std::string key = std::move(core_.keys.front());
        core_.keys.pop_front();
        return key;
    });
}

std::string Keyboard::readKeys(int count) {
    std::string keys = core_.step("ReadKeys", [&] {
        std::string taken;
        for (int i = 0; i < count; ++i) taken += core_.waitForKey();
        return taken;
    });
    core_.boundary();
    return keys;
}

std::string Keyboard::readLine(const LineRequest& request) {
    std::string line = core_.step("ReadLine", [&] {
        TextDisplay& display = core_.display;
        if (!request.prompt.empty()) display.printItem(request.prompt);
        if (request.questionMark) display.printItem("? ");
        const bool wasVisible = display.cursor().visible;
        display.placeCursor(CursorPlacement{.visible = true});
        LineField field(display);
        LineEditor editor{std::string(request.initial), request.longest};
        field.show(editor.text(), editor.cursor());
        for (;;) {
            const std::string key = core_.waitForKey(AwaitedInput::Line);
            if (key.size() == 1 && request.refused.find(key[0]) != std::string_view::npos) {
                core_.refusalSound();
                continue;
            }
            const auto outcome = editor.apply(key, field.screenColumn(editor.cursor()));
            if (outcome == LineEditor::Outcome::Refused) core_.refusalSound();
            if (outcome == LineEditor::Outcome::Done) break;
            field.show(editor.text(), editor.cursor());
        }
        field.finish(editor.text().size(), request.stay);
        display.placeCursor(CursorPlacement{.visible = wasVisible});
        return editor.text();
    });
    core_.boundary();
    return line;
}

std::vector<InputValue> Keyboard::inputItems(const LineRequest& request,
                                             std::initializer_list<ItemKind> kinds) {
    const std::vector<ItemKind> wanted(kinds);
    for (;;) {
        const std::string line = readLine(request);
        ItemSplit split = splitInputItems(line, wanted);
        if (split.values) return std::move(*split.values);
        Screen screen(core_);
        if (split.overflow) screen.printText("Overflow", LineEnd::Break);
        screen.printText("?Redo from start", LineEnd::Break);
    }
}

std::string Keyboard::inputText(const LineRequest& request) {
    return std::get<std::string>(inputItems(request, {ItemKind::Text}).front());
}

Single Keyboard::inputNumber(const LineRequest& request) {
    return std::get<Single>(inputItems(request, {ItemKind::Number}).front());
}

std::pair<Single, Single> Keyboard::inputTwoNumbers(const LineRequest& request) {
    const auto values = inputItems(request, {ItemKind::Number, ItemKind::Number});
    return {std::get<Single>(values[0]), std::get<Single>(values[1])};
}

void Keyboard::bindKey(int key, FunctionKeyTable::Handler handler) {
    core_.step("BindKey", [&] {
        if (key < 1 || key > kFunctionKeys) fail(ErrorCode::IllegalFunctionCall);
        core_.functionKeys.bind(key, std::move(handler));
    });
}

void Keyboard::setKeyEvents(int key, KeyEvents state) {
    core_.step("SetKeyEvents", [&] { core_.functionKeys.setEvents(key, state); });
}

void Keyboard::dropKeyEvents() {
    core_.step("SetKeyEvents", [&] {
        core_.functionKeys.setEvents(0, KeyEvents::Off);
        core_.functionKeys.dropPending();
    });
}

Keyboard::KeyEventsHold::KeyEventsHold(Keyboard& keyboard) : core_(keyboard.core_) {
    core_.step("HoldKeyEvents", [&] {
        for (int key = 1; key <= kFunctionKeys; ++key) {
            const auto i = static_cast<std::size_t>(key - 1);
            held_[i] = core_.functionKeys.events(key) == KeyEvents::On;
            if (held_[i]) core_.functionKeys.setEvents(key, KeyEvents::Held);
        }
    });
}

Keyboard::KeyEventsHold::~KeyEventsHold() {
    core_.underLock([&] {
        for (int key = 1; key <= kFunctionKeys; ++key)
            if (held_[static_cast<std::size_t>(key - 1)]) core_.functionKeys.release(key);
    });
}

}  // namespace quill
