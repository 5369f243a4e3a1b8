#include "console/roles/random_numbers.h"

#include "console/model/console_core.h"

namespace quill {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
constexpr int kFractionBits = 24;
constexpr float kScale = 1.0f / static_cast<float>(1UL << kFractionBits);
}  // namespace

float RandomSequence::next() {
    state_ = state_ * kMultiplier + kIncrement;
    return static_cast<float>(state_ >> (64 - kFractionBits)) * kScale;
}

float RandomNumbers::random() {
    return core_.step("Random", [&] {
        core_.moved();
        return sequence_.next();
    });
}

}  // namespace quill
