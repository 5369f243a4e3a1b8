// quill-export: writes what a viewer of a show would see as an animated GIF.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/export/show_export.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quill::show_export::runShowExport(args, std::cout, std::cerr, isatty(STDERR_FILENO));
}
