#include "frontend/headless/script_driver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <utility>
#include <vector>

#include "console/console_host.h"
#include "frontend/render/cp437.h"
#include "frontend/render/renderer.h"

namespace quill {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool pressCommand(ScriptDriver& d, std::string_view arg) {
    std::string_view name = arg;
    int count = 1;
    const auto blank = arg.find(' ');
    if (blank != std::string_view::npos && arg.size() > 1) {
        name = arg.substr(0, blank);
        const std::string_view number = trim(arg.substr(blank + 1));
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), count);
        if (ec != std::errc{} || end != number.data() + number.size() || count < 1) return false;
    }
    return d.machine().pressNamed(name, count);
}

bool typeCommand(ScriptDriver& d, std::string_view arg) {
    d.machine().type(arg);
    return true;
}

bool waitCommand(ScriptDriver& d, std::string_view arg) {
    double seconds = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), seconds);
    if (ec != std::errc{} || end != arg.data() + arg.size() || seconds < 0) return false;
    d.machine().wait(seconds);
    return true;
}

bool screenCommand(ScriptDriver& d, std::string_view arg) {
    const std::string text = d.machine().screenText();
    if (arg.empty()) {
        d.out() << text << std::flush;
        return true;
    }
    std::ofstream file{std::string(arg), std::ios::binary};
    file << text;
    return static_cast<bool>(file);
}

bool pngCommand(ScriptDriver& d, std::string_view arg) {
    if (arg.empty()) return false;
    const auto bytes = d.machine().png();
    std::ofstream file{std::string(arg), std::ios::binary};
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A number with at most `decimals` decimals, without trailing zeros: 440, 437.5, 4186.01.
std::string shortNumber(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    std::string s = text.str();
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// The tones played since the last call, one a line: frequency in Hz (0 a rest), duration in ms.
bool soundsCommand(ScriptDriver& d, std::string_view arg) {
    if (!arg.empty()) return false;
    for (const Tone& t : d.machine().takeTones())
        d.out() << shortNumber(t.frequency, 2) << " " << shortNumber(t.seconds * 1000, 3) << "\n";
    d.out() << std::flush;
    return true;
}

// What the printer received since the last call, its CR LF line ends as line breaks.
bool printerCommand(ScriptDriver& d, std::string_view arg) {
    if (!arg.empty()) return false;
    std::string_view bytes;
    const std::string printed = d.machine().takePrinted();
    bytes = printed;
    while (!bytes.empty()) {
        const auto end = bytes.find("\r\n");
        d.out() << render::cp437ToUtf8(bytes.substr(0, end)) << "\n";
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    }
    d.out() << std::flush;
    return true;
}

// The files of a drive (C: unless a letter is given) that have DOS names, in name order, one a
// line with its size in bytes: "DEMO.SHW 40".
bool filesCommand(ScriptDriver& d, std::string_view arg) {
    if (arg.size() == 2 && arg[1] == ':') arg.remove_suffix(1);
    if (arg.size() > 1 || (arg.size() == 1 && !std::isalpha(static_cast<unsigned char>(arg[0]))))
        return false;
    const char letter = arg.empty() ? kWorkingDrive : arg[0];
    const auto directory = d.machine().driveDirectory(letter);
    std::error_code error;
    if (!directory || !std::filesystem::is_directory(*directory, error)) {
        d.out() << "no disk in drive " << static_cast<char>(std::toupper(letter)) << ":\n"
                << std::flush;
        return true;
    }
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(*directory, error)) {
        const auto name = dosNameOfHostFile(entry.path().filename().string());
        if (name && entry.is_regular_file(error))
            files.emplace_back(name->fileName(), entry.file_size(error));
    }
    std::sort(files.begin(), files.end());
    for (const auto& [name, size] : files) d.out() << name << " " << size << "\n";
    d.out() << std::flush;
    return true;
}

}  // namespace

ScriptDriver::ScriptDriver(HeadlessMachine& machine, std::ostream& out, std::ostream& errors)
    : machine_(machine), out_(out), errors_(errors) {
    addCommand("press", pressCommand);
    addCommand("type", typeCommand);
    addCommand("wait", waitCommand);
    addCommand("screen", screenCommand);
    addCommand("png", pngCommand);
    addCommand("sounds", soundsCommand);
    addCommand("printer", printerCommand);
    addCommand("files", filesCommand);
}

void ScriptDriver::addCommand(std::string name, Command command) {
    for (auto& e : commands_) {
        if (e.name == name) {
            e.command = std::move(command);
            return;
        }
    }
    commands_.push_back({std::move(name), std::move(command)});
}

int ScriptDriver::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!machine_.ended() && std::getline(script, line)) {
        ++number;
        std::string_view text = line;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (trim(text).empty() || trim(text).front() == '#') continue;
        text.remove_prefix(text.find_first_not_of(" \t"));
        const auto blank = text.find(' ');
        const std::string_view name = text.substr(0, blank);
        // `type` keeps every blank of its text, trailing ones too; other arguments are trimmed.
        std::string_view argument =
            blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        if (name != "type") argument = trim(argument);
        const Entry* entry = nullptr;
        for (const auto& e : commands_)
            if (e.name == name) entry = &e;
        if (!entry || !entry->command(*this, argument)) {
            errors_ << "quill-script: bad script line " << number << ": " << line << "\n";
            return kScriptBadLine;
        }
    }
    return finish();
}

int ScriptDriver::finish() {
    if (!machine_.ended()) return kScriptNormalEnd;
    // A program start does not replace the driver: it names the program and ends normally.
    if (machine_.endKind() == ProgramEnd::Kind::ProgramStarted) {
        if (const auto program = machine_.startedProgram()) {
            out_ << "started " << program->string() << "\n" << std::flush;
            return kScriptNormalEnd;
        }
    }
    out_ << machine_.screenText() << std::flush;
    return machine_.endKind() == ProgramEnd::Kind::FatalError ? kScriptFatalError
                                                              : kScriptNormalEnd;
}

}  // namespace quill
