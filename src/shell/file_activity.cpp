#include "shell/file_activity.h"

#include <utility>

#include "shell/shell_state.h"

namespace quill {

FileActivity::Scope::Scope(FileActivity& activity, Entry entry)
    : activity_(activity), previous_(std::exchange(activity.running_, entry)) {}

FileActivity::Scope::~Scope() {
    activity_.running_ = previous_;
}

void FileActivity::retry() {
    pending_ = running_;
    throw Jump{ReentryPoint::RetryActivity};
}

void FileActivity::runPending(Shell& shell) {
    if (const Entry entry = std::exchange(pending_, nullptr)) entry(shell);
    menuKeyLoop(shell);
}

}  // namespace quill
