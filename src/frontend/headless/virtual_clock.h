// A clock that moves only when its owner says so.
#pragma once

#include <atomic>

#include "console/console_host.h"

namespace quill {

class VirtualClock final : public TimeSource {
  public:
    double now() const override { return seconds_.load(); }
    bool isVirtual() const override { return true; }
    void advance(double seconds) { seconds_.store(seconds_.load() + seconds); }

  private:
    std::atomic<double> seconds_{0};
};

}  // namespace quill
