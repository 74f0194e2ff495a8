/*
 * Builds keyframed clips and answers what a track's value is at a given time. Each typed builder
 * packs its keys into Vec4 form and hands them to one gate, which refuses unusable tracks and
 * sorts the rest. Sampling relies on that gate and does not check again. A player first maps its
 * running time to a clip time, then samples each track with it.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

template <class T, class F>
std::vector<Keyframe<Vec4>> packKeys(const std::vector<Keyframe<T>>& keys, F pack) {
    std::vector<Keyframe<Vec4>> out;
    out.reserve(keys.size());
    for (const auto& k : keys) out.push_back({k.time, pack(k.value)});
    return out;
}

Vec4 packVec3(const Vec3& v) { return Vec4(v, 0.0f); }
bool finite(const Vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

Vec4 packBool(bool b) { return Vec4(b ? 1.0f : 0.0f, 0, 0, 0); }

}  // namespace

// Needs at least one key and keys in time order, both of which addTrack ensures.
Vec4 AnimationTrack::sample(float time) const {
    // These two returns also guarantee that the search below finds a key with another before it,
    // so stepping back and dereferencing are both valid. When two inner keys share a time, the
    // later one becomes `prev` at that moment, which gives a clean jump.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after `time`; the one before it is at or before `time`.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe<Vec4>& k) { return t < k.time; });
    const auto prev = next - 1;
    // A switch holds its last key until the next is reached: on at 0 s and off at 2 s still reads
    // on at 1.9 s.
    if (isStep()) return prev->value;
    const float span = next->time - prev->time;
    const float f = span > 0 ? (time - prev->time) / span : 1.0f;
    if (property == TrackProperty::LocalRotation) {
        // The quaternion constructor takes w first, while the packed form keeps it last.
        const Quat a(prev->value.w, prev->value.x, prev->value.y, prev->value.z);
        const Quat b(next->value.w, next->value.x, next->value.y, next->value.z);
        const Quat q = glm::slerp(a, b, f);  // glm's slerp takes the shorter arc
        return Vec4(q.x, q.y, q.z, q.w);
    }
    // Euler angles are blended as plain numbers too, so keys of 350 and 10 degrees pass through
    // 180 halfway, not through 0.
    return glm::mix(prev->value, next->value, f);
}

AnimationClip::AnimationClip(float lengthSeconds, bool loop) : length_(lengthSeconds), loop_(loop) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        std::fprintf(stderr, "AnimationClip: length %g s refused, using 0\n", lengthSeconds);
        length_ = 0;
    }
}

// A refused track leaves the clip as it was and still returns it, so a chain of builder calls
// carries on.
AnimationClip& AnimationClip::addTrack(AnimationTrack track) {
    if (track.keys.empty()) {
        std::fprintf(stderr, "AnimationClip: track on '%s' has no keys, ignored\n",
                     track.path.c_str());
        return *this;
    }
    // One bad key drops the whole track. This has to precede the sort, because a NaN time has no
    // consistent order.
    for (const auto& k : track.keys)
        if (!std::isfinite(k.time) || !finite(k.value)) {
            // Written into poses, such a key would trip the transform's own checks every frame.
            std::fprintf(stderr, "AnimationClip: track on '%s' has a non-finite key, ignored\n",
                         track.path.c_str());
            return *this;
        }
    // Stable, so keys with equal times stay in the caller's order, which decides the value on each
    // side of a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::position(std::string path, std::vector<Keyframe<Vec3>> keys) {
    return addTrack({std::move(path), TrackProperty::LocalPosition, {}, packKeys(keys, packVec3)});
}

AnimationClip& AnimationClip::eulerRotation(std::string path, std::vector<Keyframe<Vec3>> degrees) {
    return addTrack(
        {std::move(path), TrackProperty::LocalEulerRotation, {}, packKeys(degrees, packVec3)});
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Keyframe<Quat>> keys) {
    return addTrack(
        {std::move(path), TrackProperty::LocalRotation, {}, packKeys(keys, [](const Quat& q) {
             // Slerp expects unit quaternions, so keys are normalised once here instead of at
             // every sample.
             const Quat n = glm::normalize(q);
             return Vec4(n.x, n.y, n.z, n.w);
         })});
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<Keyframe<Vec3>> keys) {
    return addTrack({std::move(path), TrackProperty::LocalScale, {}, packKeys(keys, packVec3)});
}

AnimationClip& AnimationClip::color(std::string path, std::vector<Keyframe<Color>> keys) {
    return addTrack({std::move(path), TrackProperty::Color, {}, packKeys(keys, [](const Color& c) {
                         return c;
                     })});
}

AnimationClip& AnimationClip::active(std::string path, std::vector<Keyframe<bool>> keys) {
    return addTrack({std::move(path), TrackProperty::Active, {}, packKeys(keys, packBool)});
}

// The only builder that fills in the component type; the others leave it empty.
AnimationClip& AnimationClip::behaviourEnabled(std::string path, std::string componentType,
                                               std::vector<Keyframe<bool>> keys) {
    return addTrack({std::move(path), TrackProperty::BehaviourEnabled, std::move(componentType),
                     packKeys(keys, packBool)});
}

// With a length of 2 s, a state time of 5 s gives 1 when looping and 2 when not; exactly 2 s wraps
// to 0 when looping. The zero length test also keeps fmod from dividing by zero. The remainder is
// taken in double before narrowing, so a long-running loop keeps its precision.
float AnimationClip::clipTime(double stateSeconds) const {
    if (length_ <= 0 || stateSeconds <= 0) return 0;
    if (!loop_) return float(std::min<double>(stateSeconds, length_));
    return float(std::fmod(stateSeconds, double(length_)));
}

}  // namespace engine
