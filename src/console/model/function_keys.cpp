#include "console/model/function_keys.h"

#include "console/console_failure.h"

namespace quill {

void FunctionKeyTable::setEvents(int key, KeyEvents state) {
    if (key < 0 || key > kFunctionKeys) fail(ErrorCode::IllegalFunctionCall);
    if (key == 0) {
        for (auto& s : slots_) s.state = state;
        return;
    }
    slot(key).state = state;
}

bool FunctionKeyTable::press(int key) {
    Slot& s = slot(key);
    if (s.state == KeyEvents::Off) return false;
    s.pending = true;
    return true;
}

std::optional<int> FunctionKeyTable::takeRunnable() {
    for (int k = 1; k <= kFunctionKeys; ++k) {
        Slot& s = slot(k);
        if (s.pending && s.state == KeyEvents::On) {
            s.pending = false;
            s.state = KeyEvents::Held;
            return k;
        }
    }
    return std::nullopt;
}

void FunctionKeyTable::release(int key) {
    slot(key).state = KeyEvents::On;
}

void FunctionKeyTable::dropPending() {
    for (auto& s : slots_) s.pending = false;
}

}  // namespace quill
