// One line of quoted items as the console writes it to a file: each text in double quotes,
// each number without its leading blank, separated by commas, then CR LF. Internal to the
// console's files.
#pragma once

#include <initializer_list>
#include <string>
#include <variant>

#include "console/roles/screen.h"
#include "console/text/number_text.h"

namespace quill {

inline std::string quotedLine(std::initializer_list<PrintItem> items) {
    std::string bytes;
    for (const PrintItem& item : items) {
        if (!bytes.empty()) bytes += ',';
        if (const auto* text = std::get_if<std::string_view>(&item)) {
            bytes += '"';
            bytes += *text;
            bytes += '"';
            continue;
        }
        std::string number = numberText(std::get<Single>(item));
        if (!number.empty() && number.front() == ' ') number.erase(0, 1);
        bytes += number;
    }
    return bytes + "\r\n";
}

}  // namespace quill
