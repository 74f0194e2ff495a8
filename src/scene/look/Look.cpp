/*
 * Supplies surface materials and builds scenery from primitive meshes. A shape becomes a transform
 * in part, a list of shapes with one material becomes a scene object in piece, and tree, rock and
 * buildDressing are put together from those. The pedestal and pivot functions return only meshes
 * in their own frame, for the caller to place. The scenery gets renderers but no colliders or
 * bodies here, so it is there to be seen.
 */
#include "scene/look/Look.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "scene/Palette.h"

namespace tumbleseat::look {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::MeshKind;
using engine::MeshPart;
using engine::Surface;
using engine::Vec3;

// Scales first and moves second, so the centre is in unscaled units. The size is used as it is: a
// cylinder mesh is 2 tall, so its y size here is half the height you get, unlike the full sizes in
// a chair's part list.
MeshPart part(MeshKind kind, Vec3 centre, Vec3 size) {
    return {kind, glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), size)};
}

GameObject& piece(engine::World& w, GameObject& parent, const char* name, Vec3 position,
                  std::vector<MeshPart> parts, engine::MaterialRef material,
                  bool castsShadow = true) {
    GameObject& o = w.createObject(name, &parent);
    o.setPosition(position);
    auto& r = o.addComponent<engine::MeshRenderer>(std::move(parts), std::move(material));
    r.castsShadow = castsShadow;
    return o;
}

// A low-poly fir: a trunk and two cones; `height` in metres.
// Far away, so it casts no shadow: the sun's shadow map stays fitted to the play.
void tree(engine::World& w, GameObject& parent, Vec3 foot, float height, float turn) {
    // The trunk's y scale equals its centre height, so it starts at the foot: a 2 m tree has a
    // trunk from 0 to 0.72, 0.18 thick.
    GameObject& trunk = piece(w, parent, "Tree", foot,
                              {part(MeshKind::Cylinder, {0, height * 0.18f, 0},
                                    {height * 0.09f, height * 0.18f, height * 0.09f})},
                              wood("Trunk", colours::kTrunk), false);
    trunk.setRotation(engine::eulerToQuat({0, turn, 0}));
    // The crown gets the same foot as the trunk although it is the trunk's child, because piece
    // sets a world position and not an offset. The centres of its cones lift them up the tree.
    piece(w, trunk, "Crown", foot,
          {part(MeshKind::Cone, {0, height * 0.5f, 0},
                {height * 0.62f, height * 0.5f, height * 0.62f}),
           part(MeshKind::Cone, {0, height * 0.78f, 0},
                {height * 0.44f, height * 0.4f, height * 0.44f})},
          engine::makeMaterial("Crown", colours::kFoliage, Surface::Foliage), false);
}

// The turn is in degrees about the vertical. Rocks keep the default shadow, as they lie close to
// the play.
void rock(engine::World& w, GameObject& parent, Vec3 centre, Vec3 size, float turn) {
    GameObject& r = piece(w, parent, "Rock", centre, {part(MeshKind::Rock, {0, 0, 0}, size)},
                          engine::makeMaterial("Rock", colours::kRock, Surface::Stone));
    r.setRotation(engine::eulerToQuat({0, turn, 0}));
}

}  // namespace

engine::MaterialRef terrain(const char* name, Color grass) {
    return engine::makeMaterial(name, grass, Surface::Terrain);
}

engine::MaterialRef metal(const char* name, Color colour) {
    return engine::makeMaterial(name, colour, Surface::Metal);
}

engine::MaterialRef wood(const char* name, Color colour) {
    return engine::makeMaterial(name, colour, Surface::Wood);
}

// Three layers along z: a wide foot from 0 to 0.0012, a narrower body from 0.001 to 0.0094 and a
// cap from 0.0092 to 0.01. Each overlaps the next by 0.0002, so no seam shows, and the cap ends
// exactly at the block's top. The foot sticks out 0.0006 past the block on each side.
std::vector<MeshPart> pedestalParts() {
    // Centimetre block: x and y from -0.005 to 0.005, z from 0 to 0.01.
    return {part(MeshKind::RoundedBox, {0, 0, 0.0006f}, {0.0112f, 0.0112f, 0.0012f}),
            part(MeshKind::RoundedBox, {0, 0, 0.0052f}, {0.0094f, 0.0094f, 0.0084f}),
            part(MeshKind::RoundedBox, {0, 0, 0.0096f}, {0.0106f, 0.0106f, 0.0008f})};
}

engine::MaterialRef pedestalMaterial() {
    return engine::makeMaterial("BoxBase", colours::kBoxBase, Surface::Stone);
}

