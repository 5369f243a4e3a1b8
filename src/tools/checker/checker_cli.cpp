// quill-check's command line (CLI11); the show's drives as locateShow finds them.
#include <CLI/CLI.hpp>

#include "frontend/headless/headless_machine.h"
#include "frontend/headless/show_location.h"
#include "package_info.h"
#include "tools/checker/show_checker.h"

namespace quill::show_checker {

namespace {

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
    app.set_version_flag("--version", app.get_name() + " " + package::kVersion);
    std::string show;
    app.add_option("SHOW", show,
                   "the show file (\".SHW\" added to a name without a full stop): a DOS name on "
                   "the program's drives (C: is the working directory, QUIL_DRIVE_X maps drive "
                   "X:), or a path whose directory becomes drive C:")
        ->required();
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes a vector
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? kClean : kCannotCheck;
    }

    const std::optional<ShowOnDrives> located = locateShow(show);
    if (!located) {
        err << "quill-check: " << show << ": " << kNotADosShowName << '\n';
        return kCannotCheck;
    }
    if (const auto missing = missingShowFolder(*located)) {
        err << "quill-check: " << show << ": " << *missing << '\n';
        return kCannotCheck;
    }
    const CheckReport report = checkOnMachine(located->drives, located->name);
    if (!report.readable) {
        err << "quill-check: " << located->name << ": " << report.unreadable << '\n';
        return kCannotCheck;
    }
    printReport(report, out);
    return report.findings.empty() ? kClean : kProblemsFound;
}

}  // namespace quill::show_checker
