// quill-script [--play SHOW.SHW [--loop]] SCRIPT | -: runs QUILLOMATIC on the headless machine,
// driven by a script; the working directory is drive C:, and QUIL_DRIVE_X maps drive X: to a
// directory. --play starts straight in the player with that show.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/play_options.h"
#include "frontend/headless/end_signals.h"
#include "frontend/headless/script_driver.h"
#include "package_info.h"
#include "shell/menu_shell.h"

int main(int argc, char** argv) {
    CLI::App app{"Runs QUILLOMATIC on the headless machine, driven by a script; see README.md.",
                 "quill-script"};
    app.set_version_flag("--version", app.get_name() + " " + quill::package::kVersion);
    std::string path;
    app.add_option("SCRIPT", path, "the script, or - for standard input")->required();
    quill::StartOptions options;
    quill::addPlayOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : quill::kScriptBadLine;
    }
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            std::cerr << "quill-script: cannot read " << path << "\n";
            return quill::kScriptBadLine;
        }
    }
    // The program's thread must not take SIGINT or SIGTERM: they end the run in order, below.
    quill::EndSignals::block();
    quill::HeadlessSetup setup;
    setup.rescueUnsavedWork = true;
    setup.drives = quill::hostDriveMap(std::filesystem::current_path(), [](std::string_view name) {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    quill::HeadlessMachine machine(
        [&options](quill::Console& c) { quill::runQuillomatic(c, options); }, std::move(setup));
    // A signal switches the machine off as closing the window does (an unsaved show is written
    // to its rescue file), then ends the run with the status of that signal.
    const quill::EndSignals signals([&machine](int signal) {
        machine.switchOff();
        std::_Exit(128 + signal);
    });
    quill::ScriptDriver driver(machine, std::cout, std::cerr);
    const int status = driver.run(path == "-" ? std::cin : file);
    // A script that has run to its end switches the machine off as a matter of course: what it
    // typed can be typed again, so that end leaves no rescue file.
    quill::hostSide(machine.console()).setRescueUnsavedWork(false);
    return status;
}
