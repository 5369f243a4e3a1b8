#include "show/files/show_file.h"

#include <algorithm>

namespace quill {

namespace {

// The event count a count record stands for, within the table's 0 to 200.
std::int16_t eventCount(std::string_view countText) {
    const long n =
        roundHalfAway(std::clamp(numericValue(countText).toDouble(), -1.0, MAX_SHOW_EVENTS + 1.0));
    return static_cast<std::int16_t>(std::clamp(n, 0L, static_cast<long>(MAX_SHOW_EVENTS)));
}

// A record holds at most 255 characters and no double quote, so that it reads back as one.
std::string recordText(std::string_view text) {
    std::string record(text.substr(0, kMaxRecordLength));
    std::replace(record.begin(), record.end(), '"', '\'');
    return record;
}

// From the count record on, the table's events come from the file: they are its stored
// events however the reading ends (complete, or cut short by an error).
struct StoredOnExit {
    explicit StoredOnExit(ShowEventTable& t) : table(t) {}
    ShowEventTable& table;
    StoredOnExit(const StoredOnExit&) = delete;
    StoredOnExit& operator=(const StoredOnExit&) = delete;
    ~StoredOnExit() { table.storedEvents = CurrentEvents(table); }
};

// Whether the extension of a name (its blanks at the end not counted) holds at most 3
// characters. A DOS name counts only the first 3, so "BOAT.PICb9" would name BOAT.PIC.
bool extensionFits(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return true;
    std::string_view extension = name.substr(dot + 1);
    while (!extension.empty() && extension.back() == ' ') extension.remove_suffix(1);
    return extension.size() <= kMaxExtensionLength;
}

}  // namespace

std::string ShowFileName(std::string_view typed) {
    std::string name(typed);
    if (name.find('.') == std::string::npos) name += kShowExtension;
    return name;
}

void ReadShowFile(Console& console, ShowEventTable& table, std::string_view name) {
    const Keyboard::KeyEventsHold hold(console.keyboard());
    Files& files = console.files();
    files.openFile(FileMode::Input, kShowFileNumber, name);
    const std::string countText = files.readItem(kShowFileNumber);
    const StoredOnExit stored{table};
    const std::int16_t count = eventCount(countText);
    // The count and the count text grow with each event read, so a file that ends early
    // leaves a show of the events it held, listed and played, none of the previous show's
    // behind them. A file read to its count's end keeps its own count text.
    table.eventNumber = 0;
    SetCountText(table);
    for (std::int16_t i = 1; i <= count; ++i) {
        table.slots[static_cast<std::size_t>(i)] = files.readItem(kShowFileNumber);
        table.eventNumber = i;
        SetCountText(table);
    }
    table.slots[0] = countText;
    files.closeFiles();
}

std::vector<std::string> ShowFileRecords(std::span<const ShowEvent> events) {
    std::vector<std::string> records;
    records.reserve(events.size() + 1);
    records.push_back(numberText(Single(static_cast<long>(events.size()))));
    for (const ShowEvent& event : events) records.push_back(recordText(event));
    return records;
}

void WriteShowFile(Console& console, ShowEventTable& table, std::string_view name) {
    if (!extensionFits(name)) {
        console.control().raiseError(ErrorCode::BadFileName);
        return;
    }
    const Keyboard::KeyEventsHold hold(console.keyboard());
    Files& files = console.files();
    std::vector<ShowEvent> events = CurrentEvents(table);
    files.openFile(FileMode::Output, kShowFileNumber, name);
    for (const std::string& record : ShowFileRecords(events))
        files.writeQuoted(kShowFileNumber, {std::string_view(record)});
    files.closeFiles();
    table.storedEvents = std::move(events);
}

}  // namespace quill
