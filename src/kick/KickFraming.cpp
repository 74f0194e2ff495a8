#include "kick/KickFraming.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Nothing framed may come nearer the eye than this (metres).
constexpr float kNearest = 1.0f;

// Half the size of each mesh kind's model, before its part's scale.
Vec3 halfExtent(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::Cylinder:
        case engine::MeshKind::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case engine::MeshKind::Plane:
        case engine::MeshKind::Grid:
            return {5.0f, 0.0f, 5.0f};
        default:
            return Vec3(0.5f);
    }
}

// The shift range along one screen axis that keeps every point inside [low, high] of the
// lens at a pull-back: a point at camera x and depth z stays inside while the shift lies in
// [x - high * (z + pullBack) * tanHalf, x - low * (z + pullBack) * tanHalf].
struct Interval {
    float lo = -1e30f, hi = 1e30f;
};

Interval shiftRange(std::span<const Vec3> points, float pullBack, float tanHalf, float low,
                    float high, bool vertical) {
    Interval r;
    for (const Vec3& p : points) {
        const float across = vertical ? p.y : p.x;
        const float reach = (p.z + pullBack) * tanHalf;
        r.lo = std::max(r.lo, across - high * reach);
        r.hi = std::min(r.hi, across - low * reach);
    }
    return r;
}

bool holds(std::span<const Vec3> points, const FramingLens& lens, float widen, float pullBack,
           float maxShift) {
    for (const Vec3& p : points)
        if (p.z + pullBack < kNearest) return false;
    const Interval x =
        shiftRange(points, pullBack, lens.tanHalfX * widen, lens.left, lens.right, false);
    const Interval y =
        shiftRange(points, pullBack, lens.tanHalfY * widen, lens.bottom, lens.top, true);
    return x.lo <= x.hi && y.lo <= y.hi && x.lo <= maxShift && x.hi >= -maxShift &&
           y.lo <= maxShift && y.hi >= -maxShift;
}

// Every bound only widens as the view widens or moves back, so the least value that holds is
// found by halving.
template <class Holds>
float least(float lo, float hi, Holds&& holdsAt) {
    for (int i = 0; i < 30 && hi - lo > 1e-4f * std::max(1.0f, hi); ++i) {
        const float mid = (lo + hi) / 2;
        (holdsAt(mid) ? hi : lo) = mid;
    }
    return hi;
}

float pick(const Interval& r, float preferred, float maxShift) {
    const float lo = std::max(r.lo, -maxShift), hi = std::min(r.hi, maxShift);
    if (lo > hi) return std::clamp((r.lo + r.hi) / 2, -maxShift, maxShift);
    return std::clamp(preferred, lo, hi);
}

// Hands every world corner of the shown model parts under `o` to `use`. The framing asks for
// them every frame, so each part's model matrix is multiplied out once for its eight corners.
template <class Use>
void forEachModelCorner(GameObject& o, Use&& use) {
    if (!o.activeInHierarchy()) return;
    o.visit([&](GameObject& part) {
        if (!part.activeInHierarchy()) return;
        const auto* r = part.getComponent<engine::MeshRenderer>();
        if (!r || !r->visible) return;
        const engine::Mat4 toWorld = part.localToWorld();
        for (const engine::MeshPart& mesh : r->parts()) {
            const engine::Mat4 model = toWorld * mesh.local;
            const Vec3 h = halfExtent(mesh.mesh);
            for (int c = 0; c < 8; ++c) {
                const engine::Vec4 local(c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z,
                                         1.0f);
                use(Vec3(model * local));
            }
        }
    });
}

}  // namespace

FramingLens framingLens(const engine::Camera& camera, const engine::Display& display, float side,
                        float top, float bottom) {
    FramingLens lens;
    const float aspect = display.aspect();
    lens.tanHalfY = std::tan(glm::radians(camera.verticalFov(aspect)) * 0.5f);
    lens.tanHalfX = lens.tanHalfY * aspect;
    lens.left = -1 + 2 * side;
    lens.right = 1 - 2 * side;
    lens.bottom = -1 + 2 * bottom;
    lens.top = 1 - 2 * top;
    return lens;
}

