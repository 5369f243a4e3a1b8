// A show and the shows it links to, each read once as the player reads it, on the console's
// drives.
#include <algorithm>
#include <deque>
#include <set>

#include "console/dos/dos_name.h"
#include "show/files/show_file.h"
#include "tools/checker/checker_parts.h"

namespace quill::show_checker {

std::string errorText(ErrorCode code) {
    return std::string(standardText(code));
}

namespace {

// The file a show name stands for, so that each show is checked once: its drive letter (the
// current drive's when it has none) and its name, in upper case.
std::string fileKey(const std::string& name) {
    const std::optional<DosName> dos = parseDosName(name);
    if (!dos) return name;
    return std::string(1, dos->drive.value_or(kWorkingDrive)) + ":" + dos->fileName();
}

// Reads the show as the player's link does; the error it stops with, if any. A file that ends
// before its count says is still checked (the records' check reports it); any other failure
// means it cannot be read.
std::optional<ErrorCode> readShow(const std::string& name, Console& console,
                                  ShowEventTable& table) {
    return attempt([&] { ReadShowFile(console, table, name); });
}

bool unreadable(std::optional<ErrorCode> error) {
    return error && *error != ErrorCode::InputPastEnd;
}

void checkEvents(Console& console, const std::string& name, const ShowEventTable& table,
                 CheckReport& report, std::vector<Link>& links) {
    checkRecords(console, name, report.findings);
    EventLeads leads{.links = {}, .images = std::move(report.images)};
    for (int k = 1; k <= table.eventNumber; ++k)
        checkEvent(console, name, k, table.slots[static_cast<std::size_t>(k)], report.findings,
                   leads);
    links = std::move(leads.links);
    report.images = std::move(leads.images);
}

// The findings show by show, in the order the shows were checked, and by event within each.
void inShowOrder(CheckReport& report) {
    const auto showIndex = [&](const std::string& show) {
        return std::find(report.shows.begin(), report.shows.end(), show) - report.shows.begin();
    };
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [&](const Finding& a, const Finding& b) {
                         const auto ia = showIndex(a.show), ib = showIndex(b.show);
                         return ia != ib ? ia < ib : a.event < b.event;
                     });
}

}  // namespace

CheckReport checkShow(Console& console, const std::string& showName) {
    console.control().setErrorHandler([&console](ErrorCode code, Place) -> ErrorAnswer {
        console.control().closeFiles();
        throw StepFailed{code};
    });
    // Screen images load into display memory only in a graphics mode, as in the player.
    console.screen().selectScreen({.mode = cga::ScreenMode::Colour320});

    CheckReport report;
    ShowEventTable table;
    if (const auto error = readShow(showName, console, table); unreadable(error)) {
        report.readable = false;
        report.unreadable = errorText(*error);
        return report;
    }
    std::set<std::string> seen{fileKey(showName)};
    std::deque<Link> pending;
    std::string name = showName;
    for (;;) {  // ends when no linked show is left to read
        report.shows.push_back(name);
        std::vector<Link> links;
        checkEvents(console, name, table, report, links);
        for (Link& link : links)
            if (seen.insert(fileKey(link.name)).second) pending.push_back(std::move(link));
        std::optional<ErrorCode> error;
        do {
            if (pending.empty()) {
                inShowOrder(report);
                return report;
            }
            const Link link = pending.front();
            pending.pop_front();
            table = ShowEventTable{};
            error = readShow(link.name, console, table);
            if (error)
                report.findings.push_back({link.from, link.event,
                                           "linked show " + link.name + ": " + errorText(*error),
                                           errorText(*error)});
            name = link.name;
        } while (unreadable(error));
    }
}

void printReport(const CheckReport& report, std::ostream& out) {
    for (const Finding& f : report.findings) {
        out << f.show;
        if (f.event > 0) out << " event " << f.event;
        out << ": " << f.problem << '\n';
    }
    if (!report.findings.empty()) return;
    out << report.shows.front() << ": the player meets no problem";
    if (report.shows.size() > 1) {
        out << " (with the linked shows";
        for (std::size_t k = 1; k < report.shows.size(); ++k) out << ' ' << report.shows[k];
        out << ')';
    }
    out << '\n';
}

}  // namespace quill::show_checker
