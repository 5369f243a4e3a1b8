// The directory listing of the files role: entries written at the cursor through the display.
#include "console/dos/drives.h"
#include "console/model/console_core.h"
#include "console/model/machine_costs.h"
#include "console/roles/files.h"

namespace quill {

namespace {
// An entry and the blank after it.
constexpr int kEntryColumns = 13;
}  // namespace

void Files::listDirectory(std::string_view pattern) {
    core_.step("ListDirectory", [&] {
        const auto wanted = parseDosPattern(pattern);
        if (!wanted) fail(ErrorCode::BadFileName);
        std::vector<DriveFile> listed;
        for (DriveFile& f : drives_.files(drives_.directory(wanted->drive)))
            if (matchesPattern(*wanted, f.name)) listed.push_back(std::move(f));
        if (listed.empty()) fail(ErrorCode::FileNotFound);
        TextDisplay& display = core_.display;
        for (const DriveFile& f : listed) {
            const std::string entry = listingEntry(f.name);
            display.printItem(entry);
            const int column = display.cursor().column;
            if (column == 1) {
                // The entry filled its row to the end and the cursor went on already.
            } else if (display.columns() - column + 1 >= kEntryColumns) {
                display.writeText(" ");
            } else {
                display.lineBreak();
            }
            core_.chargeWork(machine_costs::kTextCharacter * static_cast<double>(entry.size()));
        }
        if (display.cursor().column != 1) display.lineBreak();
    });
}

}  // namespace quill
