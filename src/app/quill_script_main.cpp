// quill-script SCRIPT | -: runs QUILLOMATIC on the headless machine, driven by a script; the
// working directory is drive C:, and QUIL_DRIVE_X maps drive X: to a directory.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "frontend/headless/script_driver.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quill-script SCRIPT   (or - for standard input)\n";
        return quill::kScriptBadLine;
    }
    const std::string_view path = argv[1];
    std::ifstream file;
    if (path != "-") {
        file.open(argv[1]);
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
    quill::HeadlessMachine machine(std::move(setup));
    quill::ScriptDriver driver(machine, std::cout, std::cerr);
    return driver.run(path == "-" ? std::cin : file);
}
