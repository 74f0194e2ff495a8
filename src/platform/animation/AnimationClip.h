#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// What a track writes on its target object.
enum class TrackProperty {
    LocalPosition,       ///< Vec3, metres, linear
    LocalEulerRotation,  ///< Vec3, Euler degrees (z-x-y), each angle linear, then converted
    LocalRotation,       ///< Quat, spherical linear
    LocalScale,          ///< Vec3, linear
    Color,               ///< Color, linear, through the target's first Tintable component
    Active,              ///< bool, step: the target object's own active flag
    BehaviourEnabled,    ///< bool, step: `Behaviour::setEnabled` of a component named by type
};

/// A value at a time of the clip (seconds from the clip's start).
template <class T>
struct Keyframe {
    float time;
    T value;
};

/// One animated property of one object. Values of every kind are kept in a Vec4 (a Vec3 in
/// xyz, a Quat as x, y, z, w, a bool as x = 0 or 1) so sampling is one code path.
struct AnimationTrack {
    /// Child path from the animator's object, as `GameObject::find` takes it ("" = itself).
    std::string path;
    TrackProperty property = TrackProperty::LocalPosition;
    /// Component type name, for `BehaviourEnabled` tracks only.
    std::string componentType;
    /// Sorted by time; never empty.
    std::vector<Keyframe<Vec4>> keys;

    /// The value at a clip time (seconds): held before the first and after the last key.
    Vec4 sample(float time) const;
    bool isStep() const {
        return property == TrackProperty::Active || property == TrackProperty::BehaviourEnabled;
    }
};

/// A timeline of keyframed tracks. Built once (usually by the scene) and then shared,
/// read-only, by every state and animator that plays it.
class AnimationClip {
public:
    /// `lengthSeconds` of game time at speed 1; 0 makes a pose clip whose end is reached at
    /// once. A negative or non-finite length is refused with a message (0 is used).
    AnimationClip(float lengthSeconds, bool loop);

    float length() const { return length_; }
    bool loops() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Track builders: keys may come in any order; an empty key list is refused with a message.
    AnimationClip& position(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& eulerRotation(std::string path, std::vector<Keyframe<Vec3>> degrees);
    AnimationClip& rotation(std::string path, std::vector<Keyframe<Quat>> keys);
    AnimationClip& scale(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& color(std::string path, std::vector<Keyframe<Color>> keys);
    AnimationClip& active(std::string path, std::vector<Keyframe<bool>> keys);
    AnimationClip& behaviourEnabled(std::string path, std::string componentType,
                                    std::vector<Keyframe<bool>> keys);

    /// Clip time (seconds) for a time since the state was entered (seconds, already scaled by
    /// speed): wrapped into [0, length) when looping, held at the end otherwise.
    float clipTime(double stateSeconds) const;

private:
    AnimationClip& addTrack(AnimationTrack track);

    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