std::vector<MeshPart> pivotParts() {
    // Cylinders stand along y, so each drum is scaled upright, then laid along x, then moved. In
    // another order the length would stretch the wrong axis.
    const Mat4 alongX = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1));
    auto drum = [&](float x, float radius, float halfLength) {
        return MeshPart{MeshKind::Cylinder,
                        glm::translate(Mat4(1.0f), Vec3(x, 0, 0)) * alongX *
                            glm::scale(Mat4(1.0f), Vec3(radius * 2, halfLength, radius * 2))};
    };
    // The hub runs from x -0.17 to 0.17, and the flanges at ±0.15 reach 0.172, just covering its
    // ends. The thin stub spans -0.215 to -0.165 on one side only, so it starts inside the flange.
    return {drum(0, 0.095f, 0.17f), drum(-0.15f, 0.13f, 0.022f), drum(0.15f, 0.13f, 0.022f),
            drum(-0.19f, 0.045f, 0.025f)};
}

void buildDressing(engine::World& w) {
    GameObject& root = w.createObject("Dressing");

    // The post's foot plate on the grass.
    piece(w, root, "PostFoot", {0.45f, 0.02f, 0},
          {part(MeshKind::RoundedBox, {0, 0, 0}, {0.42f, 0.06f, 0.42f})},
          metal("PostFoot", colours::kPivot));

    // The axle from the post into the pivot's hub, and a cap on the post.
    piece(w, root, "Axle", {0.33f, 2.5f, 0},
          {{MeshKind::Cylinder, glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1)) *
                                    glm::scale(Mat4(1.0f), Vec3(0.07f, 0.13f, 0.07f))}},
          metal("Axle", colours::kPivot));
    // Centred at the axle's height. The axle is 0.26 long around x 0.33 and so ends at 0.46,
    // inside this cap, which hides its outer end.
    piece(w, root, "PostCap", {0.45f, 2.5f, 0}, {part(MeshKind::Sphere, {0, 0, 0}, Vec3(0.17f))},
          metal("PostCap", colours::kPivotHub));

    // Stones where the island meets the sea, and a bush at its far corner: low, at the ends
    // the swing and the stack never use.
    rock(w, root, {1.35f, -0.5f, -1.25f}, {0.7f, 0.55f, 0.6f}, 20);
    rock(w, root, {1.5f, -0.55f, -0.7f}, {0.4f, 0.3f, 0.35f}, 70);
    rock(w, root, {-1.4f, -0.55f, 4.05f}, {0.55f, 0.45f, 0.5f}, 130);
    rock(w, root, {1.0f, 0.04f, 4.0f}, {0.22f, 0.16f, 0.2f}, 40);
    piece(w, root, "Bush", {1.02f, 0.1f, 3.7f},
          {part(MeshKind::Rock, {0, 0.05f, 0}, {0.42f, 0.36f, 0.4f}),
           part(MeshKind::Rock, {0.05f, 0.12f, 0.2f}, {0.3f, 0.28f, 0.3f})},
          engine::makeMaterial("Bush", colours::kFoliage, Surface::Foliage));

    // Far islands at other heights, so the sea has depth; trees on them and on the near ones.
    const struct {
        // The centre is the middle of the block, so an island's top is the centre's y plus half
        // its height: 0.1 + 0.8 = 0.9 for the first and 2.2 + 2.8 = 5.0 for the second.
        Vec3 centre, size;
    } isles[] = {{{32, 0.1f, 12}, {5, 1.6f, 4}},
                 {{42, 2.2f, -9}, {8, 5.6f, 7}},
                 {{11, -0.5f, -13}, {2.5f, 0.4f, 2.5f}},
                 {{36, -0.1f, 20}, {5, 1.0f, 4}}};
    for (const auto& isle : isles) {
        piece(w, root, "FarIsland", isle.centre, {part(MeshKind::RoundedBox, {0, 0, 0}, isle.size)},
              terrain("FarIsland", colours::kGrass), false);
    }
    // Feet are world positions that repeat the island tops by hand: 0.9, 5.0 and 0.4 match the
    // first, second and fourth far islands. Moving or resizing an island means moving its trees
    // too, or they float or sink.
    const struct {
        Vec3 foot;
        float height, turn;
    } trees[] = {{{13.2f, 0.0f, -6.8f}, 2.0f, 0},  {{14.6f, 0.0f, -5.2f}, 1.5f, 40},
                 {{18.8f, 0.2f, 5.6f}, 2.4f, 10},  {{23.0f, 0.5f, -2.2f}, 2.8f, 70},
                 {{25.2f, 0.5f, 0.4f}, 2.2f, 15},  {{31.0f, 0.9f, 11.0f}, 3.0f, 30},
                 {{33.2f, 0.9f, 13.0f}, 2.4f, 80}, {{41.0f, 5.0f, -10.0f}, 3.6f, 5},
                 {{44.0f, 5.0f, -7.5f}, 3.0f, 50}, {{36.0f, 0.4f, 19.5f}, 2.2f, 25}};
    for (const auto& t : trees) tree(w, root, t.foot, t.height, t.turn);
}

}  // namespace tumbleseat::look
