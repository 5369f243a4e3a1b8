// The configuration dialog's questions, on text page 0 (not cleared first).
#include "shell/configuration.h"
#include "shell/shell_state.h"

namespace quill {

namespace {

constexpr std::string_view kTitle = "CONFIGURE PROGRAM";
constexpr std::string_view kConfigure = "Do you wish to configure the program (y/n)";
constexpr std::string_view kResolution =
    "Will you normally draw in medium or high resolution (m/h)?";
constexpr std::string_view kWorkspace =
    "What is the workspace drive designation (use RAM DISK if available)";
constexpr std::string_view kUpdate = "What is the desired workspace update frequency (default=8)";
constexpr std::string_view kSaveDrive = "What drive will you save completed drawings on ";

// Asks until `ask` gives a value; each refusal costs a beep and asks again on the next rows.
template <class Ask>
auto askUntilAccepted(Console& con, Ask ask) {
    for (;;) {
        if (auto accepted = ask()) return *accepted;
        con.speaker().beep();
    }
}

char askResolution(Console& con) {
    return askUntilAccepted(con, [&con]() -> std::optional<char> {
        con.screen().printText("", LineEnd::Break);
        con.screen().printText(kResolution, LineEnd::Break);
        const std::string key = con.keyboard().readKeys(1);
        if (key == "m" || key == "h") return key[0];
        return std::nullopt;
    });
}

std::string askDrive(Console& con, std::string_view prompt) {
    return askUntilAccepted(
        con, [&] { return acceptedDrive(con.keyboard().inputText({.prompt = prompt})); });
}

// Writes the defaults file from the shell's answers and rebuilds the menu. A retry after
// "Disk not Ready" enters here again, so the scratch file is written from its first byte.
[[noreturn]] void writeDefaultsAndRebuild(Shell& shell) {
    const FileActivity::Scope activity(shell.fileActivity, &writeDefaultsAndRebuild);
    writeDefaultsFile(shell.console, shell.defaults);
    throw Jump{ReentryPoint::BuildMenuPages};
}

}  // namespace

std::optional<std::string> acceptedDrive(std::string_view typed) {
    std::string drive = typed.empty() ? std::string("b") : std::string(typed);
    int c = static_cast<unsigned char>(drive.front());
    if (c > 70) c -= 32;
    if (c < 41 || c > 70) return std::nullopt;
    if (drive.size() == 1) drive += ':';
    return drive;
}

Single updateFrequencyOf(Single typed) {
    const Single sum = typed + Single(1);
    return sum == Single(1) ? Single(9) : sum;
}

void configureProgram(Shell& shell) {
    Console& con = shell.console;
    Screen& screen = con.screen();
    screen.selectScreen({.writtenPage = 0, .shownPage = 0});
    screen.printAt(1, 30, kTitle, LineEnd::Break);
    screen.printText("", LineEnd::Break);
    screen.printText(kConfigure, LineEnd::Break);
    if (con.keyboard().readKeys(1) != "y") {
        screen.selectScreen({.writtenPage = 1, .shownPage = 1});
        throw Jump{ReentryPoint::MenuKeyLoop};
    }
    DefaultsRecord& record = shell.defaults;
    record = DefaultsRecord{};
    record.resolution = askResolution(con);
    record.workspaceDrive = askDrive(con, kWorkspace);
    record.updateFrequency = updateFrequencyOf(con.keyboard().inputNumber({.prompt = kUpdate}));
    record.saveDrive = askDrive(con, kSaveDrive);
    shell.menuModeLeft = true;
    record.circleFactor = adjustRoundness(con);
    writeDefaultsAndRebuild(shell);
}

}  // namespace quill
