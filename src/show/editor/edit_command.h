// The Edit command (F1): the show's name, then a key loop at "COMMAND FOR EVENT #" until
// "X" sorts the table and ends the command. Function keys run no command meanwhile: a press
// arrives as the characters of its label, or as an extended key for F7-F9.
#pragma once

#include <optional>
#include <string>

#include "show/editor/event_prompts.h"
#include "show/editor/show_editor.h"

namespace quill {

class EditCommand {
  public:
    explicit EditCommand(ShowEditor& editor);

    // Ends only through "X" or "x", at WaitForCommandKey.
    [[noreturn]] void run();

  private:
    void readShowName();
    void showStatus();
    void takeKey(const std::string& key);
    void takeCommand(char letter);
    void deleteEvent();
    void editEvent();
    void showHelp();
    [[noreturn]] void exit();
    // The event number typed at a number prompt, rounded; nullopt (after a beep) outside 1..200.
    std::optional<int> typedEventNumber(PromptId id);

    ShowEditor& editor_;
    Console& console_;
    ShowEventTable& table_;
    EventPrompts prompts_;
    bool helpShown_ = false;
};

}  // namespace quill
