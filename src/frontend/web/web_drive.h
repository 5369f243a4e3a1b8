// The web page's drives: the user's drive C: (a folder the page keeps in the browser's storage)
// given the files the user drops on the page or picks, and the drive of a show shared as a link
// (a folder of its own, never kept), filled from the files the link carried. Pure file work
// (std::filesystem): tested without a browser.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quill::web {

// The file of `folder` whose name is `name` with the case ignored, if there is one.
std::optional<std::filesystem::path> fileOfName(const std::filesystem::path& folder,
                                                const std::string& name);

// Why a host file name is no DOS name, for the page's messages ("its name is no DOS name …",
// or that it names a device), or nothing when it is one.
std::optional<std::string> whyNoDosName(const std::string& hostName);

// Puts the file `staged` (put in an upload folder by the page) onto `drive` under its DOS
// name in upper case, replacing a file of that name in any case. A name that is no DOS name
// (8.3, no device name) is refused. The staged file is removed in every case. Returns the
// page's message; throws std::filesystem::filesystem_error when the copy fails.
std::string placeUpload(const std::filesystem::path& staged, const std::filesystem::path& drive);

// Moves every file of `staged` (the files a shared link carried) onto `drive` under its DOS
// name in upper case. Nothing is moved, and the reason is returned, when a name is no DOS name
// or two files have the same DOS name; `staged` is emptied in every case. Throws
// std::filesystem::filesystem_error when a move fails.
std::optional<std::string> placeSharedFiles(const std::filesystem::path& staged,
                                            const std::filesystem::path& drive);

}  // namespace quill::web
