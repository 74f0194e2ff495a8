/*
 * Builds a fixed sample frame: chairs stacked on a platform at sea, one chair in flight with
 * confetti behind it, a world text and a game-like interface. The small helpers turn positions,
 * angles and sizes into mesh instances; buildDemoFrame() fills the frame's lists in turn. No state
 * is kept and nothing is random, so equal arguments give equal frames.
 */
#include "demo/DemoScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::demo {
namespace {

void add(RenderFrame& f, MeshKind kind, const glm::mat4& m, glm::vec4 colour, bool casts = true) {
    f.meshes.push_back({kind, m, colour, casts});
}

// Applied to a point, the steps run from last to first: scale, then the turns about z, x and y,
// then the move. Scaling therefore follows the mesh's own axes, and the turns leave `t` where it
// is.
glm::mat4 trs(glm::vec3 t, glm::vec3 eulerDeg, glm::vec3 s) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t);
    m = glm::rotate(m, glm::radians(eulerDeg.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(eulerDeg.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(eulerDeg.z), {0, 0, 1});
    return glm::scale(m, s);
}

// A chair from boxes: seat, four legs and a back, in local metres; origin under the seat.
void addChair(RenderFrame& f, const glm::mat4& at, glm::vec4 colour) {
    // Only the colour is darkened, to 80%; alpha is set to 1 whatever the input has.
    const glm::vec4 dark(glm::vec3(colour) * 0.8f, 1.0f);
    add(f, MeshKind::Box, at * trs({0, 0.5f, 0}, {}, {1.0f, 0.12f, 1.0f}), colour);
    for (const float x : {-0.42f, 0.42f}) {
        for (const float z : {-0.42f, 0.42f}) {
            // With a unit box centred on its origin, the legs run from 0 to 0.44, where the seat's
            // underside lies (0.5 - 0.06).
            add(f, MeshKind::Box, at * trs({x, 0.22f, z}, {}, {0.1f, 0.44f, 0.1f}), dark);
        }
    }
    add(f, MeshKind::Box, at * trs({0, 1.0f, -0.45f}, {}, {1.0f, 0.9f, 0.1f}), colour);
}

}  // namespace

