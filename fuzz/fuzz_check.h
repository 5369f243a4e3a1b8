// What every fuzz target shares: a check that stops the run with a message (so libFuzzer
// keeps the input as a crash), and a scratch directory on a memory file system for the
// targets that read files through a drive.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quill::fuzzing {

[[noreturn]] inline void broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

// A fresh directory, under /dev/shm when it exists, for the run's files.
inline std::filesystem::path scratchDirectory() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quill-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) broken("mkdtemp", __FILE__, __LINE__);
    return pattern;
}

}  // namespace quill::fuzzing

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::quill::fuzzing::broken(#condition, __FILE__, __LINE__))
