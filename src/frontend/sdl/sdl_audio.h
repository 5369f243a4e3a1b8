// The speaker on the host's sound device: the console's tones as band-limited square waves,
// with about 21 ms of device buffering (far below the 50 ms at which a beep would lag a key).
// Tones are played in the order given, each as soon as the one before has ended.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "console/console_host.h"
#include "frontend/sdl/square_wave.h"

namespace quill::window {

class SdlAudio final : public AudioSink {
  public:
    // Opens the default sound device (SDL_AUDIODRIVER chooses the driver). Gives nothing, after
    // a note on standard error, when there is none: the program then runs silent.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Any thread: queues a tone, or drops every tone not yet sounded.
    void play(const Tone& tone) override;
    void silence() override;

    // The device's thread: the next samples.
    void fill(std::span<float> samples);

  private:
    SdlAudio() = default;
    bool start();

    std::mutex mutex_;
    std::optional<SquareWaveSynth> synth_;  // made once the device's sample rate is known
    std::uint32_t device_ = 0;
};

}  // namespace quill::window
