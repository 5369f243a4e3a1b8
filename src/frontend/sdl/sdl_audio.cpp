#include "frontend/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdio>

namespace quill::window {

namespace {

constexpr int kWantedSampleRate = 48000;
constexpr Uint16 kDeviceBufferSamples = 1024;  // about 21 ms at 48 kHz

void fillFromDevice(void* audio, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SdlAudio*>(audio)->fill(
        std::span<float>(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "quillomatic: no sound (%s): running silent\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!audio->start()) {
        std::fprintf(stderr, "quillomatic: no sound device (%s): running silent\n", SDL_GetError());
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return audio;
}

// Opens the device paused, makes the synthesiser for the rate it gives, then lets it run.
bool SdlAudio::start() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kDeviceBufferSamples;
    wanted.callback = fillFromDevice;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    synth_.emplace(got.freq, kSpeakerVolume);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::play(const Tone& tone) {
    std::lock_guard lock(mutex_);
    synth_->queue(tone);
}

void SdlAudio::silence() {
    std::lock_guard lock(mutex_);
    synth_->clear();
}

void SdlAudio::fill(std::span<float> samples) {
    std::lock_guard lock(mutex_);
    synth_->render(samples);
}

}  // namespace quill::window
