// Printers of a host program, chosen by the printer setting (QUIL_PRINTER, read by the
// frontend):
//   unset or empty   the file LPT1.TXT in the working directory, appended to
//   "|command args"  the command, started without a shell (the arguments split at blanks),
//                    with the printed bytes on its standard input; one command per print job
//   anything else    a file or device path, appended to
// A printer that cannot be opened or started is NotAnswering (24). A failed write is a Fault
// (25), except that no room for the output (ENOSPC, EDQUOT, EFBIG) is OutOfPaper (27).
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "console/printer_sink.h"

namespace quill {

inline constexpr std::string_view kDefaultPrinterFile = "LPT1.TXT";

std::unique_ptr<PrinterSink> makeHostPrinter(std::string_view setting,
                                             const std::filesystem::path& workingDirectory);

}  // namespace quill
