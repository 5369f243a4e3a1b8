// Damaged photos are read the same way every time, whatever the memory held before, and are
// refused rather than ending the process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "tools/image/image_options.h"

namespace quill::image_tool {
namespace {

std::vector<std::uint8_t> corpusFile(const char* name) {
    std::ifstream in(std::string(QUIL_FUZZ_CORPUS_DIR) + "/drawing_input/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves `fill` in the free blocks that a JPEG decoder's first allocation (its state, some
// 18 KiB) is given: blocks of about that size are taken until the free ones run out (they come
// first), filled and given back.
void dirtyTheHeap(int fill) {
    std::vector<void*> blocks;
    for (int i = 0; i < 256; ++i) {
        for (const std::size_t size : {std::size_t{18568}, std::size_t{20000}}) {
            void* p = std::malloc(size);
            ASSERT_NE(p, nullptr);
            std::memset(p, fill, size);
            blocks.push_back(p);
        }
    }
    for (void* p : blocks) std::free(p);
}

std::optional<Drawing> decoded(const std::vector<std::uint8_t>& bytes) {
    try {
        return decodeDrawing(bytes, "photo.jpg");
    } catch (const ToolError&) {
        return std::nullopt;
    }
}

// A JPEG found by the fuzzer: its scan uses a Huffman table it never defines. Read from memory
// the decoder had not written, the table once tripped the decoder's own assertion (an abort)
// when that memory held 0xFF bytes.
TEST(DrawingInput, AJpegWithAnUndefinedTable_ReadTheSameWhateverTheHeapHeld) {
    const std::vector<std::uint8_t> bytes = corpusFile("jpg-undefined-huffman-table");
    ASSERT_EQ(bytes.size(), 562u);
    const std::optional<Drawing> first = decoded(bytes);
    for (const int fill : {0x00, 0x55, 0xAA, 0xFF}) {
        SCOPED_TRACE(fill);
        dirtyTheHeap(fill);
        const std::optional<Drawing> again = decoded(bytes);
        ASSERT_EQ(again.has_value(), first.has_value());
        if (first) {
            EXPECT_TRUE(again->frame == first->frame);
            EXPECT_EQ(again->alpha, first->alpha);
        }
    }
}

}  // namespace
}  // namespace quill::image_tool
