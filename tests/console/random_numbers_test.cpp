#include "console/roles/random_numbers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "console_test_support.h"

namespace quill {
namespace {

TEST(RandomSequence, FromZeroUpToButExcludingOne_Spread) {
    RandomSequence r;
    std::set<float> seen;
    int low = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        seen.insert(v);
        low += v < 0.5f;
    }
    EXPECT_GT(seen.size(), 9900u);
    EXPECT_NEAR(low, 5000, 300);
}

TEST(ConsoleRandom, SameSequenceAtEveryStart) {
    const auto firstNumbers = [] {
        std::vector<float> numbers;
        HeadlessMachine m([&](Console& c) {
            for (int i = 0; i < 100; ++i) numbers.push_back(c.random().random());
        });
        return numbers;
    };
    const auto first = firstNumbers();
    ASSERT_EQ(first.size(), 100u);
    EXPECT_EQ(firstNumbers(), first);
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
}  // namespace quill
