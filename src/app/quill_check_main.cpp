// quill-check: lists what the player would stop or fail on in a show and its linked shows.
#include <iostream>
#include <string>
#include <vector>

#include "tools/checker/show_checker.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quill::show_checker::runShowChecker(args, std::cout, std::cerr);
}
