// The show-file reader on any file: the table keeps within 200 events and 255 characters a
// text, the only errors are the file's end (62) or an unreadable file, and a show read this way
// is written and read back with the same events (a double quote stored as an apostrophe).
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_machine.h"
#include "show/files/show_file.h"

using namespace quill;

namespace {

ShowEventTable firstRead;
ShowEventTable readBack;
std::vector<ErrorCode> raised;
std::vector<ErrorCode> raisedAgain;

void readWriteRead(Console& c) {
    std::vector<ErrorCode>* errors = &raised;
    c.control().setErrorHandler([&errors](ErrorCode code, Place) {
        errors->push_back(code);
        return ErrorAnswer::Next;
    });
    ClearShowEventTable(firstRead);
    ClearShowEventTable(readBack);
    ReadShowFile(c, firstRead, "SHOW.SHW");
    errors = &raisedAgain;
    WriteShowFile(c, firstRead, "BACK.SHW");
    ReadShowFile(c, readBack, "BACK.SHW");
}

void checkTable(const ShowEventTable& table) {
    FUZZ_CHECK(table.eventNumber >= 0 && table.eventNumber <= MAX_SHOW_EVENTS);
    for (const ShowEvent& text : table.slots) FUZZ_CHECK(text.size() <= kMaxRecordLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzMachine machine(readWriteRead);
    std::ofstream(machine.directory() / "SHOW.SHW", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    raised.clear();
    raisedAgain.clear();
    machine.serveOne(1, 3);

    for (const ErrorCode code : raised) FUZZ_CHECK(code == ErrorCode::InputPastEnd);
    FUZZ_CHECK(raisedAgain.empty());
    checkTable(firstRead);
    checkTable(readBack);
    FUZZ_CHECK(readBack.eventNumber == firstRead.eventNumber);
    for (int k = 1; k <= firstRead.eventNumber; ++k) {
        std::string stored = firstRead.slots[static_cast<std::size_t>(k)];
        std::replace(stored.begin(), stored.end(), '"', '\'');
        FUZZ_CHECK(readBack.slots[static_cast<std::size_t>(k)] == stored);
    }
    return 0;
}
