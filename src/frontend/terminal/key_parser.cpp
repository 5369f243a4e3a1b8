#include "frontend/terminal/key_parser.h"

#include <array>
#include <optional>

namespace quill::terminal {

namespace {

using frontend::HostKey;
using frontend::KeyModifiers;

constexpr char kEsc = '\x1b';

// What one token at the start of the held bytes is: its length and what it gives (nothing
// for a sequence that means nothing here). No token: the bytes so far are unfinished.
struct Token {
    std::size_t length = 0;
    std::optional<TerminalInput> input;
};

TypedKey key(HostKey k, KeyModifiers modifiers = {}) {
    return {k, modifiers};
}

// xterm's modifier parameter: 1 + shift 1, alt 2, ctrl 4, meta 8.
KeyModifiers modifiersOf(int parameter) {
    const int bits = parameter > 0 ? parameter - 1 : 0;
    return {.ctrl = (bits & 4) != 0, .alt = (bits & 10) != 0};
}

// The keys of "CSI n ~" (VT220, xterm, the Linux console, rxvt).
std::optional<HostKey> tildeKey(int number) {
    struct Numbered {
        int number;
        HostKey key;
    };
    constexpr std::array kKeys{
        Numbered{1, HostKey::Home}, Numbered{2, HostKey::Insert}, Numbered{3, HostKey::Delete},
        Numbered{4, HostKey::End},  Numbered{5, HostKey::PageUp}, Numbered{6, HostKey::PageDown},
        Numbered{7, HostKey::Home}, Numbered{8, HostKey::End},    Numbered{11, HostKey::F1},
        Numbered{12, HostKey::F2},  Numbered{13, HostKey::F3},    Numbered{14, HostKey::F4},
        Numbered{15, HostKey::F5},  Numbered{17, HostKey::F6},    Numbered{18, HostKey::F7},
        Numbered{19, HostKey::F8},  Numbered{20, HostKey::F9},    Numbered{21, HostKey::F10},
    };
    for (const Numbered& k : kKeys) {
        if (k.number == number) return k.key;
    }
    return std::nullopt;
}

// The keys named by a final letter, after CSI or SS3.
std::optional<HostKey> letterKey(char letter) {
    switch (letter) {
        case 'A':
            return HostKey::Up;
        case 'B':
            return HostKey::Down;
        case 'C':
            return HostKey::Right;
        case 'D':
            return HostKey::Left;
        case 'H':
            return HostKey::Home;
        case 'F':
            return HostKey::End;
        case 'P':
            return HostKey::F1;
        case 'Q':
            return HostKey::F2;
        case 'R':
            return HostKey::F3;
        case 'S':
            return HostKey::F4;
        default:
            return std::nullopt;
    }
}

std::vector<int> parameters(std::string_view text) {
    std::vector<int> numbers{0};
    for (const char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
            numbers.back() = numbers.back() * 10 + (c - '0');
        }
    }
    return numbers;
}

std::optional<TerminalInput> controlSequence(char prefix, std::string_view text, char final) {
    const std::vector<int> p = parameters(text);
    const int first = p[0];
    const KeyModifiers modifiers = p.size() > 1 ? modifiersOf(p[1]) : KeyModifiers{};
    if (prefix == '?') {
        if (final != 'c') return std::nullopt;
        for (std::size_t i = 1; i < p.size(); ++i) {
            if (p[i] == 4) return DeviceAttributes{true};
        }
        return DeviceAttributes{false};
    }
    if (prefix != 0) return std::nullopt;
    if (final == 't') {
        if (first == 6 && p.size() >= 3) return CellSizeReport{p[2], p[1]};
        return std::nullopt;
    }
    if (const auto k = letterKey(final)) return key(*k, modifiers);
    const auto numbered = tildeKey(first);
    if (!numbered) return std::nullopt;
    switch (final) {
        case '~':
            return key(*numbered, modifiers);
        case '$':
            return key(*numbered);  // rxvt: with Shift
        case '^':                   // rxvt: with Ctrl
        case '@':
            return key(*numbered, {.ctrl = true, .alt = false});
        default:
            return std::nullopt;
    }
}

// ESC [ ...: parameters, intermediates and a final byte; the Linux console's F1-F5 are
// ESC [ [ A..E.
std::optional<Token> csi(std::string_view text) {
    if (text.size() < 3) return std::nullopt;
    if (text[2] == '[') {
        if (text.size() < 4) return std::nullopt;
        const char letter = text[3];
        if (letter >= 'A' && letter <= 'E') {
            return Token{4,
                         key(static_cast<HostKey>(static_cast<int>(HostKey::F1) + (letter - 'A')))};
        }
        return Token{4, std::nullopt};
    }
    std::size_t i = 2;
    char prefix = 0;
    if (text[i] == '<' || text[i] == '=' || text[i] == '>' || text[i] == '?') prefix = text[i++];
    const std::size_t start = i;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '$' && prefix == 0) break;  // rxvt's shifted keys end with it
        if (c >= 0x20 && c <= 0x3F) continue;
        if (c >= 0x40 && c <= 0x7E) break;
        return Token{i, std::nullopt};  // not a sequence: dropped up to here
    }
    if (i == text.size()) return std::nullopt;
    return Token{i + 1, controlSequence(prefix, text.substr(start, i - start), text[i])};
}

