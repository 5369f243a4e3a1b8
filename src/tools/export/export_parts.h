// The pieces of the exporter's command line, internal to it.
#pragma once

#include <optional>
#include <string>

#include "tools/export/show_export.h"

namespace quill::show_export {

struct ShowPreview {
    std::string unreadable;         // why the show cannot be played; empty when it can
    std::optional<double> seconds;  // the recording's length, where the events tell it
};

// Reads the show as play-only mode does, on a machine of its own.
ShowPreview previewShow(const ShowOnDrives& show, double holdSeconds);

}  // namespace quill::show_export
