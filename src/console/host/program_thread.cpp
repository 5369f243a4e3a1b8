#include "console/host/program_thread.h"

#include <cstdio>
#include <exception>

#include "console/console_host.h"

namespace quill {

ProgramEnd::Kind runToEnd(Console& console, const std::function<void(Console&)>& program) {
    ProgramEnd::Kind kind = ProgramEnd::Kind::Normal;
    try {
        program(console);
    } catch (const ProgramEnd& end) {
        kind = end.kind;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillomatic: internal error: %s\n", e.what());
        kind = ProgramEnd::Kind::FatalError;
    } catch (const Jump&) {
        std::fprintf(stderr, "quillomatic: internal error: a jump with no re-entry point\n");
        kind = ProgramEnd::Kind::FatalError;
    }
    hostSide(console).markEnded(kind);
    return kind;
}

ProgramThread::ProgramThread(Console& console, Program program) : console_(console) {
    thread_ = std::thread(
        [this, program = std::move(program)] { static_cast<void>(runToEnd(console_, program)); });
}

ProgramThread::~ProgramThread() {
    if (thread_.joinable()) {
        if (!hostSide(console_).ended()) hostSide(console_).powerOff();
        thread_.join();
    }
}

void ProgramThread::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace quill
