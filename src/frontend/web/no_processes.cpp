// The browser starts no processes. Emscripten's C library lacks posix_spawnp, which the host
// printer uses for a "|command" printer; here it fails as for a command that cannot be
// started, so such a printer does not answer (Device Timeout) like on any host without it.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
