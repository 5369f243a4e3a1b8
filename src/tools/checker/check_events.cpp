// One event as the player would meet it: its letter, its start time, the files it loads and
// the values its action computes, read by the player's own rules (event_reading.h).
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "console/model/image_format.h"
#include "console/text/music_macro.h"
#include "show/files/image_file.h"
#include "show/player/show_player.h"
#include "tools/checker/checker_parts.h"

namespace quill::show_checker {

namespace {

constexpr int kRows = cga::kTextRows;
constexpr int kColumns = cga::gridColumns(cga::ScreenMode::Colour320);

// As a stream writes a double by default: six significant digits, %g (a text stream would
// bring the whole of the locale machinery into the web page).
std::string shown(Single value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value.toDouble());
    return text.data();
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

constexpr std::string_view kRunFileError = "ERROR IN RUN FILE";

std::string stops(std::string_view message) {
    return "the player stops with " + inQuotes(message);
}

struct EventCheck {
    Console& console;
    const std::string& show;
    int number;
    std::vector<Finding>& findings;
    EventLeads& leads;

    // A problem the player meets without stopping.
    void report(const std::string& problem) const {
        findings.push_back({show, number, problem, {}});
    }
    // One it stops the run on, with this message; `problem` says why.
    void reportStop(const std::string& problem, std::string_view message) const {
        findings.push_back({show, number, problem, std::string(message)});
    }
    void reportStop(const std::string& problem, ErrorCode code) const {
        reportStop(problem + ": " + stops(errorText(code)), errorText(code));
    }
    void reportFileStop(const std::string& what, ErrorCode code) const {
        reportStop(what + ": " + errorText(code), errorText(code));
    }
    void loaded(std::string_view file) const {
        auto& images = leads.images;
        if (std::find(images.begin(), images.end(), file) == images.end())
            images.emplace_back(file);
    }
};

void checkScreenImage(const EventCheck& check, std::string_view file) {
    if (const auto error = attempt([&] { check.console.images().loadScreenImage(file); })) {
        check.reportFileStop("screen image " + std::string(file), *error);
        return;
    }
    check.loaded(file);
}

void checkPicture(const EventCheck& check, std::string_view file, int slot) {
    // A store that takes any image file's data whole, so the picture's own size shows.
    std::vector<std::uint8_t> store(kLargestImageData);
    if (const auto error = attempt([&] { check.console.images().loadPicture(file, store); })) {
        check.reportFileStop("picture " + std::string(file), *error);
        return;
    }
    check.loaded(file);
    const PictureExtent extent = pictureExtent(store, cga::ScreenMode::Colour320);
    const std::size_t capacity = kPictureSlotWords[static_cast<std::size_t>(slot - 1)] * 2;
    if (extent.storeBytes() <= capacity) return;
    check.report("picture " + std::string(file) + " (" + std::to_string(extent.pixels) + " x " +
                 std::to_string(extent.rows) + " pixels, " + std::to_string(extent.storeBytes()) +
                 " bytes) is larger than slot " + std::to_string(slot) + " (" +
                 std::to_string(capacity) + " bytes): its drawings are refused");
}

void checkImageLoad(const EventCheck& check, const EventText& event) {
    const ImageLoad load = imageLoad(event);
    if (!load.picture) {
        checkScreenImage(check, load.file);
        return;
    }
    for (int slot = 1; slot <= kPictureSlotCount; ++slot)
        if (load.slotNumber == Single(slot)) checkPicture(check, load.file, slot);
}

// The numbers' range, for the problems of numbers beyond it.
std::string beyondTheRange(std::string_view what) {
    return std::string(what) + " beyond the range of the numbers (up to" +
           numberText(Single::largest()) + ")";
}

void checkMove(const EventCheck& check, const EventText& event) {
    if (const auto error = numbersError(pictureMove(event)))
        check.reportStop(beyondTheRange("a place whose clipping goes"), *error);
}

void checkAnimation(const EventCheck& check, const EventText& event) {
    const Animation a = animation(event);
    const auto error = numbersError(a);
    if (!error) return;
    if (*error == ErrorCode::DivisionByZero) {
        check.reportStop("a step count of 0", *error);
    } else if (roundHalfAway(a.steps) > kMostAnimationSteps) {
        check.reportStop("a step count of " + shown(a.steps) + " (more than " +
                             std::to_string(kMostAnimationSteps) + ")",
                         *error);
    } else {
        check.reportStop(beyondTheRange("its increments, places or clipping go"), *error);
    }
}

void checkPlace(const EventCheck& check, const PlacedText& placed, std::string_view what) {
    const int row = screenNumber(placed.row);
    const int column = screenNumber(placed.column);
    if (placed.centred && placed.text.size() >= static_cast<std::size_t>(kColumns)) {
        check.reportStop("a centred " + std::string(what) + " of " +
                             std::to_string(placed.text.size()) + " characters (" +
                             std::to_string(kColumns) + " or more) has no column on the screen",
                         ErrorCode::IllegalFunctionCall);
    } else if (row < 1 || row > kRows || column < 1 || column > kColumns) {
        check.reportStop(std::string(what) + " at row " + std::to_string(row) + ", column " +
                             std::to_string(column) + " lies off the 40 x 25 screen",
                         ErrorCode::IllegalFunctionCall);
    }
}

void checkMusic(const EventCheck& check, const EventText& event) {
    if (!parseTune(musicString(event), MusicState{}))
        check.reportStop(
            "the music string " + inQuotes(event.details()) + " is refused by the music player",
            ErrorCode::IllegalFunctionCall);
}

// The background (the event's last two characters) and the palette (its last one), as the
// screen itself takes them or refuses them.
void checkColours(const EventCheck& check, std::string_view what, std::optional<int> background,
                  std::optional<int> palette) {
    if (const auto error =
            attempt([&] { check.console.screen().setGraphicsColours(background, palette); }))
        check.reportStop("a " + std::string(what) + " value of " +
                             std::to_string(background ? *background : palette.value_or(0)),
                         *error);
}

void checkBackground(const EventCheck& check, const EventText& event) {
    checkColours(check, "background", screenNumber(numericValue(event.last(2))), std::nullopt);
}

void checkPalette(const EventCheck& check, const EventText& event) {
    checkColours(check, "palette", std::nullopt, screenNumber(numericValue(event.last(1))));
}

void checkText(const EventCheck& check, const EventText& event) {
    checkPlace(check, placedText(event), "text");
}

void checkQuestion(const EventCheck& check, const EventText& event) {
    checkPlace(check, question(event), "question");
}

void checkWaitPrompt(const EventCheck& check, const EventText& event) {
    checkPlace(check, waitPrompt(event), "wait prompt");
}

void followLink(const EventCheck& check, const EventText& event) {
    check.leads.links.push_back({std::string(linkedShow(event)), check.show, check.number});
}

struct LetterRule {
    EventLetter letter;
    void (*rule)(const EventCheck& check, const EventText& event);
};

// What is looked at in each letter's events besides the letter and the start time; nullptr
// where nothing more is.
constexpr std::array<LetterRule, kEventLetterCount> kRules{{
    {EventLetter::Link, followLink},
    {EventLetter::Overlay, checkImageLoad},
    {EventLetter::Background, checkBackground},
    {EventLetter::Horizon, nullptr},
    {EventLetter::Palette, checkPalette},
    {EventLetter::Music, checkMusic},
    {EventLetter::Move, checkMove},
    {EventLetter::Animate, checkAnimation},
    {EventLetter::Text, checkText},
    {EventLetter::Question, checkQuestion},
    {EventLetter::Wait, checkWaitPrompt},
    {EventLetter::Reset, nullptr},
    {EventLetter::FreshScreen, nullptr},
}};
static_assert(
    oneRowPerLetter(kRules),
    "each event letter needs a row (in EventLetter's order) saying what the checker looks at");

}  // namespace

void checkEvent(Console& console, const std::string& show, int number, std::string_view text,
                std::vector<Finding>& findings, EventLeads& leads) {
    const EventCheck check{console, show, number, findings, leads};
    const std::optional<EventText> event = splitEvent(text);
    if (!event) {
        check.reportStop("no \"\\\" in " + inQuotes(text) + ": " + stops(kRunFileError),
                         kRunFileError);
        return;
    }
    const Single start = startTime(*event);
    if (start >= kNeverReachedStartTime)
        check.report("the start time " + shown(start) +
                     " is never reached (the show clock runs "
                     "from 0 to 3599): the show waits here until Esc");
    const std::optional<EventLetter> letter = eventLetter(event->letter());
    if (!letter) {
        const std::string what = event->letter()
                                     ? "unknown letter " + inQuotes(std::string(1, event->letter()))
                                     : std::string("no command letter");
        check.reportStop(what + ": " + stops(kRunFileError), kRunFileError);
        return;
    }
    if (const auto rule = kRules[letterIndex(*letter)].rule) rule(check, *event);
}

}  // namespace quill::show_checker
