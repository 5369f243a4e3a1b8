#include "console/host/program_thread.h"

#include <cstdio>
#include <exception>
#include <string>

#include "console/console_failure.h"
#include "console/console_host.h"

namespace quill {

namespace {

void reportInternalError(const char* what) {
    std::fprintf(stderr, "quillomatic: internal error: %s\n", what);
}

// What escapes the program besides ProgramEnd is a fault of the program (nothing is left to
// take it): it is reported and the program ends as by a fatal error, instead of the process
// terminating.
ProgramEnd::Kind endOf(Console& console, const std::function<void(Console&)>& program) {
    try {
        program(console);
        return ProgramEnd::Kind::Normal;
    } catch (const ProgramEnd& end) {
        return end.kind;
    } catch (const std::exception& e) {
        reportInternalError(e.what());
    } catch (const ConsoleFailure& f) {
        const std::string what = "error " + std::to_string(static_cast<int>(f.code)) + " (" +
                                 std::string(standardText(f.code)) + ") outside an operation";
        reportInternalError(what.c_str());
    } catch (...) {  // such as a jump of the program with no re-entry point to take it
        reportInternalError("a throw that nothing in the program caught");
    }
    return ProgramEnd::Kind::FatalError;
}

}  // namespace

ProgramEnd::Kind runToEnd(Console& console, const std::function<void(Console&)>& program) {
    const ProgramEnd::Kind kind = endOf(console, program);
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
