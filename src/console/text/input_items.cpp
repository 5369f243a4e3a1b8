#include "console/text/input_items.h"

#include <string>

#include "console/text/number_text.h"

namespace quill {

namespace {

struct RawItem {
    std::string text;
    bool quoted = false;
};

// Splits at commas outside quotes; nullopt when text follows a closing quote.
std::optional<std::vector<RawItem>> splitRaw(std::string_view line) {
    std::vector<RawItem> items;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && line[i] == ' ') ++i;
        RawItem item;
        if (i < line.size() && line[i] == '"') {
            item.quoted = true;
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            item.text = std::string(line.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? line.size() : close + 1;
            while (i < line.size() && line[i] == ' ') ++i;
            if (i < line.size() && line[i] != ',') return std::nullopt;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            item.text = std::string(line.substr(i, end - i));
            i = end;
        }
        items.push_back(std::move(item));
        if (i >= line.size()) return items;
        ++i;  // the comma
    }
}

// Whether a number item matched to a number variable is too large, counted whatever the
// number of items, so that "Overflow" comes before "?Redo from start" in every case.
bool anyOverflow(const std::vector<RawItem>& raw, const std::vector<ItemKind>& kinds) {
    for (std::size_t k = 0; k < raw.size() && k < kinds.size(); ++k) {
        bool overflow = false;
        if (kinds[k] == ItemKind::Number && !raw[k].quoted) parseNumberItem(raw[k].text, &overflow);
        if (overflow) return true;
    }
    return false;
}

}  // namespace

ItemSplit splitInputItems(std::string_view line, const std::vector<ItemKind>& kinds) {
    ItemSplit result;
    auto raw = splitRaw(line);
    if (!raw) return result;
    result.overflow = anyOverflow(*raw, kinds);
    if (result.overflow || raw->size() != kinds.size()) return result;
    std::vector<InputValue> values;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const RawItem& item = (*raw)[k];
        if (kinds[k] == ItemKind::Text) {
            values.emplace_back(item.text);
            continue;
        }
        const auto number = item.quoted ? std::nullopt : parseNumberItem(item.text);
        if (!number) return result;
        values.emplace_back(*number);
    }
    result.values = std::move(values);
    return result;
}

}  // namespace quill
