// The keyboard operations of the console: polling, waiting for keys, line typing with its
// prompted forms, and the function-key events.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "console/key_codes.h"
#include "console/model/function_keys.h"
#include "console/text/input_items.h"
#include "console/text/line_editor.h"

namespace quill {

class ConsoleCore;

struct LineRequest {
    std::string_view prompt{};   // written first, at the cursor
    bool questionMark = true;    // "? " after the prompt
    bool stay = false;           // after Enter the cursor stays behind the typed text
    std::string_view initial{};  // the text the line starts with, cursor on its first character
    std::string_view refused{};  // characters refused with the two-tone sound
    std::size_t longest = kMaxLineLength;  // the most characters the typed text may hold
};

class Keyboard {
  public:
    explicit Keyboard(ConsoleCore& core) : core_(core) {}

    // The next key code, or the empty text when none is waiting. May wait about a millisecond
    // (or, on a virtual clock, until the machine is given input or time) so callers that poll in
    // a loop do not spin.
    std::string pollKey();
    // The next key code already typed, or the empty text; never waits. For loops that do work
    // of their own between looks at the keyboard (a key may stop them), or that wait by other
    // means (ProgramClock::waitForNextReading).
    std::string takeTypedKey();
    // Empties the keyboard buffer at once: every key typed so far is dropped. Unlike a loop of
    // pollKey it never waits, so a key typed after it is kept.
    void discardTypedKeys();
    // Waits for one key and returns it; nothing is shown.
    std::string readKeys(int count = 1);
    // Lets the user type one line (at most 255 characters) and returns it.
    std::string readLine(const LineRequest& request);
    // readLine, split into items at commas; asks again with "?Redo from start" until the line
    // holds exactly one item per kind and every number item is a number.
    std::vector<InputValue> inputItems(const LineRequest& request,
                                       std::initializer_list<ItemKind> kinds);
    std::string inputText(const LineRequest& request);
    Single inputNumber(const LineRequest& request);
    std::pair<Single, Single> inputTwoNumbers(const LineRequest& request);
    // readLine; the whole line, commas and quotes included.
    std::string inputLine(const LineRequest& request) { return readLine(request); }

    void bindKey(int key, FunctionKeyTable::Handler handler);
    void setKeyEvents(int key, KeyEvents state);
    // Every key's events off, and every press marked and not yet run forgotten, in one step:
    // for leaving an activity whose commands must not run in the next one. A key whose handler
    // is running is on again when that handler ends, but nothing of it is left to run.
    void dropKeyEvents();

    // While a KeyEventsHold lives, every key whose events were on when it was made is held:
    // its presses are marked and their handlers run once it ends, so no command starts in
    // between. Its end turns those keys that are still held on again without a step boundary,
    // so it may end while a Jump passes through.
    class KeyEventsHold {
      public:
        explicit KeyEventsHold(Keyboard& keyboard);
        ~KeyEventsHold();
        KeyEventsHold(const KeyEventsHold&) = delete;
        KeyEventsHold& operator=(const KeyEventsHold&) = delete;

      private:
        ConsoleCore& core_;
        std::array<bool, kFunctionKeys> held_{};
    };

  private:
    ConsoleCore& core_;
};

}  // namespace quill
