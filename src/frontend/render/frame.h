// A rendered picture of the emulated display.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "console/model/cga.h"

namespace quill::render {

// An allocator that leaves elements made without a value uninitialised, so a frame that is
// about to be written whole is not cleared first.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Asks Frame for pixels that its maker writes every one of.
struct Unfilled {};

// Rows `first` up to but not including `last` of a frame.
struct FrameRows {
    int first = 0;
    int last = 0;
    friend constexpr bool operator==(const FrameRows&, const FrameRows&) = default;
};

// Runs of rows of a frame, from the top down, none touching another.
using RowRuns = std::vector<FrameRows>;

// Pixels row by row from the top left, `width` per row. The display's own pixels, not
// corrected for their shape: see PixelAspect for how tall each one is shown.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<cga::Rgb, UninitialisedAllocator<cga::Rgb>> pixels;

    Frame() = default;
    Frame(int w, int h, cga::Rgb fill = {0, 0, 0})
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    Frame(int w, int h, Unfilled)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

    cga::Rgb& at(int x, int y) { return pixels[index(x, y)]; }
    cga::Rgb at(int x, int y) const { return pixels[index(x, y)]; }

    friend bool operator==(const Frame&, const Frame&) = default;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
};

}  // namespace quill::render
