// The documentation file "quil.doc" on the screen and on the printer, from the instructions
// menu.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/console_host.h"
#include "menu_machine.h"

namespace quill {
namespace {

constexpr std::string_view kPause = "HIT ANY KEY TO CONTINUE (<Esc> to stop)";
constexpr std::string_view kPrinterPrompt =
    "Prepare your line printer and type <RETURN> to start or <Esc> to exit.";

// The instructions menu, with the marker on its first item.
struct InstructionsMenu : MenuMachine {
    explicit InstructionsMenu(PrinterSink* printer = nullptr, const std::string& driveFolder = "")
        : MenuMachine(printer, driveFolder) {
        chooseMainItem(5);
    }
    void writeDoc(const std::vector<std::string>& lines, const std::string& folder = "") {
        dir.write(folder + "quil.doc", dosText(lines));
    }
    bool onInstructionsPage() const { return row(1).substr(32, 12) == "INSTRUCTIONS"; }
    void startPrinting() {
        press("Down");
        press("Enter");
        press("Enter");
    }
};

// What the printer received, as lines without their CR LF.
std::vector<std::string> printedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(DocumentViewer, ShortFile_OneScreenAndBackAtOnce) {
    InstructionsMenu menu;
    menu.writeDoc(MenuMachine::numberedLines(10));
    menu.press("Enter");
    EXPECT_TRUE(menu.onInstructionsPage());
    EXPECT_EQ(menu.markerRow(), 14);
    EXPECT_EQ(menu.beeps(), 0);
}

TEST(DocumentViewer, LongFile_22LinesThen23_EscStops) {
    InstructionsMenu menu;
    std::vector<std::string> lines = MenuMachine::numberedLines(70);
    lines[3] = "..p new page";
    lines[4] = "ends in \x14";
    menu.writeDoc(lines);
    menu.press("Enter");
    EXPECT_EQ(menu.row(1), padded("line 1"));
    EXPECT_EQ(menu.row(4), padded("   "));
    EXPECT_EQ(menu.row(5), padded("ends in ¶", 81));  // character 20 shown as it is
    EXPECT_EQ(menu.row(22), padded("line 22"));
    EXPECT_EQ(menu.row(23), padded(""));
    EXPECT_EQ(menu.row(25), padded(std::string(17, ' ') + std::string(kPause)));
    menu.press("a");
    EXPECT_EQ(menu.row(1), padded("line 23"));
    EXPECT_EQ(menu.row(23), padded("line 45"));
    EXPECT_EQ(menu.row(24), padded(""));
    EXPECT_EQ(menu.row(25).substr(17, kPause.size()), kPause);
    menu.press("Esc");
    EXPECT_TRUE(menu.onInstructionsPage());
    EXPECT_EQ(menu.markerRow(), 14);
}

TEST(DocumentViewer, FileOf45Lines_PausesOnceAndReturnsAfterTheLastLine) {
    InstructionsMenu menu;
    menu.writeDoc(MenuMachine::numberedLines(45));
    menu.press("Enter");
    EXPECT_EQ(menu.row(22), padded("line 22"));
    menu.press("x");
    EXPECT_TRUE(menu.onInstructionsPage());
    EXPECT_EQ(menu.markerRow(), 14);
}

// A guide written with Linux line ends (LF alone) is read line by line, on the screen and on
// the printer.
TEST(DocumentViewerAndPrinter, LinuxLineEnds_LineByLine) {
    InstructionsMenu menu;
    std::string text;
    for (const auto& line : MenuMachine::numberedLines(30)) text += line + "\n";
    menu.dir.write("quil.doc", text);
    menu.press("Enter");
    EXPECT_EQ(menu.row(1), padded("line 1"));
    EXPECT_EQ(menu.row(22), padded("line 22"));
    EXPECT_EQ(menu.row(25).substr(17, kPause.size()), kPause);
    menu.press("a");
    EXPECT_TRUE(menu.onInstructionsPage());
    menu.startPrinting();
    EXPECT_EQ(printedLines(menu.m->takePrinted()), MenuMachine::numberedLines(30));
}

TEST(DocumentViewer, NoFile_FileNotFoundOnPage0_KeyLoopGoesOnThere) {
    InstructionsMenu menu;
    menu.press("Enter");
    EXPECT_EQ(menu.row(25), padded("FILE NOT FOUND   Hit any key to continue     "));
    EXPECT_EQ(menu.row(1), padded(""));
    EXPECT_EQ(menu.beeps(), 1);
    menu.press("a");
    EXPECT_EQ(menu.row(25).substr(0, 4), "USE ");
    EXPECT_EQ(menu.row(14), padded(std::string(15, ' ') + "X"));  // the marker, on page 0
    menu.writeDoc({"now here"});
    menu.press("Enter");
    EXPECT_TRUE(menu.onInstructionsPage());
}

TEST(DocumentPrinter, MarksFillThePageTo66Lines_Char20Dropped) {
    InstructionsMenu menu;
    std::vector<std::string> lines{"..p first"};
    for (const auto& line : MenuMachine::numberedLines(20)) lines.push_back(line);
    lines.push_back("..p");
    lines.push_back("last \x14");
    menu.writeDoc(lines);
    menu.startPrinting();
    const std::vector<std::string> printed = printedLines(menu.m->takePrinted());
    std::vector<std::string> expected(66, "  ");
    for (const auto& line : MenuMachine::numberedLines(20)) expected.push_back(line);
    expected.insert(expected.end(), 46, "  ");
    expected.push_back("last ");
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(menu.row(25), padded(""));
    EXPECT_EQ(menu.markerRow(), 16);
}

TEST(DocumentPrinter, LongDocumentTwice_WholeBothTimes_LongPageGetsNoFill) {
    InstructionsMenu menu;
    std::vector<std::string> lines = MenuMachine::numberedLines(250);
    lines[70] = "..p after 70 lines";
    menu.writeDoc(lines);
    std::vector<std::string> expected = MenuMachine::numberedLines(250);
    expected.erase(expected.begin() + 70);
    menu.press("Down");
    for (int run = 1; run <= 2; ++run) {
        menu.press("Enter");
        menu.press("Enter");
        EXPECT_EQ(printedLines(menu.m->takePrinted()), expected) << run;
        EXPECT_EQ(menu.markerRow(), 16) << run;
    }
}

TEST(DocumentPrinter, EscAtThePrompt_RowClearedNothingPrinted_OtherKeysAskAgain) {
    InstructionsMenu menu;
    menu.writeDoc({"one"});
    menu.press("Down");
    menu.press("Enter");
    EXPECT_EQ(menu.row(25), padded(kPrinterPrompt));
    menu.press("p");
    EXPECT_EQ(menu.row(25), padded(kPrinterPrompt));
    menu.press("Esc");
    EXPECT_EQ(menu.row(25), padded(""));
    EXPECT_EQ(menu.m->takePrinted(), "");
    EXPECT_EQ(menu.markerRow(), 16);
}

TEST(DocumentPrinter, NoFile_FileNotFoundOnTheInstructionsPage) {
    InstructionsMenu menu;
    menu.startPrinting();
    EXPECT_EQ(menu.row(25), padded("FILE NOT FOUND   Hit any key to continue     "));
    EXPECT_TRUE(menu.onInstructionsPage());
    menu.press("a");
    EXPECT_EQ(menu.markerRow(), 16);
    EXPECT_EQ(menu.m->takePrinted(), "");
}

TEST(DocumentPrinter, EscDuringPrinting_StopsBeforeTheNextLine) {
    InstructionsMenu menu;
    menu.writeDoc(MenuMachine::numberedLines(30));
    menu.press("Down");
    menu.press("Enter");
    using K = KeyPress;
    // Typed ahead: Return starts, the two keys before Esc are taken and ignored between lines.
    menu.m->typeAhead({K::character(13), K::character('a'), K::character('b'), K::character(27)});
    EXPECT_EQ(printedLines(menu.m->takePrinted()), (std::vector<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(menu.row(25), padded(""));
    EXPECT_EQ(menu.markerRow(), 16);
    menu.press("Enter");  // printing again starts from the first line
    menu.press("Enter");
    EXPECT_EQ(printedLines(menu.m->takePrinted()).size(), 30u);
}

TEST(DocumentViewer, DiskNotReady_AnyKeyRetriesOnceTheDiskIsIn_EscGivesUp) {
    InstructionsMenu menu(nullptr, "disk");
    menu.press("Enter");
    EXPECT_EQ(menu.row(25), padded("Disk not Ready   Hit any key to continue     "));
    menu.press("a");
    EXPECT_EQ(menu.row(25).substr(0, 14), "Disk not Ready");  // still no disk: asked again
    std::filesystem::create_directory(menu.dir / "disk");
    menu.writeDoc(MenuMachine::numberedLines(30), "disk/");
    menu.press("a");
    EXPECT_EQ(menu.row(1), padded("line 1"));
    EXPECT_EQ(menu.row(22), padded("line 22"));
    menu.press("Esc");
    EXPECT_TRUE(menu.onInstructionsPage());
    EXPECT_EQ(menu.beeps(), 2);
}

// The retry after "Disk not Ready" starts the run again at the file's first line, without
// asking for Return again.
TEST(DocumentPrinter, DiskNotReady_RetryPrintsTheWholeDocumentOnceTheDiskIsIn) {
    InstructionsMenu menu(nullptr, "disk");
    menu.startPrinting();
    EXPECT_EQ(menu.row(25), padded("Disk not Ready   Hit any key to continue     "));
    EXPECT_TRUE(menu.onInstructionsPage());
    std::filesystem::create_directory(menu.dir / "disk");
    menu.writeDoc(MenuMachine::numberedLines(5), "disk/");
    menu.press("a");
    EXPECT_EQ(printedLines(menu.m->takePrinted()), MenuMachine::numberedLines(5));
    EXPECT_EQ(menu.row(25), padded(""));
    EXPECT_EQ(menu.markerRow(), 16);
    EXPECT_FALSE(menu.m->ended());
}

// A printer that takes a few lines and then reports a failure.
class FailingPrinter final : public PrinterSink {
  public:
    explicit FailingPrinter(PrinterStatus failure) : failure_(failure) {}
    PrinterStatus send(std::string_view) override {
        return ++sent_ <= 3 ? PrinterStatus::Ready : failure_;
    }

  private:
    PrinterStatus failure_;
    int sent_ = 0;
};

TEST(DocumentPrinter, PrinterFaults_StandardTextThenBackToTheMenu) {
    for (const auto& [status, text] : {std::pair{PrinterStatus::OutOfPaper, "Out of Paper"},
                                       std::pair{PrinterStatus::NotAnswering, "Device Timeout"},
                                       std::pair{PrinterStatus::Fault, "Device Fault"}}) {
        FailingPrinter printer(status);
        InstructionsMenu menu(&printer);
        menu.writeDoc(MenuMachine::numberedLines(10));
        menu.startPrinting();
        EXPECT_EQ(menu.row(25), padded(std::string(text) + "   Hit any key to continue     "));
        EXPECT_EQ(menu.beeps(), 1);
        menu.press("Enter");
        EXPECT_FALSE(menu.m->ended()) << text;
        EXPECT_TRUE(menu.onInstructionsPage());
        EXPECT_EQ(menu.row(25).substr(0, 4), "USE ") << text;
        EXPECT_EQ(menu.markerRow(), 16) << text;
    }
}

// Real printer commands: one that ends at once with an error, one that never reads its input
// (the document is larger than a pipe holds, so the printer is found not to answer within the
// answer time). Each shows its error; the program goes on with the instructions menu and prints
// the next time the printer works.
TEST(DocumentPrinter, RealPrinterCommandThatFailsOrNeverReads_ErrorShownProgramGoesOn) {
    struct Case {
        const char* command;
        const char* text;
    };
    constexpr std::chrono::milliseconds kAnswerTime{200};
    for (const Case& c : {Case{"|false", "Device Fault"}, Case{"|sleep 5", "Device Timeout"}}) {
        SCOPED_TRACE(c.command);
        testing_support::ScratchDirectory out;
        const auto failing = makeHostPrinter(c.command, out.path(), kAnswerTime);
        InstructionsMenu menu(failing.get());
        menu.writeDoc(std::vector<std::string>(1500, std::string(79, 'p')));
        menu.startPrinting();
        EXPECT_EQ(menu.row(25), padded(std::string(c.text) + "   Hit any key to continue     "));
        menu.press("Enter");
        EXPECT_FALSE(menu.m->ended());
        EXPECT_TRUE(menu.onInstructionsPage());
        EXPECT_EQ(menu.markerRow(), 16);
        EXPECT_EQ(menu.row(25).substr(0, 4), "USE ");
    }
}

// A printer command that takes the job and ends well: no error, the job in its output.
TEST(DocumentPrinter, RealPrinterCommand_JobPrinted) {
    testing_support::ScratchDirectory out;
    const auto printer =
        makeHostPrinter("|dd status=none of=" + (out / "JOB").string(), out.path());
    InstructionsMenu menu(printer.get());
    menu.writeDoc(MenuMachine::numberedLines(3));
    menu.startPrinting();
    EXPECT_EQ(menu.row(25), padded(""));
    EXPECT_EQ(printedLines(out.read("JOB")), MenuMachine::numberedLines(3));
}

}  // namespace
}  // namespace quill
