// The function-key event table: a handler, an event state and a pending flag for F1..F10.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "console/model/text_display.h"

namespace quill {

enum class KeyEvents : std::uint8_t {
    Off,   // presses are ordinary keys
    On,    // presses mark the key pending; its handler runs at the next step boundary
    Held,  // presses mark the key pending; the handler waits until the key is on again
};

class FunctionKeyTable {
  public:
    using Handler = std::function<void()>;

    void bind(int key, Handler handler) { slot(key).handler = std::move(handler); }
    void setEvents(int key, KeyEvents state);  // key 0: all ten
    KeyEvents events(int key) const { return slots_[key - 1].state; }

    // A press from the keyboard: true when it is taken as an event (the key is marked
    // pending), false when the key is delivered as ordinary input.
    bool press(int key);

    // The lowest-numbered pending key whose events are on, now held and no longer pending.
    std::optional<int> takeRunnable();
    const Handler& handler(int key) const { return slots_[key - 1].handler; }
    // After a handler ends, however it ends and whatever it set its own key to: the key is on.
    void release(int key);
    // Every press marked and not yet run is forgotten.
    void dropPending();

  private:
    struct Slot {
        Handler handler;
        KeyEvents state = KeyEvents::Off;
        bool pending = false;
    };
    Slot& slot(int key) { return slots_.at(static_cast<std::size_t>(key - 1)); }

    std::array<Slot, kFunctionKeys> slots_{};
};

}  // namespace quill
