// quill-check's command line (CLI11) and its drives: those of a host program, with drive C:
// the show's directory when the show is given with one.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

#include "console/dos/dos_name.h"
#include "frontend/headless/headless_machine.h"
#include "tools/checker/show_checker.h"

namespace quill::show_checker {

namespace {

std::optional<std::string> environmentSetting(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Runs the check on a headless machine with these drives.
CheckReport checkOnMachine(const DriveMap& drives, const std::string& name) {
    CheckReport report;  // as it stands when the check ends early
    report.readable = false;
    report.unreadable = "the check ended early";
    HeadlessSetup setup;
    setup.drives = drives;
    HeadlessMachine machine([&](Console& c) { report = checkShow(c, name); }, std::move(setup));
    return report;
}

}  // namespace

int runShowChecker(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Lists, with event numbers, everything the player would stop or fail on in a show and "
        "in the shows it links to. Exit status: 0 nothing found, 1 problems found, 2 the show "
        "cannot be read.",
        "quill-check"};
    std::string show;
    app.add_option("SHOW", show,
                   "the show file: a DOS name on the program's drives (C: is the working "
                   "directory, QUIL_DRIVE_X maps drive X:), or a path whose directory becomes "
                   "drive C:")
        ->required();
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes a vector
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? kClean : kCannotCheck;
    }

    const std::filesystem::path working = std::filesystem::current_path();
    DriveMap drives = hostDriveMap(working, environmentSetting);
    std::string name = show;
    if (show.find('/') != std::string::npos) {
        const std::filesystem::path path(show);
        drives.map(kWorkingDrive, std::filesystem::absolute(path).parent_path());
        drives.current = kWorkingDrive;
        name = path.filename().string();
    }
    if (!parseDosName(name)) {
        err << "quill-check: " << show
            << ": not a DOS file name (up to 8 characters, a full stop and up to 3 more, no "
               "blanks), so the program cannot load it\n";
        return kCannotCheck;
    }
    const CheckReport report = checkOnMachine(drives, name);
    if (!report.readable) {
        err << "quill-check: " << show << ": " << report.unreadable << '\n';
        return kCannotCheck;
    }
    printReport(report, out);
    return report.findings.empty() ? kClean : kProblemsFound;
}

}  // namespace quill::show_checker
