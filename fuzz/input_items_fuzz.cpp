// Splitting a typed line into input items, and reading a file's items: any line splits into one
// value per kind or into none; any file's bytes read as the same items whether the reader gets
// them all at once or in small pieces, every item and line within 255 characters, and every
// reading loop ends.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "console/text/input_items.h"
#include "console/text/input_text.h"
#include "fuzz_check.h"

using namespace quill;

namespace {

void checkSplit(const std::string& line, const std::vector<ItemKind>& kinds) {
    const ItemSplit split = splitInputItems(line, kinds);
    if (!split.values) return;
    FUZZ_CHECK(!split.overflow);
    FUZZ_CHECK(split.values->size() == kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const InputValue& value = (*split.values)[k];
        FUZZ_CHECK(std::holds_alternative<std::string>(value) == (kinds[k] == ItemKind::Text));
        if (const auto* text = std::get_if<std::string>(&value))
            FUZZ_CHECK(text->size() <= line.size());
    }
}

// Reads every item of the text by the order of `reads` (0 text, 1 number, 2 line), as far as
// it goes; the items read, with "<end>" where a read found nothing.
std::vector<std::string> readAll(InputText& in, const std::string& reads, std::size_t bytes) {
    std::vector<std::string> items;
    // Each successful read consumes at least one byte, so the count of reads is bounded.
    for (std::size_t i = 0; i <= bytes + 1; ++i) {
        const char how = reads.empty() ? 0 : reads[i % reads.size()];
        const auto item = how % 3 == 0   ? in.readText()
                          : how % 3 == 1 ? in.readNumberText()
                                         : in.readLine();
        if (!item) {
            FUZZ_CHECK(in.atEnd());
            items.push_back("<end>");
            return items;
        }
        FUZZ_CHECK(item->size() <= kMaxItemLength);
        items.push_back(*item);
    }
    fuzzing::broken("a read consumed nothing", __FILE__, __LINE__);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto kindBits = input.ConsumeIntegral<std::uint8_t>();
    std::vector<ItemKind> kinds;
    for (int k = 0; k <= (kindBits & 3); ++k)
        kinds.push_back((kindBits >> (k + 2)) & 1 ? ItemKind::Number : ItemKind::Text);
    const std::size_t piece = input.ConsumeIntegralInRange<std::size_t>(1, 300);
    const std::string reads = input.ConsumeRandomLengthString(16);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    checkSplit(bytes.substr(0, 255), kinds);

    InputText whole(bytes);
    std::size_t at = 0;
    InputText pieces([&](std::span<char> into) {
        const std::size_t n = std::min({piece, into.size(), bytes.size() - at});
        std::memcpy(into.data(), bytes.data() + at, n);
        at += n;
        return n;
    });
    FUZZ_CHECK(readAll(whole, reads, bytes.size()) == readAll(pieces, reads, bytes.size()));
    return 0;
}
