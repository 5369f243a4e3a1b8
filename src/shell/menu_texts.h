// The fixed texts of the main menu and its pages.
#pragma once

#include <array>
#include <string_view>

namespace quill::menu {

// "USE ↑ and ↓ TO MOVE THROUGH MENU - USE RETURN TO SELECT" with the PC's arrow characters.
inline constexpr std::string_view kHelpLine =
    "USE \x18 and \x19 TO MOVE THROUGH MENU - USE RETURN TO SELECT";
static_assert(kHelpLine.size() == 55);

// The maker's texts in the title box: a four-line name and address block, a notice line and
// a brand line (whose first nine characters are blanks).
inline constexpr std::string_view kMakerName = "QUILLWORKS SOFTWARE";
inline constexpr std::string_view kMakerSuffix = "LTD";
inline constexpr std::string_view kMakerStreet = "P.O. BOX 421";
inline constexpr std::string_view kMakerTown = "NIBWOOD, OREGON   97999";
inline constexpr std::string_view kMakerNotice = "(C) 1986 QUILLWORKS LTD.";
inline constexpr std::string_view kMakerBrand = "         INKLINE";
static_assert(kMakerName.size() == 19 && kMakerSuffix.size() == 3 && kMakerStreet.size() == 12);
static_assert(kMakerTown.size() == 23 && kMakerNotice.size() == 24 && kMakerBrand.size() == 16);

// A text placed at a 1-based column of a title-box row.
struct Placed {
    int column;
    std::string_view text;
};

inline constexpr int kItemColumn = 15;
inline constexpr int kMarkerColumn = 16;

struct MenuItem {
    int row;
    std::string_view text;
};

inline constexpr std::array<MenuItem, 7> kMainItems{{
    {10, "___  QUIL - GRAPHICS EDITOR"},
    {12, "___  ZOOM PRINTER"},
    {14, "___  SLIDE SHOW"},
    {16, "___  PROGRAM INFORMATION"},
    {18, "___  INSTRUCTIONS"},
    {20, "___  CONFIGURE PROGRAM"},
    {22, "___  EXIT TO DOS"},
}};

inline constexpr std::array<MenuItem, 3> kInstructionItems{{
    {14, "___  READ DOCUMENTATION ON SCREEN (use <Esc> to stop)"},
    {16, "___  PRINT DOCUMENTATION"},
    {18, "___  RETURN TO MAIN MENU"},
}};

// Page 2: what the suite is, the least hardware it needs, and what it was made for. Each
// text is written with a line break; the console runs it on at column 80, so the texts are
// laid out in whole rows of 80 characters.
inline constexpr std::array<std::string_view, 2> kInformationTexts{{
    "QUILLOMATIC is a graphics screen editor and simple CAD system for the IBM PC/XT "
    "and compatible machines.  It needs at least 256K of memory, two double-density  "
    "disk drives and a standard colour graphics card.",
    "QUILLOMATIC was made by QUILLWORKS SOFTWARE for mechanical-engineering design,  "
    "and it serves just as well for many other drawing tasks.",
}};

inline constexpr std::string_view kInstructionsIntro =
    "With QUILLOMATIC it is easy to create many types of graphics on your PC.  The   zoom "
    "printer program allows you to print graphics to any printer in an expanded format and "
    "the slide show lets you show your creations to others.";
inline constexpr std::string_view kInstructionsHelp =
    "The main modules of the program include a help system, selecting an <h> while ina "
    "function will call up a complete help file for that function.  Select below to";
inline constexpr std::string_view kInstructionsSelect =
    "read the documentation on the screen or to print the document on your printer.";
inline constexpr std::string_view kInstructionsNote =
    "Note that the printing will occasionally stop while the disk is being read.";
static_assert(kInstructionsHelp.size() == 160);

}  // namespace quill::menu
