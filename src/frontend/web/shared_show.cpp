/*
 * Runs the show checker on a console of its own, then turns the names it reports into names of
 * files present on the drive, shows before images.
 */
#include "frontend/web/shared_show.h"

#include <algorithm>
#include <optional>

#include "console/console_host.h"
#include "frontend/web/web_drive.h"
#include "tools/checker/show_checker.h"

namespace quill::web {

namespace {

// The checker's machine does not wait: its clock stands still.
struct StillClock final : TimeSource {
    double now() const override { return 0; }
    bool isVirtual() const override { return true; }
};

}  // namespace

ShowFiles sharedShowFiles(const std::filesystem::path& drive, const std::string& show) {
    StillClock clock;
    DriveMap drives;
    drives.map(kWorkingDrive, drive);
    Console console(ConsolePorts{.time = &clock, .drives = drives});
    show_checker::CheckReport report;
    // Stands until the checker returns, so a run that ends before then is reported as unreadable.
    report.readable = false;
    report.unreadable = "the check ended early";
    runToEnd(console, [&](Console& c) { report = show_checker::checkShow(c, show); });
    if (!report.readable) return {{}, report.unreadable};

    ShowFiles found;
    const auto add = [&](const std::string& named) {
        const std::optional<DosName> dos = parseDosName(named);
        // A name without a drive counts as one on the working drive; other drives are not mapped
        // here.
        if (!dos || (dos->drive && *dos->drive != kWorkingDrive)) return;
        const auto file = fileOfName(drive, dos->fileName());
        if (!file) return;
        // The folder's own spelling, so names that differ only in case give one entry.
        const std::string name = file->filename().string();
        if (std::find(found.files.begin(), found.files.end(), name) == found.files.end())
            found.files.push_back(name);
    };
    for (const std::string& name : report.shows) add(name);
    for (const std::string& name : report.images) add(name);
    return found;
}

}  // namespace quill::web
