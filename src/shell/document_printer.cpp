// The documentation file on the line printer, read and printed in blocks of at most 100 lines,
// with each "..p" mark filling the printer page to 66 lines.
#include <vector>

#include "shell/documentation.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

constexpr std::size_t kBlockLines = 100;
// A mark is counted as a line of its page but not printed, so filling to 67 makes 66.
constexpr int kPageFillCount = 67;
constexpr char kLineEndMark = 20;  // dropped from the end of a printed line
constexpr std::string_view kFillLine = "  ";

// Reads the next block into `block` (its previous lines released); true when the end of the
// file was met while reading it.
bool readBlock(Files& files, std::vector<std::string>& block) {
    block.clear();
    while (block.size() < kBlockLines) {
        if (files.atEndOfFile(documentation::kFileNumber)) return true;
        std::string line = files.readFileLine(documentation::kFileNumber, documentation::kLineEnds);
        if (!line.empty() && line.back() == kLineEndMark) line.pop_back();
        block.push_back(std::move(line));
    }
    return false;
}

[[noreturn]] void stopPrinting(Console& con) {
    con.files().closeFiles();
    clearStatusRow(con.screen());
    throw Jump{ReentryPoint::MenuKeyLoop};
}

// Prints one line of a block, or the page fill for a mark; `pageLines` counts the lines of
// the printer page so far.
void printBlockLine(Printer& printer, const std::string& line, int& pageLines) {
    ++pageLines;
    if (!documentation::isPageMark(line)) {
        printer.printLine(line);
        return;
    }
    for (int i = pageLines; i < kPageFillCount; ++i) printer.printLine(kFillLine);
    pageLines = 0;
}

// From the opening of the file to the end of the run: the entry that a retry after "Disk not
// Ready" runs again, so the document is printed afresh from its first line. Esc between two
// lines stops the run.
[[noreturn]] void printDocument(Shell& shell) {
    const FileActivity::Scope activity(shell.fileActivity, &printDocument);
    Console& con = shell.console;
    Files& files = con.files();
    files.openFile(FileMode::Input, documentation::kFileNumber, documentation::kFileName);
    int pageLines = 0;
    std::vector<std::string> block;
    block.reserve(kBlockLines);
    bool atEnd = false;
    while (!atEnd) {
        atEnd = readBlock(files, block);
        for (const std::string& line : block) {
            if (con.keyboard().takeTypedKey() == std::string(1, ascii::kEsc)) stopPrinting(con);
            printBlockLine(con.printer(), line, pageLines);
        }
    }
    stopPrinting(con);
}

}  // namespace

// The prompt on row 25 of the instructions page: Return prints, Esc goes back to the key loop,
// any other key asks again.
void runDocumentPrinter(Shell& shell) {
    Console& con = shell.console;
    Screen& screen = con.screen();
    for (;;) {
        screen.printAt(25, 1,
                       "Prepare your line printer and type <RETURN> to start or <Esc> to exit.");
        const std::string key = con.keyboard().readKeys(1);
        if (key == std::string(1, ascii::kEsc)) {
            clearStatusRow(screen);
            return;
        }
        if (key == std::string(1, ascii::kEnter)) printDocument(shell);
    }
}

}  // namespace quill
