// The program's pseudo-random numbers: the same sequence at every start of the machine.
#pragma once

#include <cstdint>

namespace quill {

class ConsoleCore;

// A fixed-seed generator (a 64-bit linear congruential generator whose top 24 bits make each
// number). Pure.
class RandomSequence {
  public:
    // The next number, from 0 up to but excluding 1, a multiple of 2^-24.
    float next();

  private:
    static constexpr std::uint64_t kSeed = 0x5155494C4C2E3231ULL;
    std::uint64_t state_ = kSeed;
};

class RandomNumbers {
  public:
    explicit RandomNumbers(ConsoleCore& core) : core_(core) {}
    // The next number of the sequence, 0 <= r < 1.
    float random();

  private:
    ConsoleCore& core_;
    RandomSequence sequence_{};
};

}  // namespace quill