FrameFit fitFrame(std::span<const Vec3> points, const FramingLens& lens, Vec2 preferred,
                  const FramingLimits& limits) {
    FrameFit fit;
    const float maxShift = limits.maxShift;
    float widen = 1, pullBack = 0;
    auto widenedHolds = [&](float w) { return holds(points, lens, w, 0, maxShift); };
    auto pulledHolds = [&](float d) { return holds(points, lens, limits.maxWiden, d, maxShift); };
    if (!points.empty() && !widenedHolds(1)) {
        if (widenedHolds(limits.maxWiden)) {
            widen = least(1, limits.maxWiden, widenedHolds);
        } else {
            widen = limits.maxWiden;
            fit.fits = pulledHolds(limits.maxPullBack);
            pullBack = fit.fits ? least(0, limits.maxPullBack, pulledHolds) : limits.maxPullBack;
        }
    }
    fit.widen = widen;
    if (points.empty()) {
        fit.offset = {std::clamp(preferred.x, -maxShift, maxShift),
                      std::clamp(preferred.y, -maxShift, maxShift), 0};
        return fit;
    }
    const Interval x =
        shiftRange(points, pullBack, lens.tanHalfX * widen, lens.left, lens.right, false);
    const Interval y =
        shiftRange(points, pullBack, lens.tanHalfY * widen, lens.bottom, lens.top, true);
    if (fit.fits) {
        fit.offset = {pick(x, preferred.x, maxShift), pick(y, preferred.y, maxShift), -pullBack};
    } else {
        fit.offset = {std::clamp((x.lo + x.hi) / 2, -maxShift, maxShift),
                      std::clamp((y.lo + y.hi) / 2, -maxShift, maxShift), -pullBack};
    }
    return fit;
}

void addModelCorners(GameObject& o, std::vector<Vec3>& out) {
    forEachModelCorner(o, [&](const Vec3& p) { out.push_back(p); });
}

void KickFraming::describe(engine::Fields& f) {
    f.add("clearSide", clearSide);
    f.add("clearTop", clearTop);
    f.add("clearBottom", clearBottom);
}

engine::Camera* KickFraming::camera() const { return object().getComponent<engine::Camera>(); }

bool KickFraming::chairInFlight() const {
    if (!kick || !kick->kickChair || kick->actionID != 2 || kick->kickChairDetected) return false;
    const auto* body = kick->kickChair->getComponent<engine::RigidBody>();
    return body && !body->isKinematic();
}

namespace {

// The corners of the box around an object's models: few points for the fit, whatever the
// models are made of.
void addBoxCorners(GameObject& o, std::vector<Vec3>& out) {
    bool any = false;
    Vec3 lo(0.0f), hi(0.0f);
    forEachModelCorner(o, [&](const Vec3& p) {
        lo = any ? glm::min(lo, p) : p;
        hi = any ? glm::max(hi, p) : p;
        any = true;
    });
    if (!any) return;
    for (int c = 0; c < 8; ++c)
        out.push_back({c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z});
}

}  // namespace

std::vector<Vec3> KickFraming::framedPoints() const {
    std::vector<Vec3> points;
    if (!kick) return points;
    if (GameObject* bp = kick->bossParent()) addBoxCorners(*bp, points);
    // A chair that has fallen into the water is no longer part of the picture.
    if (kick->kickChair && kick->kickChair->position().y > -0.5f)
        addBoxCorners(*kick->kickChair, points);
    if (kick->nextPlatform) addBoxCorners(*kick->nextPlatform, points);
    return points;
}

FrameFit KickFraming::target(const engine::Display& display) const {
    const engine::Camera* cam = camera();
    if (!cam || !kick || !kick->enabled() || display.width <= 0 || display.height <= 0) return {};
    const GameObject& eye = object();
    const engine::Quat toCamera = glm::inverse(eye.rotation());
    std::vector<Vec3> points = framedPoints();
    for (Vec3& p : points) p = toCamera * (p - eye.position());
    Vec2 preferred(0.0f);
    if (chairInFlight()) {
        const Vec3 chair = toCamera * (kick->kickChair->position() - eye.position());
        preferred = {chair.x, chair.y};
    }
    // The lens as the camera has it, without the widening this puts on it.
    FramingLens lens = framingLens(*cam, display, clearSide, clearTop, clearBottom);
    lens.tanHalfX /= widen_;
    lens.tanHalfY /= widen_;
    return fitFrame(points, lens, preferred, limits);
}

void KickFraming::start() {
    if (const engine::Camera* cam = camera()) ownFieldOfView_ = cam->fieldOfView;
}

void KickFraming::apply(engine::Camera& cam) const {
    const float halfTan = std::tan(glm::radians(ownFieldOfView_) * 0.5f) * widen_;
    cam.fieldOfView = glm::degrees(2.0f * std::atan(halfTan));
}

void KickFraming::update() {
    engine::Camera* cam = camera();
    if (!cam) return;
    const main* m = kick ? kick->mainRef : nullptr;
    // Every other mode's viewpoint is exactly the camera's.
    if (!m || m->mode != kKick) {
        if (widen_ != 1.0f || cam->viewOffset != Vec3(0.0f)) {
            widen_ = 1.0f;
            cam->viewOffset = Vec3(0.0f);
            apply(*cam);
        }
        return;
    }
    const FrameFit fit = target(engine::uiDisplay(world()));
    const float dt = float(world().clock().deltaTime());
    const float k = 1.0f - std::exp(-easing * dt);
    cam->viewOffset += (fit.offset - cam->viewOffset) * k;
    widen_ += (fit.widen - widen_) * k;
    apply(*cam);
}

}  // namespace tumbleseat
