#include "frontend/web/page_events.h"

#include "frontend/common/pacing_settings.h"
#include "frontend/render/cp437.h"

namespace quill::web {

namespace {

std::optional<frontend::HostKey> namedKey(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) return k.key;
    }
    return std::nullopt;
}

// The number of characters of a UTF-8 text (bytes that do not continue a sequence).
std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::optional<bool> flag(char c) {
    if (c == '0') return false;
    if (c == '1') return true;
    return std::nullopt;
}

}  // namespace

std::string namedKeyList() {
    std::string list;
    for (const NamedKey& k : kNamedKeys) {
        if (!list.empty()) list += ',';
        list += k.name;
    }
    return list;
}

std::optional<PageEvent> parsePageEvent(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const std::string_view rest = text.substr(1);
    switch (text[0]) {
        case 'f':
            return PageFile{std::string(rest)};
        case 's':
            return PageShare{std::string(rest)};
        case 'v':
            if (const auto speed = frontend::parseSpeed(rest)) return PageSpeed{*speed};
            return std::nullopt;
        case 'k':
            break;
        default:
            return std::nullopt;
    }
    if (text.size() < 4) return std::nullopt;
    const auto ctrl = flag(text[1]);
    const auto alt = flag(text[2]);
    if (!ctrl || !alt) return std::nullopt;
    return PageKey{std::string(text.substr(3)), {.ctrl = *ctrl, .alt = *alt}};
}

PageKeyAction pageKeyAction(const PageKey& key) {
    if (const auto host = namedKey(key.name)) {
        const frontend::KeyAction action = frontend::keyAction(*host, key.modifiers);
        if (const auto* press = std::get_if<KeyPress>(&action)) return *press;
        if (const auto* command = std::get_if<frontend::FrontendCommand>(&action)) {
            return *command;
        }
        return std::monostate{};
    }
    if (characters(key.name) != 1 || key.modifiers.ctrl != key.modifiers.alt) {
        return std::monostate{};
    }
    return TypedText{render::utf8ToCp437(key.name)};
}

}  // namespace quill::web
