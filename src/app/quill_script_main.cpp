// quill-script [--play SHOW.SHW [--loop]] SCRIPT | -: runs QUILLOMATIC on the headless machine,
// driven by a script; the working directory is drive C:, and QUIL_DRIVE_X maps drive X: to a
// directory. --play starts straight in the player with that show.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/play_options.h"
#include "frontend/headless/script_driver.h"
#include "shell/menu_shell.h"

int main(int argc, char** argv) {
    CLI::App app{"Runs QUILLOMATIC on the headless machine, driven by a script; see README.md.",
                 "quill-script"};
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
    quill::HeadlessSetup setup;
    setup.drives = quill::hostDriveMap(std::filesystem::current_path(), [](std::string_view name) {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
    quill::HeadlessMachine machine(
        [&options](quill::Console& c) { quill::runQuillomatic(c, options); }, std::move(setup));
    quill::ScriptDriver driver(machine, std::cout, std::cerr);
    return driver.run(path == "-" ? std::cin : file);
}
