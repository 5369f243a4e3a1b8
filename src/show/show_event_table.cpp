// Operations on the show event table.
#include "show/show_event_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/console.h"

namespace quill {

namespace {

constexpr int kLastSlot = MAX_SHOW_EVENTS;
constexpr std::size_t kTimeKeyLength = 4;

// n as the operations that run up to slot n - 1 may use it: slot 201 does not exist.
int boundedEnd(const ShowEventTable& table) {
    return std::min<int>(table.eventNumber, kLastSlot + 1);
}

}  // namespace

void ClearShowEventTable(ShowEventTable& table) {
    for (ShowEvent& slot : table.slots) slot.clear();
    table.eventNumber = 0;
    table.CurrentShowName.clear();
    table.storedEvents.clear();
}

// Slot 0 holds the count text, so the copy starts at slot 1; a zero or negative eventNumber gives
// an empty list.
std::vector<ShowEvent> CurrentEvents(const ShowEventTable& table) {
    const auto count = std::clamp<int>(table.eventNumber, 0, MAX_SHOW_EVENTS);
    return {table.slots.begin() + 1, table.slots.begin() + 1 + count};
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        const auto code = static_cast<unsigned char>(c);
        if (code > 96) c = static_cast<char>(code - 32);
    }
    return result;
}

// Successive calls build up one event in the slot eventNumber points at. Outside 1..200 nothing is
// stored, yet the upper-case text is still returned.
std::string AppendUpperCase(ShowEventTable& table, std::string_view text) {
    std::string upper = UpperCase(text);
    if (table.eventNumber >= 1 && table.eventNumber <= kLastSlot) {
        table.slots[table.eventNumber] += upper;
    }
    return upper;
}

Single EventTimeKey(std::string_view slotText) {
    return numericValue(slotText.substr(0, kTimeKeyLength));
}

// With eventNumber 5 and k 2, slots 3 to 5 move down to 2 to 4, slot 5 is emptied and eventNumber
// becomes 4. A k at or past eventNumber changes nothing.
void DeleteShowEvent(ShowEventTable& table, long k) {
    if (k < 1 || k > kLastSlot) return;
    const int n = table.eventNumber;
    if (k >= n) return;
    const int last = std::min(n, kLastSlot);
    for (int i = static_cast<int>(k); i < last; ++i) table.slots[i] = std::move(table.slots[i + 1]);
    table.slots[last].clear();
    table.eventNumber = static_cast<std::int16_t>(n - 1);
}

void CompactShowEvents(ShowEventTable& table) {
    const int n = boundedEnd(table);
    if (n <= 1) return;
    int kept = 0;
    for (int i = 1; i < n; ++i) {
        if (table.slots[i].empty()) continue;
        ++kept;
        if (kept != i) table.slots[kept] = std::move(table.slots[i]);
    }
    // Moved-from strings have no guaranteed content, so the tail is cleared. With eventNumber 5,
    // slots "A", "", "C", "" become "A", "C" and two empty ones, and eventNumber becomes 3.
    for (int i = kept + 1; i < n; ++i) table.slots[i].clear();
    table.eventNumber = static_cast<std::int16_t>(kept + 1);
}

void SortShowEvents(ShowEventTable& table) {
    const int n = boundedEnd(table);
    if (n <= 2) return;
    std::vector<std::pair<Single, ShowEvent>> events;
    events.reserve(n - 1);
    for (int i = 1; i < n; ++i) {
        // The move here is only a cast: the key is read before the pair's constructor takes the
        // text.
        events.emplace_back(EventTimeKey(table.slots[i]), std::move(table.slots[i]));
    }
    // Stable, so events with equal time keys keep their order.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 1; i < n; ++i) table.slots[i] = std::move(events[i - 1].second);
}

// The player's loop ends by this text, not by eventNumber.
void SetCountText(ShowEventTable& table) {
    table.slots[0] = numberText(Single(table.eventNumber));
}

}  // namespace quill
