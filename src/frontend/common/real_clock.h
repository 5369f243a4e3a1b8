// The host's steady clock as the console's time source: seconds since the frontend started.
#pragma once

#include <chrono>

#include "console/console_host.h"

namespace quill::frontend {

class RealClock final : public TimeSource {
  public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    bool isVirtual() const override { return false; }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace quill::frontend
