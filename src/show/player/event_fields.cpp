#include "show/player/event_fields.h"

#include <algorithm>
#include <climits>

#include "console/console.h"

namespace quill {

std::string_view EventText::from(std::size_t at) const {
    return at < text.size() ? text.substr(at) : std::string_view{};
}

std::string_view EventText::between(std::size_t at, std::size_t end) const {
    if (at >= text.size()) return {};
    if (end == std::string_view::npos || end < at) return text.substr(at);
    return text.substr(at, end - at);
}

std::string_view EventText::after(std::size_t sep) const {
    return sep == std::string_view::npos ? std::string_view{} : from(sep + 1);
}

std::string_view EventText::last(std::size_t n) const {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

std::size_t EventText::find(char c, std::size_t at) const {
    return at < text.size() ? text.find(c, at) : std::string_view::npos;
}

int screenNumber(Single value) {
    const long rounded = roundHalfAway(value);
    return static_cast<int>(std::clamp<long>(rounded, INT_MIN, INT_MAX));
}

}  // namespace quill
