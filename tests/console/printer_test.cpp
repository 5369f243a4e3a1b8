#include "console/roles/printer.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/host/host_printer.h"
#include "console_test_support.h"

namespace quill {
namespace {

using testing_support::recordErrors;
using testing_support::ScratchDirectory;

TEST(PrinterLineBytes, CrLfAndABreakAfter80) {
    EXPECT_EQ(printerLineBytes(""), "\r\n");
    EXPECT_EQ(printerLineBytes("HELLO"), "HELLO\r\n");
    EXPECT_EQ(printerLineBytes(std::string(80, 'a')), std::string(80, 'a') + "\r\n");
    EXPECT_EQ(printerLineBytes(std::string(81, 'a')), std::string(80, 'a') + "\r\na\r\n");
    EXPECT_EQ(printerLineBytes(std::string(200, 'b')), std::string(80, 'b') + "\r\n" +
                                                           std::string(80, 'b') + "\r\n" +
                                                           std::string(40, 'b') + "\r\n");
}

// Prints the lines on a machine with `printer` (the recording one when null), closes all files.
std::vector<ErrorCode> printLines(const std::vector<std::string>& lines, PrinterSink* printer,
                                  std::string* recorded = nullptr) {
    std::vector<ErrorCode> errors;
    HeadlessSetup setup;
    setup.printer = printer;
    HeadlessMachine m(
        [&](Console& c) {
            recordErrors(c, errors);
            for (const auto& line : lines) c.printer().printLine(line);
            c.files().closeFiles();
        },
        std::move(setup));
    if (recorded) *recorded = m.takePrinted();
    return errors;
}

TEST(ConsolePrinter, LongLineBytes) {
    std::string printed;
    const std::string line = std::string(80, 'x') + "yz";
    EXPECT_EQ(printLines({line, ""}, nullptr, &printed), std::vector<ErrorCode>{});
    EXPECT_EQ(printed, std::string(80, 'x') + "\r\nyz\r\n\r\n");
}

TEST(ConsolePrinter, UnopenablePrinterRaises24) {
    ScratchDirectory dir;
    const auto printer = makeHostPrinter((dir / "missing-directory/LPT1.TXT").string(), dir.path());
    EXPECT_EQ(printLines({"A"}, printer.get()), std::vector<ErrorCode>{ErrorCode::DeviceTimeout});
    const auto command = makeHostPrinter("|/no/such/printer-command", dir.path());
    EXPECT_EQ(printLines({"A"}, command.get()), std::vector<ErrorCode>{ErrorCode::DeviceTimeout});
    // A pipe that nobody reads: opening it would wait for a reader for ever.
    ASSERT_EQ(::mkfifo((dir / "LPT1").c_str(), 0644), 0);
    const auto pipe = makeHostPrinter((dir / "LPT1").string(), dir.path());
    EXPECT_EQ(printLines({"A"}, pipe.get()), std::vector<ErrorCode>{ErrorCode::DeviceTimeout});
}

TEST(ConsolePrinter, PrinterThatTakesNothing_Raises24InsteadOfWaitingForEver) {
    ScratchDirectory dir;
    // The command never reads its input, so a job larger than a pipe holds cannot be sent.
    const auto printer = makeHostPrinter("|sleep 2", dir.path(), std::chrono::milliseconds(50));
    EXPECT_EQ(printLines({std::string(200000, 'x')}, printer.get()),
              std::vector<ErrorCode>{ErrorCode::DeviceTimeout});
}

// A printer command that fails its job raises 25 once: at the write that finds it gone, or
// at the job's end by its exit status (grep reads the whole job and ends with 1: no match).
TEST(ConsolePrinter, CommandThatEndsWithAnError_Raises25Once) {
    ScratchDirectory dir;
    for (const char* command : {"|false", "|grep -q ABSENT"}) {
        const auto printer = makeHostPrinter(command, dir.path());
        EXPECT_EQ(printLines({"A"}, printer.get()), std::vector<ErrorCode>{ErrorCode::DeviceFault})
            << command;
    }
    const auto content = makeHostPrinter("|grep -q B", dir.path());
    EXPECT_EQ(printLines({"A", "B"}, content.get()), std::vector<ErrorCode>{});
}

TEST(ConsolePrinter, NoRoomForTheOutputRaises27) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    const auto printer = makeHostPrinter("/dev/full", "/");
    EXPECT_EQ(printLines({"A"}, printer.get()), std::vector<ErrorCode>{ErrorCode::OutOfPaper});
}

TEST(HostPrinter, DefaultFileInTheWorkingDirectoryIsAppendedTo) {
    ScratchDirectory dir;
    dir.write("LPT1.TXT", "before\r\n");
    const auto printer = makeHostPrinter("", dir.path());
    EXPECT_EQ(printLines({"ONE", "TWO"}, printer.get()), std::vector<ErrorCode>{});
    EXPECT_EQ(printLines({"THREE"}, printer.get()), std::vector<ErrorCode>{});
    EXPECT_EQ(dir.read("LPT1.TXT"), "before\r\nONE\r\nTWO\r\nTHREE\r\n");
}

TEST(HostPrinter, CommandGetsTheJobOnItsInput_NoShell) {
    ScratchDirectory dir;
    // The arguments are split at blanks and passed as they are: a shell would have ended the
    // command at the ";" and written the file "job".
    const auto printer =
        makeHostPrinter("|dd status=none of=" + (dir / "job;x").string(), dir.path());
    EXPECT_EQ(printLines({"LINE 1", "LINE 2"}, printer.get()), std::vector<ErrorCode>{});
    EXPECT_EQ(dir.names(), std::vector<std::string>{"job;x"});
    EXPECT_EQ(dir.read("job;x"), "LINE 1\r\nLINE 2\r\n");
}

// The window and the terminal take SIGINT and SIGTERM from a signalfd, blocked in every
// thread; a printer command starts with no signal blocked, so the SIGTERM that abandons a
// failed job ends it. cp copies its own status, whose SigBlk line is its blocked signals.
TEST(HostPrinter, CommandStartsWithNoSignalBlocked) {
    ScratchDirectory dir;
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    const auto printer =
        makeHostPrinter("|cp /proc/self/status " + (dir / "status").string(), dir.path());
    printLines({"A"}, printer.get());  // cp reads nothing: the job may or may not fail
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    std::istringstream status(dir.read("status"));
    std::string line;
    std::optional<unsigned long long> mask;
    while (std::getline(status, line))
        if (line.rfind("SigBlk:", 0) == 0) mask = std::strtoull(line.c_str() + 7, nullptr, 16);
    ASSERT_TRUE(mask) << "no SigBlk line in the command's status";
    EXPECT_EQ(*mask, 0u);
}

}  // namespace
}  // namespace quill
