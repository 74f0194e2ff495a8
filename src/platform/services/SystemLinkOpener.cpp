#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/services/ShareSheet.h"
#include "platform/services/WebAddress.h"

extern char** environ;

namespace engine {

bool SystemLinkOpener::open(const std::string& url) {
    std::string why;
    if (!parseWebAddress(url, &why)) {
        // Refusals name what is wrong, never echo the address: it may be a megabyte of anything.
        std::fprintf(stderr, "links: refusing an address: %s\n", why.c_str());
        return false;
    }
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        std::fprintf(stderr, "links: cannot start %s: %s\n", program.c_str(), std::strerror(err));
        return false;
    }
    // The opener may keep running as long as the browser it started: reap it off the game's
    // thread so it neither blocks a frame nor stays a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
