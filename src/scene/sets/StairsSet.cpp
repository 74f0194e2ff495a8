/*
 * Builds what the stairs mode is played on: a first stair placed in the world, and a template for
 * further ones. One routine shapes both, so they differ only in depth and shift. The first stair
 * starts inactive, and the pieces are handed over as plain pointers through the input object and
 * `main`. The mode's rules are made last from that same input object, once its stair pointers are
 * set.
 */
#include <memory>

#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/MeshRenderer.h"
#include "play/InputControl.h"
#include "play/stairs/StairsMode.h"
#include "scene/Palette.h"
#include "scene/Tuning.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Mat4;
using engine::Vec3;

// A stair: a pale slab `depth` deep on a post that reaches down into the water. Its origin
// lies `kStairTop` under the slab's top, so that a chair standing on it clears the landing
// height and one standing a step lower does not.
void makeStair(GameObject& stair, float depth, float shift) {
    const float slabY = tuning::kStairTop - tuning::kStairSlabThickness / 2;
    const Vec3 slab{tuning::kStairSlabSize.x, tuning::kStairSlabThickness, depth};
    const float postTop = tuning::kStairTop - tuning::kStairSlabThickness;
    // The post's foot ends at local y -3 whatever the slab's height: a post top of 1 gives a
    // length of 4.
    const float postLength = postTop + 3.0f;
    // The second box is a trim, 0.03 thick and centred on the slab's top face, so 0.015 of it
    // shows above. The collider leaves it out, and a chair rests on the slab itself.
    stair.addComponent<engine::MeshRenderer>(
        std::vector<engine::MeshPart>{
            {engine::MeshKind::Box,
             glm::translate(Mat4(1.0f), Vec3(0, slabY, shift)) * glm::scale(Mat4(1.0f), slab)},
            {engine::MeshKind::Box,
             glm::translate(Mat4(1.0f), Vec3(0, slabY + tuning::kStairSlabThickness / 2, shift)) *
                 glm::scale(Mat4(1.0f), Vec3(slab.x + 0.04f, 0.03f, slab.z + 0.04f))},
            {engine::MeshKind::Cylinder,
             glm::translate(Mat4(1.0f), Vec3(0, postTop - postLength / 2, shift)) *
                 glm::scale(Mat4(1.0f), Vec3(0.35f, postLength / 2, 0.35f))}},
        engine::makeMaterial("Stair", colours::kStair));
    // Built once, on the first call, then reused for each later stair.
    static const engine::PhysicsMaterialRef rough = [] {
        auto m = std::make_shared<engine::PhysicsMaterial>();
        m->setFriction(tuning::kStairFriction);
        return m;
    }();
    stair.addComponent<engine::Collider>(engine::Collider::box(slab, {0, slabY, shift}))
        .setMaterial(rough);
}

}  // namespace

void buildStairsSet(engine::World& w, InputControl& input, main& m) {
    GameObject& group = w.createObject("StairsGroup");
    GameObject& first = w.createObject("FirstStair", &group);
    makeStair(first, tuning::kFirstStairDepth, tuning::kFirstStairShift);
    first.setPosition({0, 0.09f, -6});
    first.setActive(false);
    w.createObject("Stairs", &group);

    GameObject& prefab = w.createTemplate("StairTemplate");
    makeStair(prefab, tuning::kStairSlabSize.y, tuning::kStairSlabShift);

    input.stairsGroup = &group;
    input.stair = &first;
    input.stairPrefab = &prefab;
    m.sets.stair = &first;
    auto rules = std::make_unique<StairsMode>(input, m);
    // The plain pointer is taken before the move below gives the object away.
    input.stairsMode = rules.get();
    m.modes.install(kStairs, std::move(rules));
}

}  // namespace tumbleseat
