// Which phase of the adapter's two blinks a frame shows.
#pragma once

#include <chrono>
#include <cstdint>

namespace quill::render {

struct RenderOptions {
    bool blinkVisible = true;   // characters with the blink bit are shown (else only background)
    bool cursorVisible = true;  // the cursor is in the shown half of its blink
};

// The adapter counts display fields (60 a second): the cursor changes every 8 fields, blinking
// characters every 16. Both phases start shown at time zero.
inline constexpr int kFieldsPerSecond = 60;
inline constexpr std::int64_t kCursorBlinkFields = 8;
inline constexpr std::int64_t kCharacterBlinkFields = 16;

constexpr RenderOptions blinkPhaseAt(std::chrono::nanoseconds sinceStart) {
    const std::int64_t field = sinceStart.count() * kFieldsPerSecond / 1'000'000'000;
    return {.blinkVisible = (field / kCharacterBlinkFields) % 2 == 0,
            .cursorVisible = (field / kCursorBlinkFields) % 2 == 0};
}

}  // namespace quill::render
