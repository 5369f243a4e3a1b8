// A problem that stops the window before it opens, told where the user will see it: on
// standard error, and in a message box of the desktop when the program was not started from a
// terminal (from the desktop's menu or a file manager, where standard error is seen by no one).
#pragma once

#include <string>

namespace quill::window {

void tellStartProblem(const std::string& text);

}  // namespace quill::window