// Only the flying chair and its confetti depend on `t`; `w` and `h` affect the interface alone.
RenderFrame buildDemoFrame(float t, int w, int h, TextureId thumbnail, glm::vec4 skyTint) {
    RenderFrame f;
    f.sky.tint = skyTint;
    const glm::vec3 eye(6.5f, 6.2f, 11.0f);
    f.camera.view = glm::lookAt(eye, glm::vec3(0.0f, 2.7f, 0.0f), glm::vec3(0, 1, 0));
    f.camera.position = eye;
    f.camera.fovYDegrees = 60.0f;

    // Water far and wide, the floating platform and its posts.
    add(f, MeshKind::Plane, glm::scale(glm::mat4(1.0f), {30, 1, 30}), {0.56f, 0.80f, 0.84f, 1},
        false);
    add(f, MeshKind::Box, trs({0, -0.2f, 0}, {}, {4.2f, 0.5f, 4.2f}), {0.97f, 0.89f, 0.75f, 1});
    for (const float x : {-1.8f, 1.8f}) {
        for (const float z : {-1.8f, 1.8f}) {
            add(f, MeshKind::Cylinder, trs({x, -0.9f, z}, {}, {0.35f, 0.5f, 0.35f}),
                {0.86f, 0.76f, 0.64f, 1});
        }
    }
    // Distant islands with round trees.
    const glm::vec3 islands[] = {{-14, -0.2f, -16}, {14, -0.2f, -26}, {-24, -0.2f, 2}};
    for (const glm::vec3& p : islands) {
        add(f, MeshKind::Sphere, trs(p, {}, {6, 1.2f, 5}), {0.78f, 0.90f, 0.70f, 1});
        add(f, MeshKind::Cylinder, trs(p + glm::vec3(0.5f, 1.0f, 0), {}, {0.25f, 0.6f, 0.25f}),
            {0.72f, 0.58f, 0.46f, 1});
        add(f, MeshKind::Sphere, trs(p + glm::vec3(0.5f, 2.3f, 0), {}, glm::vec3(1.6f)),
            {0.55f, 0.80f, 0.58f, 1});
    }

    // The stack: saturated chairs, each slightly twisted on the one below.
    const glm::vec4 swatches[] = {{0.95f, 0.30f, 0.33f, 1}, {0.20f, 0.62f, 0.95f, 1},
                                  {1.00f, 0.76f, 0.15f, 1}, {0.35f, 0.80f, 0.42f, 1},
                                  {0.66f, 0.40f, 0.90f, 1}, {1.00f, 0.52f, 0.20f, 1}};
    // For a unit box, 0.05 is the platform's top: -0.2 plus half of 0.5.
    glm::mat4 at = trs({0, 0.05f, 0}, {}, glm::vec3(1.0f));
    for (int i = 0; i < 5; ++i) {
        addChair(f, at, swatches[i]);
        // Multiplying onto `at` places each chair in the frame of the one below, so twists and
        // leans add up along the stack. The rise of 0.56 is the height of the seat's top (0.5 +
        // 0.06), where the next chair's legs stand. After the first chair the step is (0, 0.56,
        // 0.05) with a 3 degree lean.
        at = at * trs({0.06f * std::sin(i * 1.7f), 0.56f, 0.05f * std::cos(i * 2.3f)},
                      {0, 14.0f * std::sin(i * 2.1f), 3.0f * std::cos(i * 1.3f)}, glm::vec3(1.0f));
    }
    // The thrown chair, flying in an arc, and its trail of confetti.
    const float phase = std::fmod(t * 0.6f, 1.0f);
    // The flight repeats every 1 / 0.6, about 1.67 units of `t`. At t = 2 the phase is 0.2, giving
    // x = 2.0 and y of about 4.87; the arc peaks at 5.2 halfway through.
    const glm::vec3 flying(2.4f - 2.0f * phase, 4.4f + 0.8f * std::sin(phase * 3.14159f), 1.0f);
    addChair(f, trs(flying, {-25.0f + 40 * phase, 30.0f, 20.0f * phase}, glm::vec3(1.0f)),
             swatches[5]);
    for (int i = 0; i < 40; ++i) {
        // `a` runs from 0 at the chair to 0.975 at the tail. The trail stretches towards +x
        // because the chair flies towards -x, and pieces shrink and fade along it.
        const float a = static_cast<float>(i) / 40.0f;
        Particle p;
        p.position =
            flying + glm::vec3(0.25f + a * 2.4f, 0.3f - a * 1.2f + 0.15f * std::sin(i * 1.9f),
                               0.12f * std::cos(i * 2.7f));
        p.size = 0.22f * (1.0f - a) + 0.05f;
        p.colour =
            glm::vec4(glm::mix(glm::vec3(swatches[5]), glm::vec3(1.0f), 0.25f), 0.9f * (1 - a));
        // The share from `i` keeps neighbours from lining up; `t` turns each piece by one radian
        // per unit.
        p.rotation = i * 0.7f + t;
        p.shape = (i % 3 == 0) ? ParticleShape::Disc : ParticleShape::Square;
        f.particles.push_back(p);
    }
    WorldText plus;
    plus.text = "+1";
    plus.position = {-1.1f, 4.2f, 1.0f};
    // The inverse of the view's rotation is the camera's own orientation in the world, so the text
    // faces the viewer. Taking the mat3 drops the translation, which a rotation must not contain.
    plus.rotation = glm::quat_cast(glm::inverse(glm::mat3(f.camera.view)));
    plus.size = 0.7f;
    plus.colour = {1.0f, 0.85f, 0.25f, 1};
    plus.effect = TextEffect::Outline;
    plus.effectColour = {0.35f, 0.2f, 0.05f, 0.9f};
    f.texts.push_back(plus);

    // Interface: score at the top, coin pill, tutorial hint, big buttons at the bottom.
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // Heights use this unit too, so a taller window widens the gap between the top and bottom
    // groups and stretches nothing. At w = 1080 the unit is 2 and the score is 220 pixels high.
    const float u = W / 540.0f;  // layout unit: one pixel of the 540-wide reference
    UiLabel score;
    score.rect = {0, 60 * u, W, 120 * u};
    score.text = "12";
    score.pixelSize = 110 * u;
    score.effectSize = 5 * u;
    f.interface.emplace_back(score);
    UiLabel best;
    best.rect = {0, 170 * u, W, 40 * u};
    best.text = "BEST 37";
    best.pixelSize = 30 * u;
    best.effect = TextEffect::Shadow;
    best.effectSize = 2 * u;
    best.effectColour = {0.1f, 0.15f, 0.3f, 0.5f};
    f.interface.emplace_back(best);
    f.interface.emplace_back(
        UiRectangle{{W - 180 * u, 24 * u, 156 * u, 56 * u}, {1, 1, 1, 0.85f}, 28 * u});
    // A radius of half the height gives the pill round ends (28 of 56) and makes this square a
    // circle (20 of 40), inset by 8.
    f.interface.emplace_back(
        UiRectangle{{W - 172 * u, 32 * u, 40 * u, 40 * u}, {1.0f, 0.78f, 0.2f, 1}, 20 * u});
    UiLabel coins;
    // The text area starts 6 units right of the coin and ends 10 short of the pill's right edge.
    coins.rect = {W - 126 * u, 24 * u, 92 * u, 56 * u};
    coins.text = "250";
    coins.pixelSize = 30 * u;
    coins.align = TextAlign::Right;
    coins.colour = {0.25f, 0.28f, 0.38f, 1};
    coins.effect = TextEffect::None;
    f.interface.emplace_back(coins);

    UiLabel hint;
    hint.rect = {0, H - 330 * u, W, 80 * u};
    hint.text = "Hold to spin,\nrelease to throw";
    hint.pixelSize = 30 * u;
    hint.effectSize = 3 * u;
    f.interface.emplace_back(hint);

    const UiRect play{W * 0.5f - 160 * u, H - 250 * u, 320 * u, 104 * u};
    // The darker plate goes in before the face and 8 units lower; painted in list order, only its
    // lower lip shows. The icon buttons below do the same with 6 units.
    f.interface.emplace_back(UiRectangle{
        {play.x, play.y + 8 * u, play.width, play.height}, {0.12f, 0.45f, 0.32f, 1}, 52 * u});
    f.interface.emplace_back(UiRectangle{play, {0.30f, 0.82f, 0.55f, 1}, 52 * u});
    UiLabel playText;
    playText.rect = play;
    playText.text = "PLAY";
    playText.pixelSize = 52 * u;
    playText.effect = TextEffect::Shadow;
    playText.effectSize = 3 * u;
    playText.effectColour = {0.1f, 0.35f, 0.22f, 0.8f};
    f.interface.emplace_back(playText);

    const char* icons[] = {"♪", "★", "⇪"};
    for (int i = 0; i < 3; ++i) {
        // The steps of 130 put the buttons at -170, -40 and 90 from the middle, each 80 wide, so
        // the row is centred with gaps of 50.
        const UiRect b{W * 0.5f - 170 * u + i * 130 * u, H - 125 * u, 80 * u, 80 * u};
        const bool off = i == 1;  // leaderboard switched off while signed out
        f.interface.emplace_back(UiRectangle{{b.x, b.y + 6 * u, b.width, b.height},
                                             {0.25f, 0.30f, 0.50f, 1},
                                             40 * u,
                                             kNoTexture,
                                             off});
        f.interface.emplace_back(UiRectangle{b, {0.45f, 0.55f, 0.95f, 1}, 40 * u, kNoTexture, off});
        UiLabel icon;
        icon.rect = b;
        icon.text = icons[i];
        icon.pixelSize = 40 * u;
        icon.effect = TextEffect::None;
        icon.dimmed = off;
        f.interface.emplace_back(icon);
    }
    // Without a thumbnail the card is left out as well, so no empty frame appears.
    if (thumbnail != kNoTexture) {
        const UiRect card{24 * u, H - 420 * u, 120 * u, 200 * u};
        f.interface.emplace_back(UiRectangle{card, {1, 1, 1, 0.95f}, 14 * u});
        f.interface.emplace_back(
            UiImage{{card.x + 8 * u, card.y + 8 * u, card.width - 16 * u, card.height - 16 * u},
                    thumbnail,
                    glm::vec4(1.0f),
                    8 * u});
    }
    return f;
}

}  // namespace engine::demo
