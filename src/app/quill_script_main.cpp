// quill-script SCRIPT | -: runs QUILLOMATIC on the headless machine, driven by a script; the
// working directory is drive C:.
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
    quill::HeadlessMachine machine;
    quill::ScriptDriver driver(machine, std::cout, std::cerr);
    return driver.run(path == "-" ? std::cin : file);
}
