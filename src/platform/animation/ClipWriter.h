#pragma once
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/animation/AnimationClip.h"

namespace engine {

class GameObject;

/// Applies a sampled clip to the objects under an animator's object. Targets are looked up by
/// path on every write, so reparented, renamed or destroyed children are never written through
/// a stale pointer. Values equal to the current ones are not written again, so a clip at rest
/// does not bump pose versions. A track whose target is missing is reported once per writer.
class ClipWriter {
public:
    /// Writes every track of `clip` at `clipTime` (seconds). Writing an activation or a
    /// behaviour's enabled flag runs game code; `keepGoing` is asked after each such write and
    /// the remaining tracks are skipped once it says no (the animator was stopped meanwhile).
    void write(const AnimationClip& clip, float clipTime, GameObject& root,
               const std::function<bool()>& keepGoing);

    /// Forget reported tracks (a restarted animator reports them again).
    void clearReports() { reported_.clear(); }

private:
    void report(const AnimationTrack& track, const GameObject& root, const std::string& problem);

    std::unordered_set<const AnimationTrack*> reported_;
};

}  // namespace engine
