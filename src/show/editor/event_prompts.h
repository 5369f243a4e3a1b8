// The Edit command's prompts: where each stands, its text, how the line is typed and what it
// reads, as one fixed table; and the readers that ask them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"

namespace quill {

enum class PromptId : std::uint8_t {
    ShowName,
    Delete,
    EditLine,
    StartTime,
    Link,
    LoadFile,
    PictureSlot,
    Background,
    Horizon,
    Palette,
    Music,
    MoveSlot,
    MovePlace,
    AnimateSlot,
    AnimateStart,
    AnimateEnd,
    AnimateSteps,
    Text,
    Question,
    Position,
    Answer,
    Wait,  // the last
};

inline constexpr std::size_t kPromptCount = static_cast<std::size_t>(PromptId::Wait) + 1;

enum class Reads : std::uint8_t {
    TextItem,    // one text item (InputItems)
    Number,      // one number
    TwoNumbers,  // two numbers separated by a comma
    WholeLine,   // the line exactly as typed (InputLine)
};

struct PromptForm {
    PromptId id;
    int row;
    int column;
    std::string_view text;
    bool writtenFirst;  // the text is written first and the input has no prompt of its own
    bool questionMark;  // "? " after the prompt
    bool stay;          // after Enter the cursor stays behind the typed text
    Reads reads;
    bool eventText;  // what is typed goes into an event, so a double quote is refused
};

inline constexpr std::array<PromptForm, kPromptCount> kPrompts{{
    {PromptId::ShowName, 1, 18, "", false, false, false, Reads::TextItem, false},
    {PromptId::Delete, 2, 1, "Enter event # to delete", false, true, true, Reads::Number, false},
    {PromptId::EditLine, 2, 1, "Enter event # to edit  ", false, true, true, Reads::Number, false},
    {PromptId::StartTime, 3, 1, "ENTER START TIME OF EVENT", false, true, false, Reads::TextItem,
     true},
    {PromptId::Link, 4, 1, "ENTER SHOW FILE TO LINK TO", false, true, false, Reads::TextItem, true},
    {PromptId::LoadFile, 4, 1, "LOAD FILE", false, true, false, Reads::TextItem, true},
    {PromptId::PictureSlot, 5, 1, "ENTER ARRAY NUMBER TO STORE .PIC FILE (1, 2, or 3)", false, true,
     true, Reads::TextItem, true},
    {PromptId::Background, 4, 1, "ENTER BACKGROUND (0-32) #", false, true, false, Reads::TextItem,
     true},
    {PromptId::Horizon, 4, 1, "Enter artifical horizon value (10-199)", false, true, true,
     Reads::Number, true},
    {PromptId::Palette, 4, 1, "ENTER COLOR PALETTE (0, 1, OR 2)", false, true, false,
     Reads::TextItem, true},
    {PromptId::Music, 4, 1, "ENTER MUSIC STRING (15 NOTES MAX.) ", true, false, false,
     Reads::WholeLine, true},
    {PromptId::MoveSlot, 4, 1, "ENTER ARRAY NUMBER TO MOVE", false, true, true, Reads::TextItem,
     true},
    {PromptId::MovePlace, 5, 1, "ENTER PIXEL COORDINATES OF TOP LEFT CORNER (X,Y)", false, true,
     true, Reads::TwoNumbers, true},
    {PromptId::AnimateSlot, 4, 1, "ENTER ARRAY NUMBER TO ANIMATE", false, true, true,
     Reads::TextItem, true},
    {PromptId::AnimateStart, 5, 1, "ENTER PIXEL COORDINATES OF TLC FOR START (X,Y)", false, true,
     true, Reads::TwoNumbers, true},
    {PromptId::AnimateEnd, 5, 1, "ENTER PIXEL COORDINATES OF TLC FOR END (X,Y)", false, true, true,
     Reads::TwoNumbers, true},
    {PromptId::AnimateSteps, 5, 1, "ENTER NUMBER OF STEPS", false, true, true, Reads::TextItem,
     true},
    {PromptId::Text, 4, 1, "ENTER TEXT: ", true, false, false, Reads::WholeLine, true},
    {PromptId::Question, 4, 1, "ENTER QUESTION: ", true, false, false, Reads::WholeLine, true},
    {PromptId::Position, 5, 1, "ENTER ROW,COLUMN FOR START OF TEXT ", true, false, false,
     Reads::WholeLine, true},
    {PromptId::Answer, 4, 1, "ENTER ANSWER: ", true, false, false, Reads::WholeLine, true},
    {PromptId::Wait, 4, 1, "ENTER TEXT PROMPT FOR WAIT: ", true, false, false, Reads::WholeLine,
     true},
}};

constexpr bool promptsInIdOrder() {
    for (std::size_t i = 0; i < kPrompts.size(); ++i) {
        if (static_cast<std::size_t>(kPrompts[i].id) != i) return false;
    }
    return true;
}
static_assert(promptsInIdOrder());

constexpr const PromptForm& promptForm(PromptId id) {
    return kPrompts[static_cast<std::size_t>(id)];
}

// Asks the prompts of the table: places the cursor at the prompt's place, writes the text
// when it is written first, and reads the line as the table says. A number prompt given text
// that is not a number is asked again by the console.
class EventPrompts {
  public:
    explicit EventPrompts(Console& console) : console_(console) {}

    // A text item or a whole line, as the prompt reads; at most `longest` characters can be
    // typed (more are refused with the line typing's two-tone sound).
    std::string text(PromptId id, std::size_t longest = kMaxLineLength);
    Single number(PromptId id);
    std::pair<Single, Single> twoNumbers(PromptId id);

  private:
    LineRequest begin(const PromptForm& form);

    Console& console_;
};

}  // namespace quill
