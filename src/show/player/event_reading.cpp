#include "show/player/event_reading.h"

#include "console/console.h"

namespace quill {

namespace {

constexpr int kColumns = cga::gridColumns(cga::ScreenMode::Colour320);
constexpr Single kWaitPromptRow{cga::kTextRows};

// Row, column text and the index of the "\" after the column: details "row,column\...".
struct TextPlace {
    Single row;
    std::string_view columnText;
    std::size_t bar = 0;
};

TextPlace textPlace(const EventText& event) {
    const std::size_t comma = event.find(',', event.bar + 3);
    const std::size_t bar = event.find('\\', comma);
    return {numericValue(event.between(event.bar + 3, comma)),
            event.between(EventText::behind(comma), bar), bar};
}

// "C" centres a text of that length; anything else is a column number.
Single column(std::string_view columnText, std::size_t length) {
    if (columnText == "C") return Single(kColumns - static_cast<long>(length)) * kHalf;
    return numericValue(columnText);
}

// The slot digit stands at bar + 5, after "A#".
Single slotNumber(const EventText& event) {
    return numericValue(event.between(event.bar + 5, event.bar + 6));
}

}  // namespace

std::optional<EventText> splitEvent(std::string_view text) {
    const std::size_t bar = text.find('\\');
    if (bar == std::string_view::npos) return std::nullopt;
    return EventText{text, bar};
}

Single startTime(const EventText& event) {
    return numericValue(event.between(0, event.bar));
}

ImageLoad imageLoad(const EventText& event) {
    const std::size_t bar = event.find('\\', event.bar + 3);
    if (bar == std::string_view::npos) return {event.details(), false, Single{}};
    return {event.between(event.bar + 3, bar), true, numericValue(event.last(1))};
}

// Details "A#", slot digit, "\", x, ",", y.
Move pictureMove(const EventText& event) {
    const std::size_t comma = event.find(',', event.bar + 7);
    return {slotNumber(event), numericValue(event.from(event.bar + 7)),
            numericValue(event.after(comma))};
}

// Details "A#", slot digit, "\", x1, ",", y1, "\", x2, ",", y2, "\", steps.
Animation animation(const EventText& event) {
    Animation a;
    a.slotNumber = slotNumber(event);
    const std::size_t comma1 = event.find(',', event.bar + 7);
    const std::size_t bar2 = event.find('\\', EventText::behind(comma1));
    const std::size_t comma2 = event.find(',', EventText::behind(bar2));
    const std::size_t bar3 = event.find('\\', EventText::behind(comma2));
    a.x1 = numericValue(event.from(event.bar + 7));
    a.y1 = numericValue(event.after(comma1));
    a.x2 = numericValue(event.after(bar2));
    a.y2 = numericValue(event.after(comma2));
    a.steps = numericValue(event.after(bar3));
    return a;
}

// Details row, ",", column, "\", text.
PlacedText placedText(const EventText& event) {
    const TextPlace place = textPlace(event);
    const std::string_view text = event.after(place.bar);
    return {place.row, column(place.columnText, text.size()), text, {}, place.columnText == "C"};
}

// Details row, ",", column, "\", question, "\", answer.
PlacedText question(const EventText& event) {
    const TextPlace place = textPlace(event);
    const std::size_t end = event.find('\\', EventText::behind(place.bar));
    const std::string_view asked = event.between(EventText::behind(place.bar), end);
    return {place.row, column(place.columnText, asked.size()), asked, event.after(end),
            place.columnText == "C"};
}

PlacedText waitPrompt(const EventText& event) {
    const std::string_view prompt = event.details();
    return {kWaitPromptRow, column("C", prompt.size()), prompt, {}, true};
}

std::string musicString(const EventText& event) {
    return "MB" + std::string(event.details());
}

std::string_view linkedShow(const EventText& event) {
    return event.details();
}

}  // namespace quill
