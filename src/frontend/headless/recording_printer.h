// Records what the printer receives, for tests and the script driver.
#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "console/console_host.h"

namespace quill {

class RecordingPrinter final : public PrinterSink {
  public:
    PrinterStatus send(std::string_view bytes) override {
        std::lock_guard lock(mutex_);
        bytes_.append(bytes);
        return PrinterStatus::Ready;
    }
    // The bytes received since the last call.
    std::string take() {
        std::lock_guard lock(mutex_);
        return std::exchange(bytes_, {});
    }

  private:
    std::mutex mutex_;
    std::string bytes_;
};

}  // namespace quill
