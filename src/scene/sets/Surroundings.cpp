/*
 * Builds the still scenery around the play area: water, the main island with its grass, three far
 * islands and the pivot's post, then leaves the rest to the dressing. What is created directly
 * here gets a renderer and no collider, so it is only for show; the island goes through a shared
 * helper instead.
 */
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "scene/Palette.h"
#include "scene/Shapes.h"
#include "scene/look/Look.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
}  // namespace

void buildSurroundings(World& w) {
    GameObject& water = w.createObject("Water");
    water.setPosition({0, -0.6f, 0});
    water.setLocalScale({30, 1, 30});
    water.addComponent<engine::MeshRenderer>(
        engine::MeshKind::Grid,
        engine::makeMaterial("Water", colours::kWater, engine::Surface::Water));

    // One floating island under the swing and the stack.
    solidBlock(w, "Island", {0, -0.35f, 1.4f}, {2.6f, 0.7f, 5.6f}, colours::kGrass);
    GameObject& grass = w.createObject("Grass");
    grass.setPosition({0, 0.0f, 1.4f});
    // Slightly larger than the island, by 0.01 at each side, so the two side faces do not coincide
    // and flicker.
    grass.setLocalScale({2.62f, 0.02f, 5.62f});
    grass.addComponent<engine::MeshRenderer>(engine::MeshKind::RoundedBox,
                                             engine::makeMaterial("Grass", colours::kGrass));

    // Far islands, so the water is not empty.
    const struct {
        Vec3 centre, size;
    } far[] = {{{14, -0.3f, -6}, {3, 0.6f, 4}},
               {{18, -0.2f, 5}, {4, 0.8f, 3}},
               {{24, 0.0f, -1}, {5, 1.0f, 5}}};
    for (const auto& f : far) {
        GameObject& isle = w.createObject("FarIsland");
        isle.setPosition(f.centre);
        isle.setLocalScale(f.size);
        isle.addComponent<engine::MeshRenderer>(engine::MeshKind::RoundedBox,
                                                look::terrain("FarIsland", colours::kGrass));
    }

    // A post that carries the pivot, set back so that the swing passes in front of it.
    GameObject& post = w.createObject("PivotPost");
    post.setPosition({0.45f, 1.25f, 0});
    // The cylinder mesh is 2 tall, so a y scale of 1.25 gives a post of 2.5; centred at 1.25, it
    // stands from 0 to 2.5.
    post.setLocalScale({0.12f, 1.25f, 0.12f});
    post.addComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder,
                                            look::metal("Post", colours::kPivot));
    look::buildDressing(w);
}

}  // namespace tumbleseat
