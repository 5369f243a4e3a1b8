// Screen images and pictures: the screen buffer, the three picture slots that hold pictures
// for the whole run, loading image files into them, and drawing a slot's picture. The file
// format and the drawing rule are the console's (image_format.h); this is the program's view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/model/image_format.h"

namespace quill {

// The 16384 bytes of display memory that the graphics screen shows, as a load target.
struct ScreenBuffer {};
inline constexpr ScreenBuffer kScreenBuffer{};

// A store of 16-bit words that holds one picture from its first word: the width word (bits),
// the rows word, then the rows. Callers may change the two words between drawings to draw
// only part of the picture.
class PictureSlot {
  public:
    explicit PictureSlot(std::size_t capacityWords) : bytes_(capacityWords * 2) {}

    std::size_t capacityBytes() const { return bytes_.size(); }
    std::span<std::uint8_t> bytes() { return bytes_; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    int width() const { return pictureWord(bytes_, 0); }
    int rows() const { return pictureWord(bytes_, 2); }
    void setWidth(int bits) { setPictureWord(bytes_, 0, bits); }
    void setRows(int rows) { setPictureWord(bytes_, 2, rows); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Slots 1 to 3 and their capacities in words.
inline constexpr int kPictureSlotCount = 3;
inline constexpr std::array<std::size_t, kPictureSlotCount> kPictureSlotWords{8281, 4501, 3501};

class PictureSlots {
  public:
    PictureSlots()
        : slots_{PictureSlot(kPictureSlotWords[0]), PictureSlot(kPictureSlotWords[1]),
                 PictureSlot(kPictureSlotWords[2])} {}
    // Slot n, 1 to 3 (callers check the number; another is a programming error).
    PictureSlot& operator[](int n) { return slots_.at(static_cast<std::size_t>(n - 1)); }
    const PictureSlot& operator[](int n) const {
        return slots_.at(static_cast<std::size_t>(n - 1));
    }

  private:
    std::array<PictureSlot, kPictureSlotCount> slots_;
};

// Loads an image file's data into the screen buffer or a slot from its first byte; never more
// than the target holds. Errors as Images::loadScreenImage and Images::loadPicture.
inline void LoadImageFile(Console& console, std::string_view name, ScreenBuffer) {
    console.images().loadScreenImage(name);
}
inline void LoadImageFile(Console& console, std::string_view name, PictureSlot& slot) {
    console.images().loadPicture(name, slot.bytes());
}

// Draws a slot's picture by exclusive-or with its top-left corner at (x, y); errors as
// Images::drawPicture (5, nothing drawn, when it does not fit).
inline void DrawPicture(Console& console, const PictureSlot& slot, int x, int y) {
    console.images().drawPicture(slot.bytes(), x, y);
}

}  // namespace quill
