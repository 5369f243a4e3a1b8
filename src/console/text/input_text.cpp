#include "console/text/input_text.h"

namespace quill {

namespace {
constexpr int kQuote = '"';
constexpr int kComma = ',';
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr int kBlank = ' ';
// Bytes asked of the source at a time.
constexpr std::size_t kChunkBytes = 4096;
}  // namespace

void InputText::refill() {
    buffer_.resize(kChunkBytes);
    std::size_t got = 0;
    try {
        got = source_(std::span<char>(buffer_));
    } catch (...) {
        buffer_.clear();
        at_ = 0;
        throw;
    }
    buffer_.resize(got < kChunkBytes ? got : kChunkBytes);
    at_ = 0;
    if (got == 0) source_ = nullptr;  // the end: the source is not asked again
}

int InputText::peek() {
    if (at_ >= buffer_.size() && source_) refill();
    if (at_ >= buffer_.size()) return -1;
    const auto byte = static_cast<unsigned char>(buffer_[at_]);
    return byte == static_cast<unsigned char>(kEndOfFileMarker) ? -1 : byte;
}

void InputText::skipLeading() {
    while (peek() == kBlank || peek() == kLineFeed) ++at_;
}

void InputText::takeCarriageReturn() {
    if (peek() != kCarriageReturn) return;
    ++at_;
    if (peek() == kLineFeed) ++at_;
}

// After a closing quote, or after a number: blanks, then one comma or one line end.
void InputText::finishUnquoted() {
    while (peek() == kBlank) ++at_;
    if (peek() == kComma) {
        ++at_;
    } else {
        takeCarriageReturn();
    }
}

std::string InputText::takeQuoted() {
    ++at_;  // the opening quote
    std::string text;
    while (text.size() < kMaxItemLength && peek() >= 0 && peek() != kQuote) text.push_back(take());
    if (peek() == kQuote) {
        ++at_;
        finishUnquoted();
    }
    return text;
}

std::string InputText::takeUnquoted(bool endsAtBlank) {
    std::string text;
    for (;;) {
        const int c = peek();
        if (c == kLineFeed) {
            ++at_;
            continue;
        }
        if (c < 0 || c == kComma || c == kCarriageReturn || (endsAtBlank && c == kBlank)) break;
        if (text.size() == kMaxItemLength) return text;
        text.push_back(take());
    }
    if (endsAtBlank) {
        finishUnquoted();
    } else if (peek() == kComma) {
        ++at_;
    } else {
        takeCarriageReturn();
    }
    return text;
}

std::optional<std::string> InputText::readText() {
    skipLeading();
    if (atEnd()) return std::nullopt;
    return peek() == kQuote ? takeQuoted() : takeUnquoted(false);
}

std::optional<std::string> InputText::readNumberText() {
    skipLeading();
    if (atEnd()) return std::nullopt;
    return peek() == kQuote ? takeQuoted() : takeUnquoted(true);
}

std::optional<std::string> InputText::readLine(LineEnds ends) {
    if (atEnd()) return std::nullopt;
    const bool lineFeedEnds = ends == LineEnds::CarriageReturnOrLf;
    const auto endsHere = [&](int c) {
        return c < 0 || c == kCarriageReturn || (lineFeedEnds && c == kLineFeed);
    };
    std::string text;
    while (text.size() < kMaxItemLength && !endsHere(peek())) text.push_back(take());
    if (lineFeedEnds && peek() == kLineFeed) {
        ++at_;
    } else {
        takeCarriageReturn();
    }
    return text;
}

}  // namespace quill
