// SDL's video and events for the life of the window. Audio is opened separately (SdlAudio),
// so a machine without sound still gets its window.
#pragma once

namespace quill::window {

class SdlSession {
  public:
    // Raises std::runtime_error when SDL cannot start (no display, for example).
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace quill::window
