#include "frontend/web/page_host.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "frontend/common/real_clock.h"
#include "frontend/common/shown_picture.h"
#include "frontend/render/renderer.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/page_events.h"
#include "frontend/web/web_drive.h"
#include "frontend/web/yielding_wait.h"
#include "shell/menu_shell.h"

namespace quill::web {

namespace {

constexpr double kFramePeriod = 1.0 / 60;

class PageAudio final : public AudioSink {
  public:
    void play(const Tone& tone) override { page::playTone(tone.frequency, tone.seconds); }
    void silence() override { page::silence(); }
};

class PageHost {
  public:
    explicit PageHost(const PageSetup& setup);
    ProgramEnd::Kind run();

  private:
    void onWake(const YieldingWait::Wake& wake);
    void takeEvents();
    void handle(const PageKey& key);
    void handle(const PageFile& file);
    frontend::ShownPicture currentPicture();
    void draw(frontend::ShownPicture picture);
    void drawWhenDue();
    void moveTestOn(const YieldingWait::Wake& wake);

    PageSetup setup_;
    frontend::RealClock clock_;
    PageAudio audio_;
    YieldingWait wait_;
    Console console_;
    std::optional<frontend::ShownPicture> shown_;
    double lastLook_ = -kFramePeriod;
    bool testing_ = false;
    bool testKeysGiven_ = false;
    bool testRecorded_ = false;
    unsigned long testKeyWait_ = 0;  // the wait in which the last test key was pressed
};

PageHost::PageHost(const PageSetup& setup)
    : setup_(setup),
      wait_(clock_, page::sleep, [this](const YieldingWait::Wake& wake) { onWake(wake); }),
      console_(ConsolePorts{.time = &clock_,
                            .audio = &audio_,
                            .pacing = setup.pacing,
                            .printer = setup.printer,
                            .drives =
                                [&] {
                                    DriveMap drives;
                                    drives.map(kWorkingDrive, setup.drive);
                                    return drives;
                                }(),
                            .wait = &wait_}),
      testing_(page::testRequested()) {}

ProgramEnd::Kind PageHost::run() {
    page::takeKeys(namedKeyList());
    const ProgramEnd::Kind kind = runToEnd(console_, [](Console& c) { runQuillomatic(c); });
    draw(currentPicture());
    if (testing_ && !testRecorded_) page::recordTestPicture();
    page::ended(kind == ProgramEnd::Kind::FatalError);
    return kind;
}

void PageHost::onWake(const YieldingWait::Wake& wake) {
    takeEvents();
    if (testing_ && !testRecorded_) moveTestOn(wake);
    drawWhenDue();
}

void PageHost::takeEvents() {
    while (const auto text = page::takeEvent()) {
        if (const auto event = parsePageEvent(*text)) {
            std::visit([this](const auto& e) { handle(e); }, *event);
        }
    }
}

void PageHost::handle(const PageKey& key) {
    const PageKeyAction action = pageKeyAction(key);
    if (const auto* press = std::get_if<KeyPress>(&action)) {
        hostSide(console_).press(*press);
    } else if (const auto* typed = std::get_if<TypedText>(&action)) {
        for (const char c : typed->cp437) {
            hostSide(console_).press(KeyPress::character(static_cast<std::uint8_t>(c)));
        }
    } else if (const auto* command = std::get_if<frontend::FrontendCommand>(&action)) {
        if (*command == frontend::FrontendCommand::ToggleFullscreen) page::toggleFullscreen();
        if (*command == frontend::FrontendCommand::Screenshot) {
            draw(currentPicture());
            page::screenshot();
        }
    }
}

void PageHost::handle(const PageFile& file) {
    try {
        page::message(placeUpload(setup_.upload / file.name, setup_.drive));
    } catch (const std::exception& e) {
        page::message(file.name + " could not be put on drive C: " + e.what());
    }
}

frontend::ShownPicture PageHost::currentPicture() {
    frontend::ShownPicture picture{hostSide(console_).snapshot(), {}};
    const auto sinceStart = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(clock_.now()));
    picture.options = frontend::shownPhases(picture.snapshot, render::blinkPhaseAt(sinceStart));
    return picture;
}

void PageHost::draw(frontend::ShownPicture picture) {
    if (shown_ && frontend::samePicture(*shown_, picture)) return;
    page::showFrame(render::renderDisplay(picture.snapshot, picture.options));
    shown_ = std::move(picture);
}

void PageHost::drawWhenDue() {
    const double now = clock_.now();
    if (now - lastLook_ < kFramePeriod * 0.9) return;
    lastLook_ = now;
    draw(currentPicture());
}

// The page's test presses its keys one at a time, each once the program waits again after the
// one before (as the script driver does when the machine is idle). Once they are given and
// the program waits, the canvas is recorded at the first moment the blink phases show
// everything, as the headless machine's pictures do.
void PageHost::moveTestOn(const YieldingWait::Wake& wake) {
    if (!wake.inWait) return;
    if (!testKeysGiven_) {
        if (wake.wait <= testKeyWait_) return;
        testKeyWait_ = wake.wait;
        if (page::pressTestKey()) {
            takeEvents();
            return;
        }
        testKeysGiven_ = true;
    }
    frontend::ShownPicture picture = currentPicture();
    if (!picture.options.blinkVisible || !picture.options.cursorVisible) return;
    draw(std::move(picture));
    page::recordTestPicture();
    testRecorded_ = true;
}

}  // namespace

ProgramEnd::Kind runInPage(const PageSetup& setup) {
    return PageHost(setup).run();
}

}  // namespace quill::web
