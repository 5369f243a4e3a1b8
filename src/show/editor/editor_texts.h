// The editor's fixed texts and colours.
#pragma once

#include <array>
#include <string_view>

namespace quill::editor {

inline constexpr int kBlack = 0;
inline constexpr int kWhite = 15;
inline constexpr int kBlinkingWhite = 31;

inline constexpr std::string_view kNameLabel = "Slide Show Name:";
inline constexpr int kNameColumn = 18;
inline constexpr std::string_view kColumnHeader = " #   TIME\\COMMAND\\DETAILS";

// The label of each function key F1..F10; F7-F9 have none.
inline constexpr std::array<std::string_view, 10> kKeyLabels{
    "Edit", "Run", "Load", "Save", "Clear", "Files", "", "", "", "Exit"};

inline constexpr std::string_view kConfirmExit = "CONFIRM EXIT TO MAIN MENU";

// The Edit command's key loop.
inline constexpr std::string_view kPageLabel = "PAGE";
inline constexpr std::string_view kEventsLabel = "EVENTS";
inline constexpr std::string_view kCommandPrompt = "COMMAND FOR EVENT #";
inline constexpr int kStatusColumn = 70;
inline constexpr int kKeyEchoColumn = 25;
inline constexpr std::string_view kSorting = "SORTING - please wait";
inline constexpr int kSortingColumn = 28;
inline constexpr int kSortingBlanks = 27;  // what blanks the sorting message afterwards
inline constexpr std::string_view kMaximumEvents =
    "Maximum events = 200.  Suggest you link to another slide show";
inline constexpr int kWarningEventNumber = 190;  // warned once eventNumber is above this
inline constexpr std::string_view kModifyString =
    "Modify string as desired, followed by a <RETURN>";

// The help text: these entries, each filled with blanks to 16 characters except the last. A
// fixed text, not made from the event letters (it names neither V nor R).
inline constexpr int kHelpEntryWidth = 16;
inline constexpr std::array<std::string_view, 14> kHelpEntries{
    "H=Help",         "X=eXit Edit",  "O=Overlay/Old", "B=Background",  "C=Color",
    "M=Move Object",  "A=Animate",    "T=Text",        "Q=Question",    "W=Wait",
    "F=Fresh Screen", "P=Play Music", "L=Link File",   "D=Delete Event"};

}  // namespace quill::editor
