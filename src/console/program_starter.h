// Starting another program in place of this one, as the host provides it.
#pragma once

#include <filesystem>

namespace quill {

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // Whether the host can start this file (it exists, may be executed, and is in a form the
    // host runs). Called on the program's thread inside a console step.
    virtual bool canStart(const std::filesystem::path& program) const = 0;
    // This program is ending so that `program` starts in its place. The frontend starts it
    // once it has shut down (the console's files are closed by then).
    virtual void startAfterEnd(const std::filesystem::path& program) = 0;
};

}  // namespace quill
