// DOS-name validation and drive mapping on any text: a name that is taken has the shape of an
// 8.3 name, reads back from its own file name, and resolves to a path inside its drive's
// directory; drive settings of any text map only letters.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <optional>
#include <string>

#include "console/console_failure.h"
#include "console/dos/dos_name.h"
#include "console/dos/drives.h"
#include "fuzz_check.h"

using namespace quill;

namespace {

bool upperPart(const std::string& part, std::size_t longest) {
    if (part.size() > longest) return false;
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte > 0x7E || std::islower(byte) || c == '.' || c == '/' || c == '\\' ||
            c == ':')
            return false;
    }
    return true;
}

void checkName(const DosName& name, bool pattern) {
    FUZZ_CHECK(!name.name.empty() || pattern);
    FUZZ_CHECK(upperPart(name.name, 8));
    FUZZ_CHECK(upperPart(name.extension, 3));
    FUZZ_CHECK(listingEntry(name).size() == 12);
    FUZZ_CHECK(!name.drive || (*name.drive >= 'A' && *name.drive <= 'Z'));
}

void checkResolved(const Drives& drives, const std::string& text,
                   const std::optional<DosName>& name) {
    try {
        const ResolvedName resolved = drives.resolve(text);
        FUZZ_CHECK(name && resolved.name == *name);
        const auto path = Drives::newFile(resolved);
        FUZZ_CHECK(path == resolved.directory / resolved.name.fileName());
        FUZZ_CHECK(resolved.name.fileName().find('/') == std::string::npos);
    } catch (const ConsoleFailure& failure) {
        FUZZ_CHECK(failure.code == ErrorCode::BadFileName ||
                   failure.code == ErrorCode::DiskNotReady);
        FUZZ_CHECK(failure.code != ErrorCode::BadFileName || !name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path directory = fuzzing::scratchDirectory();
    FuzzedDataProvider input(data, size);
    const std::string setting = input.ConsumeRandomLengthString(64);
    const char letter = input.ConsumeIntegral<char>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const auto name = parseDosName(text);
    if (name) {
        checkName(*name, false);
        FUZZ_CHECK(!isDeviceName(name->name));
        const auto again = parseDosName(name->fileName());
        FUZZ_CHECK(again && again->name == name->name && again->extension == name->extension);
        FUZZ_CHECK(matchesPattern(*parseDosPattern("*.*"), *name));
        FUZZ_CHECK(dosNameOfHostFile(name->fileName()).has_value());
    }
    if (const auto pattern = parseDosPattern(text)) {
        checkName(*pattern, true);
        if (name) FUZZ_CHECK(matchesPattern(*pattern, *name));
    }
    if (const auto host = dosNameOfHostFile(text)) checkName(*host, false);

    // Drive C: is the scratch directory; the fuzzed letter gets the fuzzed setting, which a
    // relative path joins to the working directory.
    const DriveMap map = hostDriveMap(directory, [&](std::string_view key) {
        return key == std::string("QUIL_DRIVE_") + letter ? std::optional(setting) : std::nullopt;
    });
    for (char d = 'A'; d <= 'Z'; ++d) {
        const auto mapped = map.directory(d);
        if (d == 'C' && std::toupper(static_cast<unsigned char>(letter)) != 'C')
            FUZZ_CHECK(mapped == directory);
        if (mapped) FUZZ_CHECK(mapped->is_absolute());
    }
    checkResolved(Drives(map), text, name);
    return 0;
}
