// The names of the screenshots in the capture folder: quil0001.png, quil0002.png, ... The
// numbers only go up: a new screenshot takes the number after the highest one in the folder
// and after the last one this run took, so deleting files never brings an old number back
// within a run, and gaps are never filled. Free of SDL and of the file system.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quill::window {

inline constexpr std::string_view kCapturePrefix = "quil";
inline constexpr std::string_view kCaptureSuffix = ".png";
inline constexpr int kCaptureDigits = 4;  // at least; more when the numbers grow
inline constexpr int kMaxCaptureNumber = 999'999'999;

// The number of a screenshot's file name, or nothing for any other name.
inline std::optional<int> captureNumber(std::string_view fileName) {
    if (!fileName.starts_with(kCapturePrefix) || !fileName.ends_with(kCaptureSuffix)) {
        return std::nullopt;
    }
    const std::string_view digits = fileName.substr(
        kCapturePrefix.size(), fileName.size() - kCapturePrefix.size() - kCaptureSuffix.size());
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (number > kMaxCaptureNumber) return std::nullopt;
    return number;
}

inline std::string captureFileName(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", kCaptureDigits, number);
    return std::string(kCapturePrefix) + digits + std::string(kCaptureSuffix);
}

// The number for the next screenshot, given the names now in the folder and the last number
// taken in this run (0 before the first).
inline int nextCaptureNumber(std::span<const std::string> namesInFolder, int lastTaken) {
    int highest = lastTaken;
    for (const std::string& name : namesInFolder) {
        if (const auto n = captureNumber(name)) highest = std::max(highest, *n);
    }
    return highest + 1;
}

}  // namespace quill::window
