/*
 * Turns a row of proportions into a chair: a list of solid parts, the meshes that draw them, and a
 * physics template made from both. The shape is decided in one place, chairParts; chairMeshes
 * converts its list into transforms, and buildKickChair uses the same list for the colliders, so
 * picture and solid shape change together. Heights are worked out upward from the floor at y 0,
 * with the seat's top near the design's seat height. The table is constant and no call keeps state
 * for the next one.
 */
#include "scene/chairs/ChairCatalogue.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"

namespace tumbleseat {

namespace {

using engine::Color;
using engine::MeshKind;
using engine::Vec3;
using S = ChairStyle;

constexpr Color rgb(float r, float g, float b) { return {r, g, b, 1}; }

// One row a chair: name, style, width, depth, seat height, back height, leg, colour. Chair 0
// is the small free chair (the kick mode scales it up 1.7 times).
const std::array<ChairDesign, kChairCount> kDesigns{{
    {"Starter", S::Classic, 0.34f, 0.34f, 0.30f, 0.30f, 0.035f, rgb(0.95f, 0.45f, 0.35f)},
    {"Kitchen", S::Classic, 0.56f, 0.54f, 0.50f, 0.50f, 0.06f, rgb(0.93f, 0.74f, 0.42f)},
    {"Milking Stool", S::Stool, 0.50f, 0.50f, 0.42f, 0.0f, 0.07f, rgb(0.62f, 0.44f, 0.30f)},
    {"Club", S::Armchair, 0.80f, 0.72f, 0.42f, 0.45f, 0.10f, rgb(0.36f, 0.58f, 0.86f)},
    {"Throne", S::Throne, 0.76f, 0.64f, 0.48f, 0.95f, 0.09f, rgb(0.95f, 0.78f, 0.22f)},
    {"Park Bench", S::Bench, 1.10f, 0.50f, 0.42f, 0.35f, 0.07f, rgb(0.40f, 0.70f, 0.45f)},
    {"Ladderback", S::Ladder, 0.56f, 0.50f, 0.48f, 0.70f, 0.06f, rgb(0.82f, 0.50f, 0.78f)},
    {"Bar Stool", S::BarStool, 0.46f, 0.46f, 0.82f, 0.0f, 0.05f, rgb(0.88f, 0.30f, 0.40f)},
    {"Rocker", S::Rocker, 0.60f, 0.62f, 0.46f, 0.62f, 0.06f, rgb(0.55f, 0.75f, 0.95f)},
    {"Swivel", S::Office, 0.60f, 0.58f, 0.50f, 0.55f, 0.07f, rgb(0.30f, 0.32f, 0.40f)},
    {"Tub", S::Tub, 0.70f, 0.70f, 0.40f, 0.30f, 0.08f, rgb(0.98f, 0.60f, 0.20f)},
    {"Deck Chair", S::Deck, 0.56f, 0.90f, 0.30f, 0.55f, 0.04f, rgb(0.30f, 0.65f, 0.90f)},
    {"High Chair", S::High, 0.46f, 0.46f, 0.80f, 0.42f, 0.05f, rgb(0.98f, 0.88f, 0.40f)},
    {"Camping", S::Camping, 0.58f, 0.52f, 0.44f, 0.55f, 0.03f, rgb(0.30f, 0.55f, 0.35f)},
    {"School", S::School, 0.46f, 0.44f, 0.44f, 0.36f, 0.035f, rgb(0.30f, 0.65f, 0.70f)},
    {"Folding", S::Folding, 0.46f, 0.44f, 0.46f, 0.42f, 0.035f, rgb(0.72f, 0.74f, 0.80f)},
    {"Beanbag", S::Beanbag, 0.96f, 0.96f, 0.34f, 0.34f, 0.14f, rgb(0.98f, 0.50f, 0.70f)},
    {"Porch Swing", S::Swing, 0.90f, 0.50f, 0.40f, 1.10f, 0.06f, rgb(0.85f, 0.62f, 0.40f)},
    {"Sofa Seat", S::Sofa, 1.20f, 0.76f, 0.40f, 0.40f, 0.14f, rgb(0.50f, 0.66f, 0.40f)},
    {"Wingback", S::Armchair, 0.84f, 0.76f, 0.44f, 0.70f, 0.11f, rgb(0.70f, 0.28f, 0.32f)},
    {"Royal", S::Throne, 0.84f, 0.70f, 0.52f, 1.10f, 0.10f, rgb(0.52f, 0.36f, 0.80f)},
    {"Picnic", S::Bench, 1.30f, 0.46f, 0.40f, 0.0f, 0.08f, rgb(0.85f, 0.62f, 0.40f)},
    {"Farmhouse", S::Ladder, 0.62f, 0.56f, 0.46f, 0.85f, 0.07f, rgb(0.96f, 0.86f, 0.64f)},
    {"Diner Stool", S::BarStool, 0.54f, 0.54f, 0.70f, 0.0f, 0.06f, rgb(0.20f, 0.70f, 0.60f)},
    {"Grandpa Rocker", S::Rocker, 0.72f, 0.70f, 0.46f, 0.92f, 0.08f, rgb(0.48f, 0.30f, 0.20f)},
    {"Boss Chair", S::Office, 0.70f, 0.66f, 0.52f, 0.80f, 0.08f, rgb(0.15f, 0.15f, 0.18f)},
    {"Egg", S::Tub, 0.86f, 0.86f, 0.46f, 0.62f, 0.10f, rgb(0.96f, 0.94f, 0.88f)},
    {"Love Seat", S::Sofa, 1.50f, 0.80f, 0.42f, 0.46f, 0.16f, rgb(0.85f, 0.40f, 0.55f)},
    {"Emperor", S::Throne, 0.92f, 0.74f, 0.56f, 1.25f, 0.12f, rgb(0.85f, 0.12f, 0.18f)},
    {"Gamer", S::Office, 0.72f, 0.68f, 0.54f, 0.95f, 0.09f, rgb(0.20f, 0.85f, 0.35f)},
}};

// Gathers parts in the order they are added. Sizes are full extents on each axis and centres are
// the middle of the part, for cylinders too: the halving a cylinder mesh needs happens later in
// chairMeshes, because the colliders take these sizes unhalved.
struct Parts {
    std::vector<ChairPart> out;
    void box(Vec3 size, Vec3 centre) { out.push_back({MeshKind::Box, size, centre}); }
    void cylinder(Vec3 size, Vec3 centre) { out.push_back({MeshKind::Cylinder, size, centre}); }
    void sphere(Vec3 size, Vec3 centre) { out.push_back({MeshKind::Sphere, size, centre}); }
};

// Stands four upright legs on the floor, mirrored in x and z. The inset runs from the edge to the
// leg's centre, so half a leg makes the outer faces flush with the seat at spread 1: Kitchen gets
// x = 0.56 / 2 - 0.03 = 0.25, with its outer face at 0.28. A spread below 1 draws the legs inward
// without tilting them.
void legsAt(Parts& p, const ChairDesign& d, float inset, float height, float spreadX,
            float spreadZ) {
    const float x = d.width / 2 * spreadX - inset, z = d.depth / 2 * spreadZ - inset;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) p.box({d.leg, height, d.leg}, {sx * x, height / 2, sz * z});
}

}  // namespace

