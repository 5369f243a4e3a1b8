#include "frontend/headless/headless_machine.h"

#include <algorithm>
#include <cstdint>

#include "console/console_host.h"
#include "frontend/common/screen_text.h"
#include "frontend/render/cp437.h"
#include "frontend/render/renderer.h"
#include "shell/menu_shell.h"

namespace quill {

HeadlessMachine::HeadlessMachine() : HeadlessMachine(HeadlessSetup{}) {}

HeadlessMachine::HeadlessMachine(HeadlessSetup setup)
    : HeadlessMachine([](Console& c) { runQuillomatic(c); }, std::move(setup)) {}

HeadlessMachine::HeadlessMachine(Program program)
    : HeadlessMachine(std::move(program), HeadlessSetup{}) {}

HeadlessMachine::HeadlessMachine(Program program, HeadlessSetup setup)
    : pacedWait_(clock_, std::move(setup.pacedPause)),
      drives_(setup.drives),
      console_(ConsolePorts{.time = &clock_,
                            .audio = &tones_,
                            .pacing = setup.pacing,
                            .printer = setup.printer ? setup.printer : &printer_,
                            .drives = std::move(setup.drives),
                            .starter = &starter_,
                            .wait = setup.pacing.secondsPerUnit > 0 ? &pacedWait_ : nullptr,
                            .rescueUnsavedWork = setup.rescueUnsavedWork}) {
    thread_ = std::make_unique<ProgramThread>(console_, std::move(program));
    settle();
}

HeadlessMachine::~HeadlessMachine() {
    thread_.reset();
}

void HeadlessMachine::switchOff() {
    hostSide(console_).powerOff();
    thread_->join();
}

void HeadlessMachine::press(KeyPress key, int count) {
    for (int i = 0; i < count; ++i) {
        hostSide(console_).press(key);
        settle();
    }
}

void HeadlessMachine::typeAhead(std::initializer_list<KeyPress> keys) {
    hostSide(console_).press(keys);
    settle();
}

bool HeadlessMachine::pressNamed(std::string_view name, int count) {
    const auto key = keyByName(name);
    if (!key) return false;
    press(*key, count);
    return true;
}

void HeadlessMachine::type(std::string_view utf8) {
    for (char c : render::utf8ToCp437(utf8))
        press(KeyPress::character(static_cast<std::uint8_t>(c)));
}

// The clock goes straight to each moment the idle program waits for on the way (a timed
// wait's end, a polling loop's next turn), where the program runs until idle again, and
// then to the end. Nothing can happen in between: the program waits for nothing else.
void HeadlessMachine::wait(double seconds) {
    const std::int64_t end = clock_.ticks() + VirtualClock::ticksOf(seconds);
    while (clock_.ticks() < end && !ended()) {
        std::int64_t next = end;
        if (const auto reading = awaitedReading()) {
            next = std::clamp(VirtualClock::ticksAtOrAfter(*reading), clock_.ticks() + 1, end);
        }
        clock_.advanceTicks(next - clock_.ticks());
        hostSide(console_).timeAdvanced();
        settle();
    }
}

std::vector<std::string> HeadlessMachine::screenLines() const {
    return frontend::screenLines(snapshot());
}

std::string HeadlessMachine::screenText() const {
    return frontend::screenText(snapshot());
}

}  // namespace quill

namespace quill {

std::vector<std::uint8_t> HeadlessMachine::png() const {
    const render::Frame frame = render::renderDisplay(snapshot());
    return render::encodePng(frame, render::displayAspect(frame));
}

}  // namespace quill
