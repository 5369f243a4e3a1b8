#include "console/roles/programs.h"

#include <optional>
#include <string>

#include "console/dos/drives.h"
#include "console/model/console_core.h"

namespace quill {

namespace {
constexpr std::string_view kProgramExtension = ".EXE";
}  // namespace

void Programs::runProgram(std::string_view name) {
    const auto program = core_.step("RunProgram", [&]() -> std::optional<std::filesystem::path> {
        std::string fileName(name);
        if (fileName.find('.') == std::string::npos) fileName += kProgramExtension;
        const ResolvedName file = drives_.resolve(fileName);
        const auto path = drives_.find(file);
        if (!path) fail(ErrorCode::FileNotFound);
        if (!starter_ || !starter_->canStart(*path)) fail(ErrorCode::OutOfMemory);
        return path;
    });
    if (!program) return;
    starter_->startAfterEnd(*program);
    core_.endProgram(ProgramEnd::Kind::ProgramStarted);
}

}  // namespace quill
