// The title's parts: its three built-in images and the picture slots they live in, the two
// animations, and the dots. Every placement is handed to a PlacePicture, which the program
// binds to DrawPicture; the animations only change a slot's size words between placements.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "console/console.h"
#include "program_flow.h"
#include "show/files/image_file.h"

namespace quill {

// One built-in image and where it goes.
struct TitleImage {
    std::span<const std::uint16_t> words;  // picture layout: width word (bits), rows word, rows
    int slot = 0;                          // the PictureSlot it is copied into
    std::size_t wordsCopied = 0;           // words copied into the slot; those past `words` are 0
    int x = 0;                             // its final top-left corner
    int y = 0;
};

// The product's name (299 x 68, slot 3, at (20, 124)), the quill-and-inkwell mark (61 x 61,
// slot 1, at (200, 10)) and the maker's line (174 x 14, slot 2, at (10, 30)), in the order
// they are placed.
std::array<TitleImage, 3> titleImages();
inline constexpr std::size_t kTitleName = 0;
inline constexpr std::size_t kTitleMark = 1;
inline constexpr std::size_t kTitleMaker = 2;

// Draws a slot's picture with its top-left corner at (x, y).
using PlacePicture = std::function<void(const PictureSlot&, int x, int y)>;

// Copies each image into its slot from the slot's first word.
void copyTitleImages(PictureSlots& slots);
// The same, with the time the original's move of the words took charged to the pacing.
void loadTitleImages(Console& console, PictureSlots& slots);

// Each part below charges the pacing for its own loop and arithmetic as the original's compiled
// code did them (console.control().chargeWork); the placements charge their drawing.

// The mark rises from behind row 124 to its place, three rows a step: each step erases the
// copy of the step before and places the top 125 - y rows at row y, so nothing of it is shown
// below row 124 (but the one-row copy at row 127 that the first step erases). Ends with the
// slot's rows word as it was.
void riseMark(Console& console, PictureSlot& mark, const PlacePicture& place);

// One pass of the maker's line coming out leftwards from behind column 200, five columns a
// step, each copy cut to the columns 0..200 and none erased. A second pass places the same
// copies again and so erases the first one's trail. Ends with the slot's width word as it was.
void slideMaker(Console& console, PictureSlot& maker, const PlacePicture& place);

// "VER 2.1" at row 7, column 10 with a line break, and "HIT ANY KEY TO CONTINUE" at row 25,
// column 8 without one.
void writeTitleTexts(Console& console);

// Dots of random colours on pixels of colour 0, then a look for a key, until one is waiting;
// the key is taken and dropped.
void sprinkleDots(Console& console);

// The whole title on the 320 x 200 screen: the images copied and placed with their
// animations, "VER 2.1", "HIT ANY KEY TO CONTINUE", and the dots until a key. The first
// placement runs at places::TitleFirstImage, so the handler in force can tell that its error 5
// means that there is no graphics screen.
void playTitle(Console& console, PictureSlots& slots, const PlacePicture& place);

}  // namespace quill
