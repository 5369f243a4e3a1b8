// Screen images and pictures: loading an image file into the screen buffer (the display
// memory) or into a picture store, and drawing a picture by exclusive-or. Each operation is one
// program step; its errors go to the handler in force with the program's current place. The
// format and the drawing rule are image_format.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quill {

class ConsoleCore;
class Drives;

class Images {
  public:
    Images(ConsoleCore& core, Drives& drives) : core_(core), drives_(drives) {}

    // Copies an image file's data into the display memory from its first byte. Only the
    // first 16384 data bytes are read, whatever the length says; a length of 0 copies
    // nothing. The graphics modes only (IllegalFunctionCall, 5, in the text mode, before the
    // file is opened). Errors: BadFileName (64), DiskNotReady (71), FileNotFound (53),
    // PathFileAccessError (75) for a file we may not read, BadFileMode (54) when the first
    // byte is not the marker (nothing is copied), InputPastEnd (62) when the file ends
    // before the header's end or the data's (the bytes copied stay), and host read failures.
    void loadScreenImage(std::string_view name);

    // The same into a picture store from its first byte: at most store.size() data bytes
    // are read, so nothing beyond the store is ever written. Any display mode.
    void loadPicture(std::string_view name, std::span<std::uint8_t> store);

    // Draws the picture held in a store with its top-left corner at (x, y), by exclusive-or;
    // a negative x or y is drawn at 0. Raises IllegalFunctionCall (5), with nothing drawn, in
    // the text mode, when its right or bottom edge lies off the screen, or when its rows run
    // past the store's end. A picture whose width or rows word is 0 or less draws nothing.
    void drawPicture(std::span<const std::uint8_t> store, int x, int y);

  private:
    ConsoleCore& core_;
    Drives& drives_;
};

}  // namespace quill
