#pragma once
#include <array>
#include <vector>

#include "game/ContentSizes.h"
#include "platform/core/Math.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/RenderFrame.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

/// The shape family a chair design is made in; its proportions come from the design's row.
enum class ChairStyle {
    Classic,   ///< four legs, a seat, a panel back
    Stool,     ///< three legs, no back
    Armchair,  ///< a solid base, arms and a deep back
    Throne,    ///< arms and a back twice as tall, with a crest
    Bench,     ///< wide and low, six legs, a low back
    Ladder,    ///< four legs, a back of rails between two tall posts
    BarStool,  ///< tall legs, a round seat, a footrest ring
    Rocker,    ///< legs on two runners
    Office,    ///< one post on a five-spoke base, a rounded back
    Tub,       ///< a round tub seat with a low wrap-around back
    Deck,      ///< low, a long frame and a back that steps back as it climbs
    High,      ///< tall legs, a tray in front, a footrest
    Camping,   ///< thin frame, a sagging seat, arms with a cup holder
    School,    ///< a seat and a separate back on a sled base, a writing arm
    Folding,   ///< thin and flat: back legs run up into the back, one slat back
    Beanbag,   ///< a squashed ball with a bulge for the back
    Swing,     ///< a plank hung on two ropes from a frame
    Sofa,      ///< wide and low, two seat cushions, thick arms, back cushions
};

/// One chair of the thirty the player unlocks, as a row of data.
struct ChairDesign {
    const char* name;
    ChairStyle style;
    /// Metres: seat width (x) and depth (z), seat height, back height above the seat, the
    /// thickness of legs and posts.
    float width, depth, seatHeight, backHeight, leg;
    engine::Color colour;
};

/// The thirty designs, chair 0 first (the free one).
const std::array<ChairDesign, kChairCount>& chairDesigns();

/// A part of a chair model, in the chair's own frame: y up, origin on the floor under the
/// seat's centre, the back toward -z. Every part is solid (a box collider of its size).
struct ChairPart {
    engine::MeshKind mesh;
    engine::Vec3 size;
    engine::Vec3 centre;
};
std::vector<ChairPart> chairParts(const ChairDesign& design);
/// The parts as a renderer draws them, in the chair's own frame.
std::vector<engine::MeshPart> chairMeshes(const ChairDesign& design);

/// A kick chair template: the root carries the body (unit mass, kinematic until kicked), the
/// tag "chair" and the trail; child 0 "Model" carries the renderer, turned so that the chair
/// stands upright and shows its back along +z once the root takes the kick pose (pitch -90,
/// `yaw`); the colliders sit on "Model/Solid", two levels below the root, tagged "chair".
engine::GameObject& buildKickChair(engine::World& w, const ChairDesign& design, float yaw,
                                   const engine::PhysicsMaterialRef& material);

}  // namespace tumbleseat
