// The show file record by record and line by line: the count record against the records that
// follow it, and double quotes inside records, which the reader cannot keep in one record.
#include <algorithm>
#include <string>

#include "show/files/show_file.h"
#include "tools/checker/checker_parts.h"

namespace quill::show_checker {

namespace {

// The reader takes the count record and at most 200 events: the checks look no further than
// one record more than that (to tell that there are more), so a huge file is checked as fast
// as a small one.
constexpr long kRecordsLooked = MAX_SHOW_EVENTS + 1;
// Lines, or 255-character pieces of a long line, looked at for stray quotes: each of the
// records read takes one piece, and a stray quote may shift them by as many again.
constexpr long kPiecesLooked = 2 * (MAX_SHOW_EVENTS + 1);

std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && line[at] == ' ') ++at;
    return at;
}

// Whether a piece of a line of records, as the reader takes it apart (quoted records up to
// their closing quote, others up to a comma), has a double quote that is not a record's
// opening or closing one. `quoted` says whether the piece starts inside a quoted record, and
// on return whether it ends inside one.
bool strayQuote(std::string_view line, bool& quoted) {
    std::size_t at = 0;
    if (quoted) {
        const std::size_t close = line.find('"');
        if (close == std::string_view::npos) return false;
        quoted = false;
        at = skipBlanks(line, close + 1);
        if (at >= line.size()) return false;
        if (line[at] != ',') return true;
        ++at;
    }
    at = skipBlanks(line, at);
    while (at < line.size()) {
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                quoted = true;
                return false;
            }
            at = skipBlanks(line, close + 1);
            if (at >= line.size()) return false;
            if (line[at] != ',') return true;
        } else {
            const std::size_t comma = line.find(',', at);
            const std::string_view field = line.substr(at, comma - at);
            if (field.find('"') != std::string_view::npos) return true;
            if (comma == std::string_view::npos) return false;
            at = comma;
        }
        at = skipBlanks(line, at + 1);
    }
    return false;
}

// The count record's value, rounded as the reader rounds it, and the records after it as the
// show file's reader reads them, up to kRecordsLooked.
struct Counted {
    bool countRecord = false;  // the file holds one: an empty file does not
    long count = 0;
    long records = 0;
};

// A record is there when the reader can read one: blanks and line ends after the last record
// (a file whose lines end in LF alone) are no record.
bool readRecord(Files& files, std::string* text = nullptr) {
    std::string record;
    const auto error = attempt([&] { record = files.readItem(kShowFileNumber); });
    if (error == ErrorCode::InputPastEnd) return false;
    if (error) throw StepFailed{*error};
    if (text) *text = std::move(record);
    return true;
}

Counted eventRecords(Console& console, const std::string& show) {
    Files& files = console.files();
    Counted counted;
    files.openFile(FileMode::Input, kShowFileNumber, show);
    std::string countText;
    if (readRecord(files, &countText)) {
        counted.countRecord = true;
        counted.count = roundHalfAway(numericValue(countText));
        while (counted.records < kRecordsLooked && readRecord(files)) ++counted.records;
    }
    files.closeFiles();
    return counted;
}

// `records` is at most kRecordsLooked, which stands for that many or more. Loading reads at
// most MAX_SHOW_EVENTS events, so a count above that stops early only when fewer are there.
void checkCount(const std::string& show, long count, long records, std::vector<Finding>& findings) {
    const std::string says = "the count record says " + std::to_string(count) + " events";
    const std::string holds = records >= kRecordsLooked
                                  ? "more than " + std::to_string(MAX_SHOW_EVENTS)
                                  : std::to_string(records);
    if (count > MAX_SHOW_EVENTS)
        findings.push_back({show,
                            0,
                            says + "; a show holds at most " + std::to_string(MAX_SHOW_EVENTS) +
                                " (the player ends after event " + std::to_string(MAX_SHOW_EVENTS) +
                                ")",
                            {}});
    if (std::min<long>(count, MAX_SHOW_EVENTS) > records) {
        findings.push_back({show,
                            0,
                            says + " but the file holds " + holds + ": loading it stops with \"" +
                                errorText(ErrorCode::InputPastEnd) + "\"",
                            {}});
    } else if (count < records) {
        findings.push_back({show,
                            0,
                            says + " but the file holds " + holds + ": the records after event " +
                                std::to_string(count) + " are never played",
                            {}});
    }
}

// Line by line (CR LF, or LF alone); the file's line reader hands a line longer than a record
// in pieces of 255 characters. A quote still open at a line's end is stray too: the record
// would run on into the next line.
void checkQuotes(Console& console, const std::string& show, std::vector<Finding>& findings) {
    Files& files = console.files();
    files.openFile(FileMode::Input, kShowFileNumber, show);
    int line = 1;
    bool quoted = false;
    bool stray = false;
    const auto lineEnd = [&] {
        if (stray || quoted)
            findings.push_back({show,
                                line - 1,
                                "the record holds a double quote: the reader ends the record "
                                "there and reads the rest as further records",
                                {}});
        stray = quoted = false;
        ++line;
    };
    for (long pieces = 0; pieces < kPiecesLooked && !files.atEndOfFile(kShowFileNumber); ++pieces) {
        const std::string piece = files.readFileLine(kShowFileNumber);
        // A line may end in LF alone, as the reader takes it too.
        std::size_t from = 0;
        for (std::size_t lf; (lf = piece.find('\n', from)) != std::string::npos; from = lf + 1) {
            stray = strayQuote(std::string_view(piece).substr(from, lf - from), quoted) || stray;
            lineEnd();
        }
        stray = strayQuote(std::string_view(piece).substr(from), quoted) || stray;
        if (piece.size() < kMaxRecordLength) lineEnd();
    }
    if (stray || quoted) lineEnd();
    files.closeFiles();
}

}  // namespace

void checkRecords(Console& console, const std::string& show, std::vector<Finding>& findings) {
    Counted counted;
    if (const auto error = attempt([&] { counted = eventRecords(console, show); })) {
        findings.push_back({show, 0, "its records cannot be read: " + errorText(*error), {}});
        return;
    }
    if (!counted.countRecord) {
        findings.push_back({show,
                            0,
                            "the file holds no count record: loading it stops with \"" +
                                errorText(ErrorCode::InputPastEnd) + "\"",
                            {}});
        return;
    }
    checkCount(show, counted.count, counted.records, findings);
    if (const auto error = attempt([&] { checkQuotes(console, show, findings); }))
        findings.push_back({show, 0, "its lines cannot be read: " + errorText(*error), {}});
}

}  // namespace quill::show_checker
