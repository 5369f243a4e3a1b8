// The pieces of the show checker, internal to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "show/show_event_table.h"
#include "tools/checker/show_checker.h"

namespace quill::show_checker {

// Thrown by the checker's error handler: the console step failed with `code`.
struct StepFailed {
    ErrorCode code;
};

// The error of a console step run under the checker's handler, nullopt when it succeeded.
template <class Step>
std::optional<ErrorCode> attempt(Step&& step) {
    try {
        step();
    } catch (const StepFailed& failed) {
        return failed.code;
    }
    return std::nullopt;
}

// "File not found" and the like, as the program shows an error.
std::string errorText(ErrorCode code);

// Problems of the show file itself, read record by record and line by line: a count record
// (its value as the reader rounds it) that disagrees with the records, records that hold a
// double quote.
void checkRecords(Console& console, const std::string& show, std::vector<Finding>& findings);

// A link event: the show it names and where it stands.
struct Link {
    std::string name;
    std::string from;
    int event = 0;
};

// What the events of a show lead to besides their problems: the shows they link to and the
// image files they load.
struct EventLeads {
    std::vector<Link> links;
    std::vector<std::string> images;  // each once
};

// Problems of one event, as the player would meet them. Its link, if it is one, and the image
// file it loads, if it loads one, are added to `leads`.
void checkEvent(Console& console, const std::string& show, int number, std::string_view text,
                std::vector<Finding>& findings, EventLeads& leads);

}  // namespace quill::show_checker
