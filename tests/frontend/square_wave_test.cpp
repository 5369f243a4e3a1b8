#include "frontend/sdl/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quill::window {
namespace {

constexpr float kVolume = 0.25f;

std::vector<float> take(SquareWaveSynth& synth, std::size_t count) {
    std::vector<float> samples(count);
    synth.render(samples);
    return samples;
}

// Index of the last sample that is not silent, or -1.
long lastSound(const std::vector<float>& samples) {
    for (long i = static_cast<long>(samples.size()) - 1; i >= 0; --i)
        if (samples[static_cast<std::size_t>(i)] != 0.0f) return i;
    return -1;
}

long firstSound(const std::vector<float>& samples) {
    const auto it = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    return it == samples.end() ? -1 : static_cast<long>(it - samples.begin());
}

// Upward crossings of zero: one per period of the wave.
int periods(const std::vector<float>& samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
    return count;
}

TEST(SquareWave, Duration_BeepSoundsForAQuarterSecondThenStops) {
    constexpr int kRate = 8000;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({800, 0.25});
    const auto samples = take(synth, 3000);
    const long ramp = static_cast<long>(kRampSeconds * kRate) + 1;
    EXPECT_LE(firstSound(samples), 1);        // the wave starts on a jump, at zero
    EXPECT_GE(lastSound(samples), 2000 - 4);  // the wave's last half period may be near zero
    EXPECT_LE(lastSound(samples), 2000 + ramp);
    EXPECT_FALSE(synth.busy());
}

TEST(SquareWave, Durations_FractionsOfASampleCarryOver) {
    constexpr int kRate = 1000;
    SquareWaveSynth synth(kRate, kVolume);
    for (int i = 0; i < 3; ++i) synth.queue({100, 1.0 / 3});
    take(synth, 999);
    EXPECT_TRUE(synth.busy()) << "three thirds of a second end after 1000 samples, not before";
    take(synth, 1);
    EXPECT_FALSE(synth.busy());
}

TEST(SquareWave, Rest_DelaysTheNextTone) {
    constexpr int kRate = 8000;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({0, 0.1});
    synth.queue({440, 0.1});
    const auto samples = take(synth, 2000);
    EXPECT_GE(firstSound(samples), 800);
    EXPECT_LE(firstSound(samples), 801);
    EXPECT_LE(lastSound(samples), 1600 + static_cast<long>(kRampSeconds * kRate) + 1);
}

class SquareWavePitchTest : public testing::TestWithParam<double> {};

TEST_P(SquareWavePitchTest, OnePeriodPerCycleOfTheFrequency) {
    constexpr int kRate = 48000;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({GetParam(), 1.0});
    const auto samples = take(synth, kRate);
    EXPECT_NEAR(periods(samples), GetParam(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(SquareWave, SquareWavePitchTest,
                         testing::Values(110.0, 440.0, 500.0, 800.0, 1000.0, 4186.0));

TEST(SquareWave, Level_RampsInAndStaysWithinTheVolume) {
    constexpr int kRate = 48000;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({440, 0.5});
    const auto samples = take(synth, kRate / 2);
    EXPECT_LE(std::abs(samples[0]), kVolume / 10) << "a tone starts without a click";
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, kVolume);
    EXPECT_GE(peak, kVolume * 0.99f);
}

// A band-limited square spreads each jump over about two samples. The energy of its sample
// to sample differences (its high-frequency content) is about half that of a naive square,
// which jumps the full height in one sample.
TEST(SquareWave, BandLimited_JumpsCarryLessHighFrequencyEnergy) {
    constexpr int kRate = 48000;
    constexpr double kFrequency = 1234.5;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({kFrequency, 1.0});
    const auto samples = take(synth, kRate);
    double smooth = 0;
    double naive = 0;
    double phase = 0;
    double previousNaive = kVolume;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        smooth += std::pow(samples[i] - samples[i - 1], 2);
        phase = std::fmod(phase + kFrequency / kRate, 1.0);
        const double naiveSample = phase < 0.5 ? kVolume : -kVolume;
        naive += std::pow(naiveSample - previousNaive, 2);
        previousNaive = naiveSample;
    }
    EXPECT_LT(smooth, 0.7 * naive);
    EXPECT_GT(smooth, 0.3 * naive) << "the wave should still be a square, not a sine";
}

TEST(SquareWave, Clear_DropsTheRestAtOnce) {
    constexpr int kRate = 8000;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({800, 1.0});
    synth.queue({500, 1.0});
    take(synth, 100);
    synth.clear();
    EXPECT_FALSE(synth.busy());
    const auto samples = take(synth, 1000);
    EXPECT_LE(lastSound(samples), static_cast<long>(kRampSeconds * kRate) + 1);
}

TEST(SquareWave, Inaudible_AtOrAboveHalfTheRateIsARestOfItsLength) {
    constexpr int kRate = 8000;
    SquareWaveSynth synth(kRate, kVolume);
    synth.queue({4000, 0.1});
    const auto samples = take(synth, 799);
    EXPECT_EQ(lastSound(samples), -1);
    EXPECT_TRUE(synth.busy());
}

}  // namespace
}  // namespace quill::window
