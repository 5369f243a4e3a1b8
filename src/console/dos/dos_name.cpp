#include "console/dos/dos_name.h"

#include <algorithm>
#include <array>

namespace quill {

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr std::string_view kForbidden = "\"<>|+=;,[]:\\/";
constexpr std::string_view kWildcards = "*?";
constexpr std::array<std::string_view, 11> kDevices{"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                                    "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
constexpr std::string_view kClockDevice = "CLOCK$";

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperText(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

bool allowedCharacter(char c, bool wildcards) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) return false;
    if (kForbidden.find(c) != std::string_view::npos) return false;
    return wildcards || kWildcards.find(c) == std::string_view::npos;
}

std::string_view dropTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One part of a name: blanks that end it are padding; any other blank is refused.
std::optional<std::string> namePart(std::string_view part, std::size_t longest) {
    part = dropTrailingBlanks(part);
    if (part.size() > longest || part.find(' ') != std::string_view::npos) return std::nullopt;
    return upperText(part);
}

// "*" fills the rest of its part with "?".
std::string expandStar(std::string part, std::size_t length) {
    const auto star = part.find('*');
    if (star == std::string::npos) return part;
    return part.substr(0, star) + std::string(length - star, '?');
}

std::optional<DosName> parse(std::string_view text, bool pattern) {
    DosName result;
    if (text.size() >= 2 && text[1] == ':') {
        const char letter = upper(text[0]);
        if (letter < 'A' || letter > 'Z') return std::nullopt;
        result.drive = letter;
        text.remove_prefix(2);
    }
    if (!std::all_of(text.begin(), text.end(),
                     [&](char c) { return allowedCharacter(c, pattern); }))
        return std::nullopt;
    if (pattern && text.empty()) text = "*.*";
    const auto stop = text.find('.');
    const auto name = namePart(text.substr(0, stop), kNameLength);
    if (!name || name->empty()) return std::nullopt;
    result.name = *name;
    if (stop != std::string_view::npos) {
        const std::string_view counted = text.substr(stop + 1, kExtensionLength);
        if (counted.find('.') != std::string_view::npos) return std::nullopt;
        const auto extension = namePart(counted, kExtensionLength);
        if (!extension) return std::nullopt;
        result.extension = *extension;
    }
    if (pattern) {
        result.name = expandStar(result.name, kNameLength);
        result.extension = expandStar(result.extension, kExtensionLength);
    } else if (isDeviceName(result.name)) {
        return std::nullopt;
    }
    return result;
}

std::string padded(const std::string& s, std::size_t length) {
    return s + std::string(length - std::min(length, s.size()), ' ');
}

}  // namespace

std::string DosName::fileName() const {
    return extension.empty() ? name : name + "." + extension;
}

std::optional<DosName> parseDosName(std::string_view text) {
    return parse(text, false);
}

std::optional<DosName> parseDosPattern(std::string_view text) {
    return parse(text, true);
}

bool isDeviceName(std::string_view name) {
    const std::string n = upperText(name);
    return n == kClockDevice || std::find(kDevices.begin(), kDevices.end(), n) != kDevices.end();
}

bool matchesPattern(const DosName& pattern, const DosName& name) {
    const std::string p =
        padded(pattern.name, kNameLength) + padded(pattern.extension, kExtensionLength);
    const std::string n = padded(name.name, kNameLength) + padded(name.extension, kExtensionLength);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

std::string listingEntry(const DosName& name) {
    return padded(name.name, kNameLength) + (name.extension.empty() ? " " : ".") +
           padded(name.extension, kExtensionLength);
}

std::optional<DosName> dosNameOfHostFile(std::string_view hostName) {
    if (hostName.size() >= 2 && hostName[1] == ':') return std::nullopt;
    auto name = parseDosName(hostName);
    if (!name || name->fileName() != upperText(hostName)) return std::nullopt;
    return name;
}

}  // namespace quill
