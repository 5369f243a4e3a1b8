#include "frontend/common/pacing_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace quill::frontend {
namespace {

struct SpeedCase {
    std::string text;
    std::optional<double> speed;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }
};

class SpeedSettingTest : public testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedSettingTest, TakesAFactorOfZeroOrMore) {
    EXPECT_EQ(parseSpeed(GetParam().text), GetParam().speed) << "'" << GetParam().text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    PacingSettings, SpeedSettingTest,
    testing::Values(SpeedCase{"1", 1.0}, SpeedCase{"0", 0.0}, SpeedCase{"2.5", 2.5},
                    SpeedCase{" 4 ", 4.0}, SpeedCase{"0.25", 0.25}, SpeedCase{"", std::nullopt},
                    SpeedCase{"-1", std::nullopt}, SpeedCase{"fast", std::nullopt},
                    SpeedCase{"2x", std::nullopt}, SpeedCase{"inf", std::nullopt},
                    SpeedCase{"nan", std::nullopt}));

TEST(PacingSettings, Speed_ZeroIsUnpacedAndTwiceIsHalfTheTime) {
    EXPECT_EQ(pacingForSpeed(0).secondsPerUnit, 0.0);
    EXPECT_DOUBLE_EQ(pacingForSpeed(2).secondsPerUnit, pacingForSpeed(1).secondsPerUnit / 2);
    EXPECT_GT(pacingForSpeed(1).secondsPerUnit, 0.0);
}

}  // namespace
}  // namespace quill::frontend