// ESC O x, or ESC O m x with a modifier.
std::optional<Token> ss3(std::string_view text) {
    if (text.size() < 3) return std::nullopt;
    std::size_t at = 2;
    KeyModifiers modifiers;
    if (text[at] >= '1' && text[at] <= '9') {
        if (text.size() < 4) return std::nullopt;
        modifiers = modifiersOf(text[at] - '0');
        ++at;
    }
    const char letter = text[at];
    const std::size_t length = at + 1;
    if (letter == 'M') return Token{length, key(HostKey::Enter, modifiers)};
    if (const auto k = letterKey(letter)) return Token{length, key(*k, modifiers)};
    constexpr KeyModifiers kCtrl{.ctrl = true, .alt = false};
    switch (letter) {  // rxvt's Ctrl with the cursor keys
        case 'a':
            return Token{length, key(HostKey::Up, kCtrl)};
        case 'b':
            return Token{length, key(HostKey::Down, kCtrl)};
        case 'c':
            return Token{length, key(HostKey::Right, kCtrl)};
        case 'd':
            return Token{length, key(HostKey::Left, kCtrl)};
        default:
            return Token{length, std::nullopt};
    }
}

// The key of a control byte: Return, Tab, Backspace (DEL or BS), Ctrl+K as Ctrl+End (which
// few terminals send), Ctrl+L as a redraw. Others mean nothing.
std::optional<TerminalInput> controlKey(unsigned char c) {
    switch (c) {
        case '\r':
        case '\n':
            return key(HostKey::Enter);
        case '\t':
            return key(HostKey::Tab);
        case 0x7F:
        case '\b':
            return key(HostKey::Backspace);
        case 0x0B:
            return key(HostKey::End, {.ctrl = true, .alt = false});
        case 0x0C:
            return RedrawRequest{};
        default:
            return std::nullopt;
    }
}

// The length of the UTF-8 character at the start of `text`: 0 when unfinished, -1 when
// malformed.
int utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : -1;
    if (length < 0) return -1;
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= text.size()) return 0;
        if ((static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0xC0) != 0x80)
            return -1;
    }
    return length;
}

std::optional<Token> character(std::string_view text, std::size_t skip) {
    const int length = utf8Length(text.substr(skip));
    if (length == 0) return std::nullopt;
    if (length < 0) return Token{skip + 1, TypedText{"?"}};
    return Token{skip + static_cast<std::size_t>(length),
                 TypedText{std::string(text.substr(skip, static_cast<std::size_t>(length)))}};
}

// Esc and what follows it. Alt with a digit is the function key of that number (1..9, 0 for
// F10), for terminals that keep F-keys for themselves; Alt with another character types the
// character.
std::optional<Token> escape(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[1]);
    if (next == '[') return csi(text);
    if (next == 'O') return ss3(text);
    if (next == kEsc) return Token{1, key(HostKey::Escape)};
    if (next >= '1' && next <= '9') {
        return Token{2, key(static_cast<HostKey>(static_cast<int>(HostKey::F1) + (next - '1')))};
    }
    if (next == '0') return Token{2, key(HostKey::F10)};
    if (next < 0x20 || next == 0x7F) {
        auto input = controlKey(next);
        if (input) {
            if (auto* k = std::get_if<TypedKey>(&*input)) k->modifiers.alt = true;
        }
        return Token{2, input};
    }
    return character(text, 1);
}

std::optional<Token> nextToken(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first == kEsc) return escape(text);
    if (first < 0x20 || first == 0x7F) return Token{1, controlKey(first)};
    return character(text, 0);
}

}  // namespace

std::vector<TerminalInput> KeyParser::feed(std::string_view bytes) {
    held_ += bytes;
    std::vector<TerminalInput> inputs;
    std::size_t at = 0;
    while (at < held_.size()) {
        const auto token = nextToken(std::string_view(held_).substr(at));
        if (!token) break;
        const bool lineFeedAfterReturn = afterReturn_ && held_[at] == '\n';
        afterReturn_ = held_[at] == '\r';
        at += token->length;
        if (token->input && !lineFeedAfterReturn) inputs.push_back(*token->input);
    }
    held_.erase(0, at);
    return inputs;
}

std::vector<TerminalInput> KeyParser::expire() {
    std::vector<TerminalInput> inputs;
    if (held_ == std::string(1, kEsc)) inputs.push_back(key(HostKey::Escape));
    held_.clear();
    afterReturn_ = false;
    return inputs;
}

}  // namespace quill::terminal
