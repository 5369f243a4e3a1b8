#include <chrono>
#include <thread>

#include "console/wait_port.h"

namespace quill {

void ConditionWait::wait(std::unique_lock<std::mutex>& lock, std::optional<double> seconds,
                         const std::function<bool()>& woken) {
    if (seconds) {
        changed_.wait_for(lock, std::chrono::duration<double>(*seconds), woken);
    } else {
        changed_.wait(lock, woken);
    }
}

void ConditionWait::pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace quill
