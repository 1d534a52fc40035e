#include <spawn.h>

#include <cerrno>

// A web page starts no programs, and the browser's C library has the declaration without a
// body. The desktop's helpers that would (the URL opener, the font finder) then fail as
// they do where the program is missing, and the page goes on without them.
extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}
