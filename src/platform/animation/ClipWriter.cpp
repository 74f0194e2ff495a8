/*
 * Samples each track of a clip at one time and writes the value to the object found by the track's
 * path, looked up again on every write. Transform and tint values are written only when they
 * differ from the current ones. Switching an object or a behaviour can run game code, so after
 * those writes the caller's keepGoing decides whether the remaining tracks are still written.
 */
#include "platform/animation/ClipWriter.h"

#include <cstdio>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Tintable.h"

namespace engine {

namespace {

Tintable* firstTintable(const GameObject& o) {
    // Takes the first match in component order and passes over components already marked for
    // destruction.
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->pendingDestroy()) return t;
    return nullptr;
}

}  // namespace

void ClipWriter::report(const AnimationTrack& track, const GameObject& root,
                        const std::string& problem) {
    // Keyed by the track's address, so a problem that recurs every frame is printed once, and a
    // second, different problem on the same track stays silent.
    if (!reported_.insert(&track).second) return;
    std::fprintf(stderr, "Animator on '%s': track '%s' %s\n", root.name().c_str(),
                 track.path.c_str(), problem.c_str());
}

void ClipWriter::write(const AnimationClip& clip, float clipTime, GameObject& root,
                       const std::function<bool()>& keepGoing) {
    for (const AnimationTrack& track : clip.tracks()) {
        GameObject* target = track.path.empty() ? &root : root.find(track.path);
        if (!target) {
            report(track, root, "has no target object");
            continue;
        }
        const Vec4 v = track.sample(clipTime);
        switch (track.property) {
            case TrackProperty::LocalPosition:
                if (Vec3(v) != target->localPosition()) target->setLocalPosition(Vec3(v));
                break;
            case TrackProperty::LocalEulerRotation: {
                // Normalized before the comparison, so that the value compared is the very one
                // that would be set.
                const Quat q = glm::normalize(eulerToQuat(Vec3(v)));
                if (q != target->localRotation()) target->setLocalRotation(q);
                break;
            }
            case TrackProperty::LocalRotation: {
                // The track holds x, y, z, w, while the glm constructor takes w first.
                const Quat q = glm::normalize(Quat(v.w, v.x, v.y, v.z));
                if (q != target->localRotation()) target->setLocalRotation(q);
                break;
            }
            case TrackProperty::LocalScale:
                if (Vec3(v) != target->localScale()) target->setLocalScale(Vec3(v));
                break;
            case TrackProperty::Color:
                if (Tintable* t = firstTintable(*target)) {
                    if (t->tint() != v) t->setTint(v);
                } else {
                    report(track, root, "targets an object with nothing to tint");
                }
                break;
            case TrackProperty::Active:
                // Exactly 0.5 counts as off.
                target->setActive(v.x > 0.5f);
                if (!keepGoing()) return;
                break;
            case TrackProperty::BehaviourEnabled: {
                auto* b = dynamic_cast<Behaviour*>(target->componentByType(track.componentType));
                // Null both when the component is missing and when it is not a Behaviour.
                if (!b) {
                    report(track, root, "has no behaviour '" + track.componentType + "'");
                    break;
                }
                b->setEnabled(v.x > 0.5f);
                if (!keepGoing()) return;
                break;
            }
        }
    }
}

}  // namespace engine
