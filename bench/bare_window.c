/* The floor of the window's idle figures: a bare SDL window of 1280 x 960 with an open sound
   device playing silence (48 kHz mono, 1024 samples, as the window's), blocked in SDL_WaitEvent
   ("idle"), presenting a small change every display frame ("frames": a 4 x 5 pixel spot that
   moves along a row, through the window surface, 60 times a second), or a text cell's change
   7.5 times a second, as a blinking cursor ("blink": 16 x 38 pixels every 8 frames). */
#include <SDL.h>

static void silence(void* user, Uint8* samples, int bytes) {
    (void)user;
    SDL_memset(samples, 0, (size_t)bytes);
}

int main(int argc, char** argv) {
    const int frames = argc > 1 && SDL_strcmp(argv[1], "frames") == 0;
    const int blink = argc > 1 && SDL_strcmp(argv[1], "blink") == 0;
    /* The window's own pixels, not a GPU texture behind them (as the program's window). */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    SDL_AudioSpec want = {
        .freq = 48000, .format = AUDIO_F32SYS, .channels = 1, .samples = 1024, .callback = silence};
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(NULL, 0, &want, NULL, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 1280, 960, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : NULL;
    if (!surface) return 1;
    SDL_FillRect(surface, NULL, 0);
    SDL_UpdateWindowSurface(window);
    const Uint64 period = SDL_GetPerformanceFrequency() / 60 * (blink ? 8 : 1);
    Uint64 next = SDL_GetPerformanceCounter();
    for (int spot = 0;;) {
        SDL_Event event;
        int got;
        if (frames || blink) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const Uint64 rate = SDL_GetPerformanceFrequency();
            const int left = now < next ? (int)(((next - now) * 1000 + rate - 1) / rate) : 0;
            got = SDL_WaitEventTimeout(&event, left);
        } else {
            got = SDL_WaitEvent(&event);
        }
        if (got && event.type == SDL_QUIT) break;
        if ((frames || blink) && SDL_GetPerformanceCounter() >= next) {
            SDL_Rect r =
                blink ? (SDL_Rect){640, 480, 16, 38} : (SDL_Rect){(spot % 320) * 4, 480, 4, 5};
            ++spot;
            SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, 255, 255, (Uint8)spot));
            SDL_UpdateWindowSurfaceRects(window, &r, 1);
            next += period;
        }
    }
    SDL_Quit();
    return 0;
}
