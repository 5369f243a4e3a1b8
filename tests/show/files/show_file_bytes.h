// The bytes of a show file as the program writes one, for tests that make show files.
#pragma once

#include <string>
#include <vector>

namespace quill::testing_support {

// Each record in double quotes with CR LF, then the end marker.
inline std::string showBytes(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += "\"" + r + "\"\r\n";
    return bytes + "\x1a";
}

}  // namespace quill::testing_support
