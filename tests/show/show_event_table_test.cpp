// The show event table: clearing, upper-casing, keys, delete, compact, sort, count text.
#include "show/show_event_table.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quill {
namespace {

// A table during the Edit command: the given events in slots 1.., eventNumber one above them.
ShowEventTable editingTable(std::initializer_list<std::string_view> events) {
    // Slot 0 is left as a new table has it, and empty strings take a slot too. Three events fill
    // slots 1 to 3 and give eventNumber 4; an empty list gives eventNumber 1.
    ShowEventTable table;
    int slot = 1;
    for (const std::string_view event : events) table.slots[slot++] = std::string(event);
    table.eventNumber = static_cast<std::int16_t>(slot);
    return table;
}

// Copies slots first to last with both ends included, hence the + 1 on the end iterator. The
// caller must keep last within MAX_SHOW_EVENTS.
std::vector<std::string> slotRange(const ShowEventTable& table, int first, int last) {
    return {table.slots.begin() + first, table.slots.begin() + last + 1};
}

// Writes each slot's own index into it, slot 0 included, so a moved event shows where it came
// from. The eventNumber is taken as given and may lie outside the table. Two calls give equal
// slots, so a second call serves as the untouched copy to compare with.
ShowEventTable fullTable(std::int16_t eventNumber) {
    ShowEventTable table;
    for (int i = 0; i <= MAX_SHOW_EVENTS; ++i) table.slots[i] = "E" + std::to_string(i);
    table.eventNumber = eventNumber;
    return table;
}

// The count of 150 lies inside the table, so clearing only the slots below eventNumber would leave
// E150 to E200 behind and fail here.
TEST(ShowEventTable, Clear_EmptiesEverySlotCountAndName) {
    ShowEventTable table = fullTable(150);
    table.CurrentShowName = "DEMO.SHW";
    ClearShowEventTable(table);
    for (const ShowEvent& slot : table.slots) EXPECT_TRUE(slot.empty());
    EXPECT_EQ(table.eventNumber, 0);
    EXPECT_TRUE(table.CurrentShowName.empty());
}

struct UpperCaseCase {
    std::string_view text;
    std::string_view upper;
    friend void PrintTo(const UpperCaseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class UpperCaseTest : public ::testing::TestWithParam<UpperCaseCase> {};

// Codes count as unsigned bytes: \x80 is 128 and becomes 96. Read as a signed char it would be
// negative and stay unchanged.
TEST_P(UpperCaseTest, LowersCodesAbove96By32) {
    EXPECT_EQ(UpperCase(GetParam().text), GetParam().upper);
}

// The backquote is code 96 and stays, while the brace at 123 becomes the bracket at 91. A bar
// (124) becomes a backslash (92), the character that separates an event's fields. The subtraction
// is made once, so \xE1 ends as \xC1.
INSTANTIATE_TEST_SUITE_P(Cases, UpperCaseTest,
                         ::testing::Values(UpperCaseCase{"pic1.pic", "PIC1.PIC"},
                                           UpperCaseCase{"|", "\\"}, UpperCaseCase{"{}~", "[]^"},
                                           UpperCaseCase{"`@az09 ", "`@AZ09 "},
                                           UpperCaseCase{"\x80\xE1\xFF", "\x60\xC1\xDF"},
                                           UpperCaseCase{"", ""}));

// The return value is the upper-cased addition alone, while the slot keeps what it held before and
// gets the addition at its end.
TEST(ShowEventTable, AppendUpperCase_AppendsToSlotOfEventNumber) {
    ShowEventTable table;
    table.eventNumber = 3;
    table.slots[3] = "12\\O\\";
    EXPECT_EQ(AppendUpperCase(table, "title.scn"), "TITLE.SCN");
    EXPECT_EQ(table.slots[3], "12\\O\\TITLE.SCN");
}

// Slot 0 holds the count text and 201 is the first number past the table, so neither may be
// written to. The upper-cased text is still returned, so callers can't tell from it whether it was
// stored.
TEST(ShowEventTable, AppendUpperCase_OutsideEventSlotsWritesNothing) {
    for (const std::int16_t eventNumber : std::initializer_list<std::int16_t>{0, -1, 201, 32767}) {
        ShowEventTable table = fullTable(eventNumber);
        EXPECT_EQ(AppendUpperCase(table, "a.shw"), "A.SHW");
        EXPECT_EQ(table.slots, fullTable(eventNumber).slots) << eventNumber;
    }
}

struct KeyCase {
    std::string_view text;
    const char* key;  // the key's own text
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class EventTimeKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The expected text goes through numericValue as well, so both sides have the player's number type
// and 12.7 is compared without a second rounding.
TEST_P(EventTimeKeyTest, ReadsTheFirstFourCharacters) {
    EXPECT_EQ(EventTimeKey(GetParam().text), numericValue(GetParam().key));
}

// The cut comes before the number is read: "12345\F" gives 1234 and "12.75\F" gives 12.7. A
// leading blank uses up one of the four places. Text that doesn't start with a number gives 0, as
// does an empty event.
INSTANTIATE_TEST_SUITE_P(Cases, EventTimeKeyTest,
                         ::testing::Values(KeyCase{"10\\F", "10"}, KeyCase{"\\F", "0"},
                                           KeyCase{"", "0"}, KeyCase{"abc\\F", "0"},
                                           KeyCase{"12345\\F", "1234"}, KeyCase{"1235\\F", "1235"},
                                           KeyCase{" 2.5\\F", "2.5"}, KeyCase{"1.25\\F", "1.25"},
                                           KeyCase{"12.75\\F", "12.7"}, KeyCase{"7", "7"}));

// C goes from slot 3 to slot 2, the slot it leaves is emptied, and eventNumber falls from 4 to 3.
TEST(ShowEventTable, Delete_MovesLaterEventsDown) {
    ShowEventTable table = editingTable({"A", "B", "C"});
    DeleteShowEvent(table, 2);
    EXPECT_EQ(slotRange(table, 1, 3), (std::vector<std::string>{"A", "C", ""}));
    EXPECT_EQ(table.eventNumber, 3);
}

// A number at or above eventNumber names no event: nothing moves and eventNumber stays.
TEST(ShowEventTable, Delete_AtOrAboveEventNumberChangesNothing) {
    ShowEventTable table = editingTable({"A", "B", "C"});
    // Slots 4 and 6 are filled at and above eventNumber, so that a shift or an emptied slot there
    // would show; with blanks it would go unseen.
    table.slots[4] = "D";
    table.slots[6] = "F";
    const auto before = table.slots;
    for (const long k : {4L, 5L, 150L, 200L}) {
        DeleteShowEvent(table, k);
        EXPECT_EQ(table.slots, before) << k;
        EXPECT_EQ(table.eventNumber, 4) << k;
    }
    // With no events eventNumber is 1, so event 1 doesn't exist and the number must not drop to 0.
    ShowEventTable empty = editingTable({});
    DeleteShowEvent(empty, 1);
    EXPECT_EQ(empty.eventNumber, 1);
}

// Event numbers run from 1 to 200. Deleting 0 would shift the events over the count text in slot
// 0.
TEST(ShowEventTable, Delete_RefusedNumbersChangeNothing) {
    for (const long k : {0L, -1L, -32768L, 201L, 100000L}) {
        ShowEventTable table = fullTable(120);
        DeleteShowEvent(table, k);
        EXPECT_EQ(table.slots, fullTable(120).slots) << k;
        EXPECT_EQ(table.eventNumber, 120) << k;
    }
}

// The shift ends at slot 200 whatever eventNumber says: E200 moves to 199 and slot 200 is emptied,
// since there is no slot 201 to copy from. The number still goes down by one, from 230 to 229.
TEST(ShowEventTable, Delete_WithEventNumberAbove200EmptiesSlot200) {
    ShowEventTable table = fullTable(230);
    DeleteShowEvent(table, 199);
    EXPECT_EQ(slotRange(table, 198, 200), (std::vector<std::string>{"E198", "E200", ""}));
    EXPECT_EQ(table.eventNumber, 229);
}

// The three events left keep their order, and eventNumber becomes 4, one above the last of them.
TEST(ShowEventTable, Compact_RemovesGapsAndTrailingEmpties) {
    ShowEventTable table = editingTable({"A", "", "C", "", "E"});
    CompactShowEvents(table);
    EXPECT_EQ(slotRange(table, 1, 5), (std::vector<std::string>{"A", "C", "E", "", ""}));
    EXPECT_EQ(table.eventNumber, 4);
}

// With eventNumber 5 only slots 1 to 4 are closed up. X in slot 5 does not slide down into the
// freed slots, and one remaining event gives eventNumber 2.
TEST(ShowEventTable, Compact_LeavesSlot0AndSlotsFromEventNumberAlone) {
    ShowEventTable table = editingTable({"", "B", "", ""});
    table.slots[0] = " 9";
    table.slots[5] = "X";
    table.slots[6] = "Y";
    CompactShowEvents(table);
    EXPECT_EQ(slotRange(table, 0, 6), (std::vector<std::string>{" 9", "B", "", "", "", "X", "Y"}));
    EXPECT_EQ(table.eventNumber, 2);
}

TEST(ShowEventTable, EditExit_WithNoEventsLeavesCountZero) {
    ShowEventTable table = editingTable({"", "", ""});
    table.slots[0] = " 17";
    CompactShowEvents(table);
    EXPECT_EQ(table.eventNumber, 1);
    SortShowEvents(table);
    // Until here eventNumber is one above the last event; lowering it turns it into the count.
    // This has to come after compacting and sorting, which use it as their limit, and before
    // SetCountText, which would otherwise write " 1" for an empty show.
    --table.eventNumber;
    SetCountText(table);
    EXPECT_EQ(table.eventNumber, 0);
    EXPECT_EQ(table.slots[0], " 0");
}

// An eventNumber far past the table is cut down to what the table holds: 199 events are left after
// the gap at 100 closes, so the result is 200.
TEST(ShowEventTable, Compact_WithEventNumberAbove200StaysInsideTheTable) {
    ShowEventTable table = fullTable(32767);
    table.slots[100].clear();
    CompactShowEvents(table);
    EXPECT_EQ(table.eventNumber, 200);
    EXPECT_EQ(table.slots[99], "E99");
    EXPECT_EQ(table.slots[100], "E101");
    EXPECT_EQ(table.slots[199], "E200");
    EXPECT_EQ(table.slots[200], "");
}

// Two events at time 10 stand in slots 2 and 4 and must come out in that order, because events due
// together take effect one after another.
TEST(ShowEventTable, Sort_KeepsOrderOfEqualTimes) {
    ShowEventTable table = editingTable({"30\\F", "10\\F", "20\\B\\ 5", "10\\C\\1"});
    SortShowEvents(table);
    EXPECT_EQ(slotRange(table, 1, 4),
              (std::vector<std::string>{"10\\F", "10\\C\\1", "20\\B\\ 5", "30\\F"}));
    EXPECT_EQ(table.eventNumber, 5);
}

// An event without a time has the key 0, which puts it before 2 and 5.
TEST(ShowEventTable, Sort_NonNumericStartSortsFirst) {
    ShowEventTable table = editingTable({"5\\F", "\\F", "2\\R"});
    SortShowEvents(table);
    EXPECT_EQ(slotRange(table, 1, 3), (std::vector<std::string>{"\\F", "2\\R", "5\\F"}));
}

// The key of "12345\F" is 1234, so it goes before 1235 although the full number is larger.
TEST(ShowEventTable, Sort_ReadsOnlyFourCharactersOfTheTime) {
    ShowEventTable table = editingTable({"1235\\F", "12345\\F"});
    SortShowEvents(table);
    EXPECT_EQ(slotRange(table, 1, 2), (std::vector<std::string>{"12345\\F", "1235\\F"}));
}

// Slot 3 is the slot of eventNumber itself. Its time 0 would bring it to the front if the sort
// reached one slot too far.
TEST(ShowEventTable, Sort_LeavesSlot0AndSlotEventNumberAlone) {
    ShowEventTable table = editingTable({"9\\F", "1\\F"});
    table.slots[0] = " 2";
    table.slots[3] = "0\\F";
    SortShowEvents(table);
    EXPECT_EQ(slotRange(table, 0, 3), (std::vector<std::string>{" 2", "1\\F", "9\\F", "0\\F"}));
}

// Slot 1 starts with time 200 and slot 200 with time 1, so every event has to move. The sort must
// stop at slot 200 although eventNumber is 32767.
TEST(ShowEventTable, Sort_WithEventNumberAbove200StaysInsideTheTable) {
    ShowEventTable table;
    for (int i = 1; i <= MAX_SHOW_EVENTS; ++i) {
        table.slots[i] = std::to_string(MAX_SHOW_EVENTS + 1 - i) + "\\F";
    }
    table.slots[0] = "count";
    table.eventNumber = 32767;
    SortShowEvents(table);
    EXPECT_EQ(table.slots[0], "count");
    for (int i = 1; i <= MAX_SHOW_EVENTS; ++i) EXPECT_EQ(table.slots[i], std::to_string(i) + "\\F");
}

// The table's sort must give exactly the order of selection by insertion, which moves the
// first later event with a strictly smaller key in front of slot i.
std::vector<std::string> insertionSorted(std::vector<std::string> events) {
    // Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping the
    // unsigned size round.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            // The comparison is strict, so equal keys stay in order. After a move the inner loop
            // goes on against the new events[i]: keys 3, 1, 2 become 1, 3, 2 in the first pass and
            // 1, 2, 3 in the second.
            if (EventTimeKey(events[i]) > EventTimeKey(events[j])) {
                std::string taken = events[j];
                for (std::size_t m = j; m > i; --m) events[m] = events[m - 1];
                events[i] = taken;
            }
        }
    }
    return events;
}

TEST(ShowEventTable, Sort_MatchesInsertionOrderOnAFullShow) {
    ShowEventTable table;
    std::vector<std::string> events;
    // The fixed seed gives the same show on each run.
    unsigned seed = 12345;
    for (int i = 1; i <= MAX_SHOW_EVENTS; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned time = (seed >> 16) % 25;  // many equal times
        // Time 0 is written as no time at all, so events without a number are mixed in. The number
        // at the end of each event makes it unique, which lets the comparison see two equal times
        // change places.
        const std::string start = time == 0 ? "" : std::to_string(time);
        events.push_back(start + "\\T\\" + std::to_string(i));
        table.slots[i] = events.back();
    }
    table.eventNumber = MAX_SHOW_EVENTS + 1;
    SortShowEvents(table);
    EXPECT_EQ(slotRange(table, 1, MAX_SHOW_EVENTS), insertionSorted(events));
}

struct CountCase {
    std::int16_t count;
    std::string_view text;
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.count; }
};

class SetCountTextTest : public ::testing::TestWithParam<CountCase> {};

// The text is eventNumber itself with a blank in front, so the caller must already have turned it
// into the count.
TEST_P(SetCountTextTest, WritesCountTextToSlot0) {
    ShowEventTable table = fullTable(GetParam().count);
    SetCountText(table);
    EXPECT_EQ(table.slots[0], GetParam().text);
    EXPECT_EQ(table.slots[1], "E1");
}

INSTANTIATE_TEST_SUITE_P(Cases, SetCountTextTest,
                         ::testing::Values(CountCase{12, " 12"}, CountCase{0, " 0"},
                                           CountCase{7, " 7"}, CountCase{200, " 200"}));

}  // namespace
}  // namespace quill
