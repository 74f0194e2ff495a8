#pragma once
// How the set looks: materials, the pedestal's and the pivot's shapes, the scenery around the
// play. Only visual parts: nothing here has a collider, a body or a rule of the game.
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"

namespace engine {
class World;
}  // namespace engine

namespace tumbleseat::look {

/// Grass on top, earth on the sides: the islands.
engine::MaterialRef terrain(const char* name, engine::Color grass);
/// The swing's hardware (post, pivot, arm).
engine::MaterialRef metal(const char* name, engine::Color colour);
/// Chairs: wood grain and a rim of light, in whatever colour the chair has.
engine::MaterialRef wood(const char* name, engine::Color colour);

/// The pedestal under the stack, modelled like the plinth it replaces: a 1 cm block standing
/// on its local z axis from z = 0, so that the object's scale (in centimetres) sizes it and
/// growing the scale along z raises it. A foot, a body of stone courses and a cap.
std::vector<engine::MeshPart> pedestalParts();
engine::MaterialRef pedestalMaterial();

/// The pivot's hub, round its local x axis (the axis it spins about): a drum with two rims.
std::vector<engine::MeshPart> pivotParts();

/// Scenery under one root "Dressing": the post's foot, rocks and a bush at the island's
/// corners (clear of the swing and the stack), and far islands of varied heights with trees.
void buildDressing(engine::World& world);

}  // namespace tumbleseat::look
