#include "console/roles/program_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console_test_support.h"

namespace quill {
namespace {

using testing_support::recordErrors;

TEST(ClockReading, RoundsToTheNearestSecond_HalfUp) {
    const std::vector<std::pair<double, std::string>> cases{
        {0, "00:00:00"},       {0.49, "00:00:00"},    {0.5, "00:00:01"},    {61.4, "00:01:01"},
        {61.5, "00:01:02"},    {61.6, "00:01:02"},    {3599.5, "01:00:00"}, {45296, "12:34:56"},
        {86399.4, "23:59:59"}, {86399.5, "00:00:00"}, {90000, "01:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clockReading(seconds), text) << seconds;
}

TEST(ClockSetting, HoursThenOptionalMinutesAndSeconds) {
    const std::vector<std::pair<std::string, std::optional<long>>> cases{{"00", 0},
                                                                         {"0", 0},
                                                                         {"1:2:3", 3723},
                                                                         {"00:01:05", 65},
                                                                         {"23:59:59", 86399},
                                                                         {"12:30", 45000},
                                                                         {"24", std::nullopt},
                                                                         {"1:60", std::nullopt},
                                                                         {"1:2:60", std::nullopt},
                                                                         {"", std::nullopt},
                                                                         {"a", std::nullopt},
                                                                         {"1:", std::nullopt},
                                                                         {"1:2:3:4", std::nullopt},
                                                                         {"123", std::nullopt},
                                                                         {" 1", std::nullopt},
                                                                         {"1.5", std::nullopt}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(clockSetting(text), seconds) << "'" << text << "'";
}

// Sets the clock to "00", then reads it once now and once after each key.
std::vector<std::string> readingsAfter(const std::vector<double>& waits) {
    std::vector<std::string> readings;
    HeadlessMachine m([&](Console& c) {
        c.clock().setClock("00");
        readings.push_back(c.clock().readClock());
        for (;;) {
            c.keyboard().readKeys(1);
            readings.push_back(c.clock().readClock());
        }
    });
    for (double seconds : waits) {
        m.wait(seconds);
        m.press(KeyPress::character('k'));
    }
    return readings;
}

// On the virtual clock a wait for readings wakes the program only when they have come (the
// clock moves straight there), and when the host's wait ends (at 10 s here).
TEST(ConsoleClock, WaitForReadings_WakesAtTheirChangeOnly) {
    const std::vector<double> everyReading{0.501, 1.501, 2.501, 3.501, 4.501, 5.501,
                                           6.501, 7.501, 8.501, 9.501, 10};
    struct Case {
        int readings;
        std::vector<double> wakes;  // the clock's readings at each wake in 10 s
    };
    for (const Case& c : {Case{1, everyReading}, Case{3, {2.501, 5.501, 8.501, 10}},
                          Case{0, everyReading}, Case{20, {10}}}) {
        std::vector<double> wakes;
        HeadlessMachine* machine = nullptr;
        HeadlessMachine m([&](Console& con) {
            for (;;) {
                con.clock().waitForNextReading(c.readings);
                wakes.push_back(machine->clock());
            }
        });
        machine = &m;
        m.wait(10);
        ASSERT_EQ(wakes.size(), c.wakes.size()) << c.readings;
        for (std::size_t i = 0; i < wakes.size(); ++i)
            EXPECT_NEAR(wakes[i], c.wakes[i], 1e-9) << c.readings << " wake " << i;
    }
}

TEST(ConsoleClock, SetToZeroThenRead_61point4And61point6Seconds) {
    EXPECT_EQ(readingsAfter({61.4}), (std::vector<std::string>{"00:00:00", "00:01:01"}));
    EXPECT_EQ(readingsAfter({61.6}), (std::vector<std::string>{"00:00:00", "00:01:02"}));
}

TEST(ConsoleClock, SettingDropsTheFraction_BadTextRaises5) {
    std::vector<ErrorCode> errors;
    std::vector<std::string> readings;
    HeadlessMachine m([&](Console& c) {
        recordErrors(c, errors);
        readings.push_back(c.clock().readClock());  // the clock starts at zero with the machine
        c.keyboard().readKeys(1);
        c.clock().setClock("00:01:05");
        readings.push_back(c.clock().readClock());
        c.keyboard().readKeys(1);
        readings.push_back(c.clock().readClock());
        c.clock().setClock("25:00");
        readings.push_back(c.clock().readClock());
        c.keyboard().readKeys(1);
    });
    m.wait(2.7);
    m.press(KeyPress::character('k'));
    m.wait(0.4);
    m.press(KeyPress::character('k'));
    EXPECT_EQ(readings, (std::vector<std::string>{"00:00:00", "00:01:05", "00:01:05", "00:01:05"}));
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::IllegalFunctionCall});
}

}  // namespace
}  // namespace quill
