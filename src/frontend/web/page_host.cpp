#include "frontend/web/page_host.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "frontend/common/pacing_settings.h"
#include "frontend/common/real_clock.h"
#include "frontend/common/shown_picture.h"
#include "frontend/render/renderer.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/page_events.h"
#include "frontend/web/shared_show.h"
#include "frontend/web/web_drive.h"
#include "frontend/web/yielding_wait.h"

namespace quill::web {

namespace {

constexpr double kFramePeriod = 1.0 / 60;

class PageAudio final : public AudioSink {
  public:
    void play(const Tone& tone) override { page::playTone(tone.frequency, tone.seconds); }
    void silence() override { page::silence(); }
};

// The page's test hook: a request presses its keys one at a time, each once the program waits
// again after the key before (as the script driver does when the machine is idle), and then
// records the canvas in a wait begun after the last key the program was given (by the request
// or by the page, as a tap on a key), at the first moment the blink phases show everything, as
// the headless machine's pictures do.
struct TestRequest {
    int number = 0;
    bool keysGiven = false;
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
    void handle(const PageShare& share);
    void handle(const PageSpeed& speed);
    frontend::ShownPicture currentPicture();
    void draw(frontend::ShownPicture picture);
    void drawWhenDue();
    void storeDrive();
    void moveTestOn(const YieldingWait::Wake& wake);

    PageSetup setup_;
    frontend::RealClock clock_;
    PageAudio audio_;
    YieldingWait wait_;
    Console console_;
    std::optional<frontend::ShownPicture> shown_;
    double lastLook_ = -kFramePeriod;
    TestRequest test_;
    unsigned long lastKeyWait_ = 0;  // the wait in which the program was given its last key
};

PageHost::PageHost(const PageSetup& setup)
    : setup_(setup),
      wait_(clock_, page::sleep, [this](const YieldingWait::Wake& wake) { onWake(wake); }),
      console_(ConsolePorts{.time = &clock_,
                            .audio = &audio_,
                            .pacing = frontend::pacingForSpeed(setup.speed),
                            .printer = setup.printer,
                            .drives =
                                [&] {
                                    DriveMap drives;
                                    drives.map(kWorkingDrive, setup.drive);
                                    return drives;
                                }(),
                            .wait = &wait_}) {}

ProgramEnd::Kind PageHost::run() {
    page::takeKeys(namedKeyList());
    const ProgramEnd::Kind kind =
        runToEnd(console_, [this](Console& c) { runQuillomatic(c, setup_.start); });
    storeDrive();
    draw(currentPicture());
    if (page::testRequest() != 0) page::recordTestPicture();
    page::ended(kind == ProgramEnd::Kind::FatalError);
    return kind;
}

// Drive C:'s changes are stored before anything is drawn: a picture that shows a file saved
// shows a file that a reload keeps.
void PageHost::onWake(const YieldingWait::Wake& wake) {
    takeEvents();
    moveTestOn(wake);
    storeDrive();
    drawWhenDue();
}

void PageHost::storeDrive() {
    if (page::driveUnstored()) page::storeDrive();
}

void PageHost::takeEvents() {
    while (const auto text = page::takeEvent()) {
        if (const auto event = parsePageEvent(*text)) {
            std::visit([this](const auto& e) { handle(e); }, *event);
        }
    }
}

void PageHost::handle(const PageKey& key) {
    lastKeyWait_ = wait_.waits();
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
        page::fileReport(placeUpload(setup_.upload / file.name, setup_.userDrive));
    } catch (const std::exception& e) {
        page::fileReport(file.name + " could not be put on drive C: " + e.what());
    }
}

void PageHost::handle(const PageShare& share) {
    try {
        const ShowFiles found = sharedShowFiles(setup_.drive, share.show);
        if (found.files.empty()) {
            page::shareRefused(share.show + " cannot be read: " + found.unreadable);
        } else {
            page::shareFiles(found.files);
        }
    } catch (const std::exception& e) {
        page::shareRefused(share.show + " cannot be read: " + e.what());
    }
}

void PageHost::handle(const PageSpeed& speed) {
    hostSide(console_).setPacing(frontend::pacingForSpeed(speed.speed));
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

void PageHost::moveTestOn(const YieldingWait::Wake& wake) {
    const int request = page::testRequest();
    if (request == 0) return;
    if (request != test_.number) test_ = {.number = request, .keysGiven = false};
    if (!wake.inWait || wake.wait <= lastKeyWait_) return;
    if (!test_.keysGiven) {
        if (page::pressTestKey()) {
            takeEvents();
            return;
        }
        test_.keysGiven = true;
    }
    if (page::testWantsKeyWait() && !wake.untimed) return;
    frontend::ShownPicture picture = currentPicture();
    if (!picture.options.blinkVisible || !picture.options.cursorVisible) return;
    draw(std::move(picture));
    storeDrive();
    page::recordTestPicture();
}

}  // namespace

ProgramEnd::Kind runInPage(const PageSetup& setup) {
    return PageHost(setup).run();
}

}  // namespace quill::web
