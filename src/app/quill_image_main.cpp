// quill-image: the users' converter between PNG drawings and the suite's image files.
#include <iostream>
#include <string>
#include <vector>

#include "tools/image/image_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quill::image_tool::runImageTool(args, std::cout, std::cerr);
}
