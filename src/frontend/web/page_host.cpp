#include "frontend/web/page_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include "frontend/common/look_schedule.h"
#include "frontend/common/pacing_settings.h"
#include "frontend/common/picture_changes.h"
#include "frontend/common/real_clock.h"
#include "frontend/common/shown_frame.h"
#include "frontend/render/renderer.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/page_events.h"
#include "frontend/web/page_pixels.h"
#include "frontend/web/shared_show.h"
#include "frontend/web/web_drive.h"
#include "frontend/web/yielding_wait.h"

namespace quill::web {

namespace {

using Clock = frontend::LookSchedule::Clock;

constexpr double kFramePeriod = 1.0 / 60;

// A reading of the page's clock as a moment of the look schedule (which starts at 0).
Clock::time_point momentOf(double seconds) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

double readingOf(Clock::time_point moment) {
    return std::chrono::duration<double>(moment.time_since_epoch()).count();
}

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

// The page looks at the picture as the window does (frontend::LookSchedule): every display
// frame while it changes, when the console tells of a change once it stands, and at the blink
// flips that show; between them it sleeps until its next look, the wait's end or a page event.
// A look renders and converts only the lines that changed, and the page puts those on its
// canvas at the next display frame.
class PageHost {
  public:
    explicit PageHost(const PageSetup& setup);
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;
    ProgramEnd::Kind run();

  private:
    std::optional<double> nextWake();
    void onWake(const YieldingWait::Wake& wake);
    void takeEvents();
    void handle(const PageKey& key);
    void handle(const PageFile& file);
    void handle(const PageShare& share);
    void handle(const PageSpeed& speed);
    void takeTold();
    void look();
    void lookNow();
    void lookWhenDue();
    void storeDrive();
    void moveTestOn(const YieldingWait::Wake& wake);

    PageSetup setup_;
    frontend::RealClock clock_;
    PageAudio audio_;
    YieldingWait wait_;
    Console console_;
    frontend::LookSchedule looks_{
        Clock::time_point{},
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFramePeriod))};
    // The console tells on this thread, the program's, just before the program sleeps or waits:
    // nothing needs waking.
    frontend::PictureChanges changes_{console_, [] {}};
    frontend::ShownFrame shown_;
    PagePixels pixels_;
    TestRequest test_;
    unsigned long lastKeyWait_ = 0;  // the wait in which the program was given its last key
};

PageHost::PageHost(const PageSetup& setup)
    : setup_(setup),
      wait_(
          clock_, page::sleep, [this](const YieldingWait::Wake& wake) { onWake(wake); },
          [this] { return nextWake(); }),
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
    lookNow();
    if (page::testRequest() != 0) page::recordTestPicture();
    page::ended(kind == ProgramEnd::Kind::FatalError);
    return kind;
}

// The next look; while the page's test has a request, a display frame on at the latest, so
// that it moves on as the program waits.
std::optional<double> PageHost::nextWake() {
    takeTold();
    const std::optional<Clock::time_point> next = looks_.next();
    std::optional<double> at = next ? std::optional(readingOf(*next)) : std::nullopt;
    if (page::testRequest() != 0) at = std::min(at.value_or(HUGE_VAL), clock_.now() + kFramePeriod);
    return at;
}

// Drive C:'s changes are stored before anything is drawn: a picture that shows a file saved
// shows a file that a reload keeps.
void PageHost::onWake(const YieldingWait::Wake& wake) {
    takeEvents();
    moveTestOn(wake);
    storeDrive();
    lookWhenDue();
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
            lookNow();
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

void PageHost::takeTold() {
    if (changes_.take()) looks_.pictureChanged();
}

// A look: the console's snapshot, unless the page watches and has not been told of a change
// (then the picture shown, in the blink phases of now). After it the page looks again a frame
// on, or watches.
void PageHost::look() {
    const double now = clock_.now();
    const auto sinceStart =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(now));
    const frontend::ShownFrame::Update update =
        shown_.look(hostSide(console_), render::blinkPhaseAt(sinceStart), looks_.wantsPicture());
    if (update.drawn) page::showRows(pixels_, pixels_.convert(shown_.frame(), update.rows));
    looks_.looked(momentOf(now), shown_.picture().snapshot, update.pictureChanged);
    looks_.watchWhenStill(hostSide(console_), shown_.picture().snapshot);
}

// A look at the console's picture as it is now, told of a change or not.
void PageHost::lookNow() {
    takeTold();
    looks_.pictureChanged();
    look();
}

void PageHost::lookWhenDue() {
    takeTold();
    const std::optional<Clock::time_point> next = looks_.next();
    if (next && clock_.now() >= readingOf(*next)) look();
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
    lookNow();
    const render::RenderOptions& phases = shown_.picture().options;
    if (!phases.blinkVisible || !phases.cursorVisible) return;
    storeDrive();
    page::recordTestPicture();
}

}  // namespace

ProgramEnd::Kind runInPage(const PageSetup& setup) {
    return PageHost(setup).run();
}

}  // namespace quill::web
