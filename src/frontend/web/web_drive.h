// Drive C: of the web page: a folder kept in the browser's storage, filled from the demo drive
// on each start where the user has no file of the same name, and given the files the user
// drops on the page or picks. Pure file work (std::filesystem): tested without a browser.
#pragma once

#include <filesystem>
#include <string>

namespace quill::web {

// Copies every file of `demo` for which `drive` has no file of the same name (case aside),
// so the user's own files win. A missing demo folder adds nothing. Throws
// std::filesystem::filesystem_error when a copy fails.
void addDemoFiles(const std::filesystem::path& demo, const std::filesystem::path& drive);

// Puts the file `staged` (put in an upload folder by the page) onto `drive` under its DOS
// name in upper case, replacing a file of that name in any case. A name that is no DOS name
// (8.3, no device name) is refused. The staged file is removed in every case. Returns the
// page's message; throws std::filesystem::filesystem_error when the copy fails.
std::string placeUpload(const std::filesystem::path& staged, const std::filesystem::path& drive);

}  // namespace quill::web
