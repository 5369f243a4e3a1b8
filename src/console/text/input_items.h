// Splitting a typed line into input items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/text/single.h"

namespace quill {

// What an input item is read as, and the value read.
enum class ItemKind : std::uint8_t { Text, Number };
using InputValue = std::variant<std::string, Single>;

struct ItemSplit {
    std::optional<std::vector<InputValue>> values;  // nullopt: redo from start
    bool overflow = false;                          // a number item was too large
};

// Items are separated by commas; blanks before an item are skipped; a text item may be put in
// double quotes and then holds commas. The line must hold one item per kind and every number
// item must be a number. An empty line gives one empty text or 0 for a single kind.
ItemSplit splitInputItems(std::string_view line, const std::vector<ItemKind>& kinds);

}  // namespace quill
