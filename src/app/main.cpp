// quillomatic: QUILLOMATIC in its window, with sound. The working directory is drive C:.
// QUIL_SPEED sets the machine's speed (a factor, 0 unpaced); docs/window.md says more.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "console/program_thread.h"
#include "frontend/sdl/pacing_settings.h"
#include "frontend/sdl/real_clock.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_session.h"
#include "frontend/sdl/window_frontend.h"
#include "shell/menu_shell.h"

namespace {

double speedFromEnvironment() {
    using quill::window::kDefaultSpeed;
    const char* text = std::getenv("QUIL_SPEED");
    if (text == nullptr) return kDefaultSpeed;
    if (const auto speed = quill::window::parseSpeed(text)) return *speed;
    std::fprintf(stderr, "quillomatic: QUIL_SPEED=%s is not a number of 0 or more; using %g\n",
                 text, kDefaultSpeed);
    return kDefaultSpeed;
}

int exitStatus(quill::ProgramEnd::Kind end) {
    return end == quill::ProgramEnd::Kind::FatalError ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

int main() {
    using namespace quill;
    const Pacing pacing = window::pacingForSpeed(speedFromEnvironment());
    try {
        window::SdlSession sdl;
        const auto audio = window::SdlAudio::open();
        window::WindowView view(window::kWindowTitle);
        window::RealClock clock;
        Console console(ConsolePorts{.time = &clock, .audio = audio.get(), .pacing = pacing});
        ProgramEnd::Kind end = ProgramEnd::Kind::Normal;
        {
            ProgramThread program(console, [](Console& c) { runQuillomatic(c); });
            end = window::runWindowFrontend(console, view);
        }  // the program has ended here, and its files are closed
        return exitStatus(end);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillomatic: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