const std::array<ChairDesign, kChairCount>& chairDesigns() { return kDesigns; }

// In the plain styles the legs stop at h - seat, the slab is centred at h - seat / 2 and the back
// starts at h, so the pieces meet without gaps. For Kitchen the seat is 0.054 thick, the legs are
// 0.446 tall, the slab's centre is at 0.473 and the back ends at 1.00. A new style needs its own
// case here, or its part list comes back empty.
std::vector<ChairPart> chairParts(const ChairDesign& d) {
    Parts p;
    // The lower bound keeps thin-legged chairs from getting a paper-thin seat: Starter's leg of
    // 0.035 would give 0.0315 and gets 0.05 instead.
    const float seat = std::max(0.05f, d.leg * 0.9f);  // seat thickness
    const float h = d.seatHeight, w = d.width, dp = d.depth, back = d.backHeight;
    // Puts a post as thick as a leg flush with the seat's rear edge. Kitchen gives -0.27 + 0.03 =
    // -0.24, so the rear face is at -0.27. Thicker backs, as on the armchair and sofa, need a z of
    // their own.
    const float backZ = -dp / 2 + d.leg / 2;
    switch (d.style) {
        case S::Classic:
            legsAt(p, d, d.leg / 2, h - seat, 1, 1);
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            p.box({w, back, d.leg * 0.8f}, {0, h + back / 2, backZ});
            break;
        case S::Stool: {
            // Three splayed legs under a round seat, standing in a foot ring.
            const float r = w * 0.38f;
            for (int i = 0; i < 3; ++i) {
                // The step is 120 degrees and the start 30, so the legs stand at 30, 150 and 270
                // degrees: two toward the front and one straight back. The Milking Stool's radius
                // of 0.19 puts them near (±0.165, 0.095) and (0, -0.19).
                const float a = 2.0944f * float(i) + 0.5236f;
                p.box({d.leg, h - seat, d.leg}, {r * std::cos(a), (h - seat) / 2, r * std::sin(a)});
            }
            p.cylinder({w * 1.1f, 0.06f, dp * 1.1f}, {0, 0.03f, 0});
            // Lowering the centre by half of the 1.4 thickness keeps the top at h. The underside
            // then dips below the leg tops, so the legs end inside the seat: for the Milking Stool
            // it starts at about 0.332 while the legs reach 0.357.
            p.cylinder({w, seat * 1.4f, dp}, {0, h - seat * 0.7f, 0});
            break;
        }
        case S::Armchair:
            p.box({w, h - seat, dp}, {0, (h - seat) / 2, 0});
            // The cushion fills the space between the arms, each 1.6 legs wide: 0.80 - 0.32 = 0.48
            // for Club. It is a leg shorter than the base and moved half a leg forward, which
            // keeps the fronts flush. It rests on the base at h - seat and rises 0.6 of a seat
            // thickness above h.
            p.box({w - 2 * d.leg * 1.6f, seat * 1.6f, dp - d.leg}, {0, h - seat * 0.2f, d.leg / 2});
            for (float sx : {-1.0f, 1.0f})
                p.box({d.leg * 1.6f, back * 0.55f, dp},
                      {sx * (w / 2 - d.leg * 0.8f), h + back * 0.27f, 0});
            p.box({w, back, d.leg * 1.6f}, {0, h + back / 2, -dp / 2 + d.leg * 0.8f});
            break;
        case S::Throne:
            legsAt(p, d, d.leg / 2, h - seat, 1, 1);
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            for (float sx : {-1.0f, 1.0f}) {
                p.box({d.leg, back * 0.35f, dp}, {sx * (w / 2 - d.leg / 2), h + back * 0.17f, 0});
                // The posts start at the seat and end 0.12 above the back panel, so they frame it
                // at any back height.
                p.box({d.leg * 1.4f, back + 0.12f, d.leg * 1.4f},
                      {sx * (w / 2 - d.leg * 0.7f), h + back / 2 + 0.06f, backZ});
            }
            p.box({w - d.leg * 2, back, d.leg * 0.7f}, {0, h + back / 2, backZ});
            // The ball's radius is 0.15 of the width but its centre is only 0.1 above the panel,
            // so it sinks into the top edge instead of floating. On Throne it overlaps by 0.038.
            p.sphere({w * 0.3f, w * 0.3f, w * 0.3f}, {0, h + back + w * 0.1f, backZ});
            break;
        case S::Bench: {
            for (float sx : {-0.42f, 0.0f, 0.42f})
                for (float sz : {-1.0f, 1.0f})
                    p.box({d.leg, h - seat, d.leg},
                          {sx * w, (h - seat) / 2, sz * (dp / 2 - d.leg)});
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            // Picnic has a back height of 0, which would otherwise add a part, and with it a
            // collider, of no height. With a back, the board covers 0.35 to 0.85 of that height
            // and leaves a gap above the seat.
            if (back > 0) p.box({w, back * 0.5f, d.leg * 0.8f}, {0, h + back * 0.6f, backZ});
            break;
        }
        case S::Ladder:
            legsAt(p, d, d.leg / 2, h - seat, 1, 1);
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            for (float sx : {-1.0f, 1.0f})
                p.box({d.leg, back, d.leg}, {sx * (w / 2 - d.leg / 2), h + back / 2, backZ});
            // Dividing by 3.4 and not 3 keeps the top rail below the ends of the posts: with
            // Ladderback's 0.70 back the rails sit about 0.21, 0.41 and 0.62 above the seat.
            for (int i = 1; i <= 3; ++i)
                p.box({w - d.leg, d.leg * 0.9f, d.leg * 0.7f},
                      {0, h + back * float(i) / 3.4f, backZ});
            break;
        case S::BarStool:
            // Tall: a heavy round base keeps it standing.
            legsAt(p, d, d.leg, h - seat, 0.8f, 0.8f);
            // These two rails tie the left and right legs together at about a third of the seat
            // height. Their z of 0.32 of the depth lands on the legs only because of the 0.8
            // spread above, so change them together.
            p.box({w * 0.8f, d.leg * 0.7f, d.leg * 0.7f}, {0, h * 0.35f, dp * 0.32f});
            p.box({w * 0.8f, d.leg * 0.7f, d.leg * 0.7f}, {0, h * 0.35f, -dp * 0.32f});
            p.cylinder({w * 1.5f, 0.1f, dp * 1.5f}, {0, 0.05f, 0});
            p.cylinder({w, seat * 1.6f, dp}, {0, h - seat * 0.8f, 0});
            break;
        case S::Rocker: {
            // Legs stand on two runners that reach out front and back.
            const float runner = 0.06f;
            // The runner's height comes off the legs, which start on top of it, so the seat stays
            // at h: for Rocker 0.46 - 0.054 - 0.06 = 0.346, and 0.06 + 0.346 meets the seat's
            // underside at 0.406.
            const float legH = h - seat - runner;
            const float x = w / 2 - d.leg / 2, z = dp / 2 - d.leg / 2;
            for (float sx : {-1.0f, 1.0f}) {
                for (float sz : {-1.0f, 1.0f})
                    p.box({d.leg, legH, d.leg}, {sx * x, runner + legH / 2, sz * z});
                // Half as long again as the seat is deep: Rocker's runners are 0.93 long and reach
                // 0.155 past the seat at each end.
                p.box({d.leg * 1.2f, runner, dp * 1.5f}, {sx * x, runner / 2, 0});
                p.box({d.leg, back * 0.4f, dp}, {sx * x, h + back * 0.2f, 0});
            }
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            p.box({w, back, d.leg * 0.8f}, {0, h + back / 2, backZ});
            break;
        }
        case S::Office: {
            // A round foot on five casters under a single post.
            p.cylinder({w * 1.1f, 0.05f, w * 1.1f}, {0, 0.08f, 0});
            for (int i = 0; i < 5; ++i) {
                // One fifth of a turn per caster, the first at the front because sine drives x and
                // cosine z. Each ball is 0.07 across with its centre at 0.035, so it just touches
                // the floor, and its top reaches into the plate above.
                const float a = 1.2566f * float(i);
                p.sphere(Vec3(0.07f), {std::sin(a) * w * 0.48f, 0.035f, std::cos(a) * w * 0.48f});
            }
            // The post ends at h - 1.5 seat while the slab's underside is at h - 1.6 seat, so it
            // reaches slightly into the slab. For Swivel that is 0.4055 against 0.3992.
            p.cylinder({d.leg * 1.2f, h - seat * 1.5f, d.leg * 1.2f},
                       {0, (h - seat * 1.5f) / 2, 0});
            p.box({w, seat * 1.6f, dp}, {0, h - seat * 0.8f, 0});
            p.box({w * 0.9f, back, d.leg * 1.2f}, {0, h + back / 2 + 0.04f, backZ});
            p.sphere({w * 0.5f, w * 0.25f, d.leg * 1.6f}, {0, h + back + 0.02f, backZ});
            break;
        }
        case S::Tub:
            p.cylinder({w, h, dp}, {0, h / 2, 0});
            p.box({w * 0.96f, back, d.leg}, {0, h + back / 2, backZ});
            // The sides are shorter than the back and set rearward: they run from -0.47 to 0.23 of
            // the depth, which leaves the front open for sitting.
            for (float sx : {-1.0f, 1.0f})
                p.box({d.leg, back * 0.7f, dp * 0.7f},
                      {sx * (w / 2 - d.leg / 2), h + back * 0.35f, -dp * 0.12f});
            break;
        case S::Deck: {
            // Two long side rails on short legs; the canvas back climbs in three steps.
            for (float sx : {-1.0f, 1.0f}) {
                const float x = sx * (w / 2 - d.leg / 2);
                p.box({d.leg, 0.05f, dp}, {x, h * 0.55f, 0});
                p.box({d.leg, h * 0.55f, d.leg}, {x, h * 0.275f, dp / 2 - d.leg});
                // The second pair of legs stands just behind the middle, not at the rear end, so
                // the rails overhang behind it.
                p.box({d.leg, h * 0.55f, d.leg}, {x, h * 0.275f, -dp * 0.1f});
            }
            p.box({w - 2 * d.leg, 0.03f, dp * 0.55f}, {0, h * 0.55f + 0.04f, dp * 0.18f});
            // Each strip is a third of the back height and stands 0.09 further back than the one
            // below, which approximates a slope with upright boxes. For Deck Chair the centres are
            // at y 0.27, 0.46 and 0.64, and z -0.108, -0.198 and -0.288.
            for (int i = 0; i < 3; ++i)
                p.box({w - 2 * d.leg, back / 3, 0.05f},
                      {0, h * 0.6f + back / 3 * (float(i) + 0.5f), -dp * 0.12f - 0.09f * float(i)});
            break;
        }
        case S::High: {
            // Splayed tall legs (wider at the foot), a footrest, a seat with a back and a tray.
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f})
                    p.box({d.leg, h - seat, d.leg},
                          {sx * (w / 2 + 0.04f), (h - seat) / 2, sz * (dp / 2 + 0.04f)});
            // The footrest is as wide as the distance between the front legs' centres and shares
            // their z, so the 0.08 here must follow the 0.04 offset of the legs.
            p.box({w + 0.08f, 0.03f, 0.08f}, {0, h * 0.3f, dp / 2 + 0.04f});
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            p.box({w, back, d.leg}, {0, h + back / 2, backZ});
            for (float sx : {-1.0f, 1.0f})
                p.box({d.leg, 0.2f, dp}, {sx * (w / 2 - d.leg / 2), h + 0.1f, 0});
            // The tray lies just over the arms, which end at h + 0.2, and reaches from 0.03 behind
            // the seat's front edge to 0.19 ahead of it.
            p.box({w + 0.14f, 0.03f, 0.22f}, {0, h + 0.22f, dp / 2 + 0.08f});
            break;
        }
        case S::Camping: {
            // The posts go 0.1 past the seat height so that they come up to the arm rests, whose
            // undersides are at h + 0.105.
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f})
                    p.box({d.leg, h + 0.1f, d.leg}, {sx * w / 2, (h + 0.1f) / 2, sz * dp / 2});
            // A canvas that sags between the frame, a tall canvas back, arms with a cup.
            p.box({w, 0.03f, dp}, {0, h - 0.06f, 0});
            p.box({w, back, 0.03f}, {0, h + back / 2, -dp / 2});
            for (float sx : {-1.0f, 1.0f}) p.box({0.06f, 0.03f, dp}, {sx * w / 2, h + 0.12f, 0});
            // Only the +x arm has a cup, so this chair's solid shape is not symmetrical.
            p.cylinder({0.09f, 0.1f, 0.09f}, {w / 2 + 0.05f, h + 0.15f, dp / 2 - 0.06f});
            p.box({w, 0.02f, d.leg}, {0, 0.08f, dp / 2});
            break;
        }
        case S::School: {
            // A sled of two runners, uprights, a shell seat and a back on a stalk, a desk arm.
            for (float sx : {-1.0f, 1.0f}) {
                const float x = sx * (w / 2 - d.leg);
                p.box({d.leg, d.leg, dp}, {x, d.leg / 2, 0});
                p.box({d.leg, h - seat, d.leg}, {x, (h - seat) / 2, dp / 2 - d.leg});
                p.box({d.leg, h - seat, d.leg}, {x, (h - seat) / 2, -dp / 2 + d.leg});
            }
            p.box({w, seat, dp}, {0, h - seat / 2, 0});
            p.box({d.leg, back * 0.4f, d.leg}, {0, h + back * 0.2f, backZ});
            p.box({w * 0.9f, back * 0.55f, 0.04f}, {0, h + back * 0.7f, backZ});
            p.box({0.04f, 0.26f, 0.04f}, {w / 2 + 0.02f, h + 0.13f, 0});
            // The board sits on the stalk, whose top at h + 0.26 ends inside it. It exists on the
            // +x side only and reaches 0.23 past the seat's edge: from x 0.20 to 0.46 on School.
            p.box({0.26f, 0.03f, dp * 0.8f}, {w / 2 + 0.1f, h + 0.27f, dp * 0.1f});
            break;
        }
        case S::Folding: {
            // Back legs run straight up into the back; a thin seat and one wide slat.
            const float x = w / 2 - d.leg / 2;
            for (float sx : {-1.0f, 1.0f}) {
                p.box({d.leg, h + back, d.leg}, {sx * x, (h + back) / 2, backZ});
                // This style uses a fixed 0.03 seat in place of the computed thickness. The leg
                // height here and the slab's size and centre below all depend on that number, so
                // change them together.
                p.box({d.leg, h - 0.03f, d.leg}, {sx * x, (h - 0.03f) / 2, dp / 2 - d.leg});
            }
            p.box({w, 0.03f, dp}, {0, h - 0.015f, 0});
            p.box({w - 2 * d.leg, back * 0.35f, 0.02f}, {0, h + back * 0.72f, backZ});
            p.box({w - 2 * d.leg, 0.02f, 0.02f}, {0, h * 0.25f, backZ});
            break;
        }
        case S::Beanbag:
            // The ball stands on the floor and its top reaches 1.4 h, above the nominal seat
            // height: 0.476 for a height of 0.34. The back bulge starts inside it at 0.6 h and
            // ends at 0.748.
            p.sphere({w, h * 1.4f, dp}, {0, h * 0.7f, 0});
            p.sphere({w * 0.8f, back * 1.6f, dp * 0.45f}, {0, h * 0.6f + back * 0.8f, -dp * 0.28f});
            // A flat base under the bag, so it comes to rest on its bottom.
            p.box({w * 0.6f, 0.06f, dp * 0.5f}, {0, 0.03f, 0});
            break;
        case S::Swing: {
            // A frame: two posts a side and a top beam; two ropes hang the plank seat.
            const float top = h + back;
            const float span = w + 0.3f;
            for (float sx : {-1.0f, 1.0f}) {
                for (float sz : {-1.0f, 1.0f})
                    p.box({d.leg, top, d.leg}, {sx * span / 2, top / 2, sz * dp / 2});
                p.box({d.leg, d.leg, dp}, {sx * span / 2, d.leg / 2, 0});
                // The ropes are rigid parts like the rest. They run from h + 0.01 to 0.01 below
                // the frame's top, so their upper ends are hidden in the beam.
                p.box({0.02f, top - h - 0.02f, 0.02f}, {sx * w * 0.42f, (top + h) / 2, 0});
            }
            p.box({span + d.leg, d.leg, d.leg}, {0, top - d.leg / 2, 0});
            p.box({w, 0.05f, dp * 0.6f}, {0, h - 0.025f, 0});
            p.box({w, 0.2f, 0.03f}, {0, h + 0.12f, -dp * 0.3f});
            break;
        }
        case S::Sofa: {
            // A low base, two seat cushions with a gap, thick arms, two back cushions.
            const float arm = d.leg * 1.4f;
            p.box({w, h * 0.5f, dp}, {0, h * 0.25f, 0});
            for (float sx : {-1.0f, 1.0f}) {
                // Half of the width between the arms, less 0.02 for gaps. On Sofa Seat the arm is
                // 0.196 and the cushion 0.384, spanning x 0.01 to 0.394: 0.02 stays open between
                // the cushions and 0.01 beside each arm at 0.404.
                const float cw = (w - 2 * arm) / 2 - 0.02f;
                p.box({cw, h * 0.5f, dp - arm}, {sx * (cw / 2 + 0.01f), h * 0.75f, arm / 2});
                p.box({cw, back, arm}, {sx * (cw / 2 + 0.01f), h + back / 2, -dp / 2 + arm * 1.5f});
                p.box({arm, h + back * 0.4f, dp},
                      {sx * (w / 2 - arm / 2), (h + back * 0.4f) / 2, 0});
            }
            // The rear wall is one arm thick and goes down to the floor; the back cushions are
            // centred 1.5 arms from the rear edge so that they rest against its front.
            p.box({w, h + back, arm}, {0, (h + back) / 2, -dp / 2 + arm / 2});
            break;
        }
    }
    return p.out;
}

