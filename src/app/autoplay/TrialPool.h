#pragma once
#include <functional>
#include <map>
#include <vector>

namespace tumbleseat {

// Every perfect-player tool tries each candidate input in a copy of the game in exactly its
// current state: a forked child process, whose exit code is the trial's result. Forking is
// cheap beside re-simulating the run up to this point, and a deterministic game replays the
// same way in every child.

/// How many trials to run at once: `requested` when positive, else one per processor this
/// process may run on (its affinity mask, which a container or `taskset` narrows, not the
/// machine's whole count).
int trialsAtOnce(int requested);

/// A trial's result when its child died by a signal or could not be started.
inline constexpr int kTrialFailed = 255;

/// Runs `trial(arg)` for every argument in a forked child, at most `parallel` at a time, and
/// returns each argument's result: the child's exit code, which `trial` keeps below
/// kTrialFailed. This process's game is never played, whatever the trials do.
std::map<int, int> runForked(const std::vector<int>& args, int parallel,
                             const std::function<int(int)>& trial);

}  // namespace tumbleseat
