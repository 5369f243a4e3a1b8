#include "console/roles/program_control.h"

#include <cstdio>
#include <string>

#include "console/model/console_core.h"
#include "console/model/machine_costs.h"

namespace quill {

void ProgramControl::setErrorHandler(ErrorHandler handler) {
    core_.setErrorHandler(std::move(handler));
}

ProgramControl::PlaceScope::PlaceScope(ProgramControl& control, Place place)
    : core_(control.core_), previous_(core_.place()) {
    core_.setPlace(place);
}

ProgramControl::PlaceScope::~PlaceScope() {
    core_.setPlace(previous_);
}

void ProgramControl::fatalErrorReport(ErrorCode code) {
    core_.fatalErrorReport(code);
}

void ProgramControl::endProgram() {
    core_.boundary();
    core_.endProgram(ProgramEnd::Kind::Normal);
}

void ProgramControl::closeFiles() {
    core_.step("CloseFiles", [&] {
        for (auto& close : core_.closeAllFiles) close();
    });
}

void ProgramControl::noteAtEnd(std::string_view screenLine, std::string_view hostLine) noexcept {
    try {
        if (!screenLine.empty()) {
            core_.underLock([&] {
                core_.display.printItem(screenLine);
                core_.display.lineBreak();
            });
        }
    } catch (...) {  // the screen is a courtesy; the host's line below is the record
    }
    std::fprintf(stderr, "quillomatic: %.*s\n", static_cast<int>(hostLine.size()), hostLine.data());
}

void ProgramControl::raiseError(ErrorCode code) {
    core_.step("Calculation", [&] { fail(code); });
}

void ProgramControl::waitForEvent() {
    core_.step("Wait", [&] { core_.pollWait(); });
}

ProgramControl::PacedTogether::PacedTogether(ProgramControl& control) : core_(control.core_) {
    core_.underLock([&] { core_.holdPacing(true); });
}

ProgramControl::PacedTogether::~PacedTogether() {
    core_.underLock([&] { core_.holdPacing(false); });
}

void ProgramControl::chargeWork(ProgramWork work) {
    core_.step("Work", [&] {
        core_.chargeWork(machine_costs::kStatement * work.statements +
                         machine_costs::kOperation * work.operations +
                         machine_costs::kWordMoved * work.wordsMoved);
    });
}

}  // namespace quill
