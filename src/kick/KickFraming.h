#pragma once
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
struct Display;
class GameObject;
}  // namespace engine

namespace tumbleseat {

class KickModeManager;

/// A camera's lens on one screen, and the part of the picture that must hold what is framed,
/// in normalised device coordinates (-1 at the left and bottom edges, 1 at the right and top).
struct FramingLens {
    float tanHalfX = 1;
    float tanHalfY = 1;
    float left = -1, right = 1, bottom = -1, top = 1;
};

/// The lens of `camera` on `display` with fractions of the screen kept clear at each edge.
FramingLens framingLens(const engine::Camera& camera, const engine::Display& display, float side,
                        float top, float bottom);

struct FrameFit {
    /// How much wider than the lens the view must be: the factor on the tangents of its half
    /// angles (1: as it is).
    float widen = 1;
    /// The view offset (camera axes: right, up, forward; metres): a shift in x and y, and a
    /// pull-back along -z once the widest view is not enough.
    engine::Vec3 offset{0.0f};
    /// False when not even the widest view pulled back as far as allowed holds every point;
    /// the view is then centred on them.
    bool fits = true;
};

/// Limits of the framing.
struct FramingLimits {
    /// Widest view, as a factor on the lens's tangents.
    float maxWiden = 2.0f;
    /// Metres the view may move back (little: far behind the game's viewpoint the eye meets
    /// the scenery), and sideways or up and down.
    float maxPullBack = 4.0f;
    float maxShift = 5.0f;
};

/// The least widening (then the least pull-back) that puts every point (in the camera's own
/// axes: x right, y up, z forward) inside the lens's rectangle, with the shift in x and y
/// nearest to `preferred` that does so. Widening first keeps the eye where the game put it,
/// so that nothing near it comes between it and the course.
FrameFit fitFrame(std::span<const engine::Vec3> points, const FramingLens& lens,
                  engine::Vec2 preferred, const FramingLimits& limits);

/// Keeps what a kick is about in the picture on every screen shape: the boss, the chair and the
/// platform to reach. The kick mode places and turns the camera itself; this only widens the
/// camera's field of view and moves the view from where it was put (the camera's view offset),
/// easing toward the least change that frames them all, and leans toward the chair while it
/// flies. Outside a kick run the view eases back to the camera's own, and outside the kick
/// mode it is the camera's own at once.
class KickFraming : public engine::BehaviourOf<KickFraming> {
public:
    const char* typeName() const override { return "KickFraming"; }
    void describe(engine::Fields& f) override;

    KickModeManager* kick = nullptr;
    /// Fractions of the screen kept clear: each side, the top (score, attempts) and the bottom
    /// (the power meter, the banner).
    float clearSide = 0.06f;
    float clearTop = 0.22f;
    float clearBottom = 0.22f;
    FramingLimits limits;
    /// How quickly the view follows its framing (per second of game time).
    float easing = 3.0f;

    /// The framing of the kick on `display` now, against the camera's own field of view: what
    /// the view eases toward.
    FrameFit target(const engine::Display& display) const;
    /// The view's widening now (1: the camera's own field of view).
    float widen() const { return widen_; }
    /// The world points framed now: the corners of the boxes around the boss's, the chair's and
    /// the next platform's models, those of them that are shown.
    std::vector<engine::Vec3> framedPoints() const;
    /// True while the kicked chair is in the air and no sensor has claimed it.
    bool chairInFlight() const;

    void start() override;
    void update() override;

private:
    engine::Camera* camera() const;
    void apply(engine::Camera& cam) const;

    float ownFieldOfView_ = 60.0f;
    float widen_ = 1.0f;
};

/// The world corners of every model part under `o` (itself included) that is shown.
void addModelCorners(engine::GameObject& o, std::vector<engine::Vec3>& out);

}  // namespace tumbleseat
