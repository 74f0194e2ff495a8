/*
 * Runs each candidate in a forked child, starting new ones while there is room and otherwise
 * waiting for whichever ends first. What a trial changes in its game ends with the child; only the
 * exit code is collected here.
 */
#include "app/autoplay/TrialPool.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace tumbleseat {

int trialsAtOnce(int requested) {
    if (requested > 0) return requested;
#ifdef __linux__
    // The processors this process may use, where the system tells (Linux's affinity mask).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::map<int, int> runForked(const std::vector<int>& args, int parallel,
                             const std::function<int(int)>& trial) {
    std::map<int, int> result;
    std::map<pid_t, int> running;
    std::size_t next = 0;
    // A child inherits unwritten output and would write it again at its exit.
    std::fflush(nullptr);
    while (next < args.size() || !running.empty()) {
        while (next < args.size() && int(running.size()) < std::max(1, parallel)) {
            const int arg = args[next++];
            const pid_t pid = fork();
            // `_exit` skips the stdio flush, so a trial that prints must flush for itself. The
            // clamp keeps 255 free for failures: a trial returning 300 reports 254.
            if (pid == 0) _exit(std::clamp(trial(arg), 0, kTrialFailed - 1));
            if (pid < 0) {
                result[arg] = kTrialFailed;
                continue;
            }
            running[pid] = arg;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        // An interrupted wait returns -1, which matches no entry, so the loop simply waits again.
        if (it == running.end()) continue;
        result[it->second] = WIFEXITED(status) ? WEXITSTATUS(status) : kTrialFailed;
        running.erase(it);
    }
    return result;
}

}  // namespace tumbleseat