// Keeps the order of chairParts. Each transform scales first and moves second, so the centre stays
// in metres. A foot ring 0.06 tall gets a y scale of 0.03, while its collider still uses 0.06.
std::vector<engine::MeshPart> chairMeshes(const ChairDesign& design) {
    std::vector<engine::MeshPart> meshes;
    for (const ChairPart& p : chairParts(design)) {
        Vec3 scale = p.size;
        if (p.mesh == MeshKind::Cylinder) scale.y = p.size.y / 2;  // the cylinder is 2 tall
        meshes.push_back({p.mesh, glm::translate(engine::Mat4(1.0f), p.centre) *
                                      glm::scale(engine::Mat4(1.0f), scale)});
    }
    return meshes;
}

// Reads the design's parts twice, once as meshes for the renderer and once as colliders. All parts
// share the given material and the design's one colour.
engine::GameObject& buildKickChair(engine::World& w, const ChairDesign& design, float yaw,
                                   const engine::PhysicsMaterialRef& material) {
    engine::GameObject& root = w.createTemplate(std::string("KickChair ") + design.name);
    root.setTag("chair");
    auto& body = root.addComponent<engine::RigidBody>(1.0f);
    body.setKinematic(true);
    body.setAngularDrag(0.05f);
    auto& trail = root.addComponent<engine::ParticleSystem>();
    trail.startColor = design.colour;
    trail.startSize = 0.12f;
    trail.startLifetime = 0.5f;
    // With no emission over time the trail depends on distance alone, so a chair that waits leaves
    // no particles.
    trail.rateOverTime = 0.0f;
    trail.rateOverDistance = 20.0f;

    // The root takes the kick pose (pitch -90, yaw); the model undoes it to stand upright.
    const engine::Quat rootPose = engine::eulerToQuat({-90.0f, yaw, 0.0f});
    const engine::Quat upright = engine::eulerToQuat({0.0f, 180.0f, 0.0f});
    engine::GameObject& model = w.createTemplate("Model", &root);
    // The root's pose times this rotation leaves just the upright one, whatever the yaw. It works
    // only if the root is later posed with the same yaw that was passed in here. The half turn in
    // the upright pose moves the back from -z to +z.
    model.setLocalRotation(glm::inverse(rootPose) * upright);

    const std::vector<ChairPart> parts = chairParts(design);
    model.addComponent<engine::MeshRenderer>(chairMeshes(design),
                                             engine::makeMaterial("KickChair", design.colour));
    // As a child of the model this object inherits the correcting rotation, which keeps the
    // colliders lined up with the meshes.
    engine::GameObject& solid = w.createTemplate("Solid", &model);
    solid.setTag("chair");
    // Cylinders and spheres collide as boxes of their full size as well: Bar Stool's round base
    // becomes a block 0.69 by 0.69 and 0.1 high, with flat sides and corners.
    for (const ChairPart& p : parts)
        solid.addComponent<engine::Collider>(engine::Collider::box(p.size, p.centre))
            .setMaterial(material);
    return root;
}

}  // namespace tumbleseat
