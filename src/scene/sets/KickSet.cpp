#include <memory>

#include "game/Main.h"
#include "kick/HazardSensor.h"
#include "kick/KickChairs.h"
#include "kick/KickFraming.h"
#include "kick/KickMode.h"
#include "kick/KickModeManager.h"
#include "kick/StairSensor.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/MeshRenderer.h"
#include "play/InputControl.h"
#include "scene/Palette.h"
#include "scene/Shapes.h"
#include "scene/chairs/ChairCatalogue.h"
#include "scene/sets/Sets.h"
#include "scene/sets/kick/KickPieces.h"
#include "scene/sets/kick/KickTuning.h"

namespace tumbleseat {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

const Color kStone{0.80f, 0.74f, 0.70f, 1};
const Color kStoneSide{0.66f, 0.60f, 0.62f, 1};
const Color kPlank{0.86f, 0.66f, 0.46f, 1};

// The course's islands and the bridge float high over the sea: a shadow of theirs would fall
// on the water metres away from them, under nothing the player sees, so they cast none. What
// stands on them (the boss, the chair) still shades their tops.
GameObject& block(World& w, GameObject& parent, const char* name, Vec3 centre, Vec3 size,
                  Color colour, bool solid = true) {
    GameObject& o = w.createObject(name, &parent);
    o.setLocalPosition(centre);
    o.setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::MeshKind::Box, engine::makeMaterial(name, colour))
        .castsShadow = false;
    if (solid) o.addComponent<engine::Collider>(engine::Collider::box(Vec3(1.0f)));
    return o;
}

template <class Sensor>
Sensor& zone(World& w, GameObject& parent, const char* name, Vec3 centre, Vec3 size) {
    GameObject& o = w.createObject(name, &parent);
    o.setLocalPosition(centre);
    o.addComponent<engine::Collider>(engine::Collider::box(size)).setTrigger(true);
    return o.addComponent<Sensor>();
}

// A floating island: a stone body under a grass top, the top `tuning::kPlatformTop` above its
// origin and the origin at the centre of its top face in x and z.
void island(World& w, GameObject& p, Vec3 size, float centreZ = 0) {
    const float top = tuning::kPlatformTop;
    block(w, p, "Stone", {0, top - size.y / 2 - 0.06f, centreZ}, {size.x, size.y, size.z},
          kStoneSide);
    block(w, p, "Grass", {0, top - 0.06f, centreZ}, {size.x + 0.08f, 0.12f, size.z + 0.08f},
          colours::kGrass, false);
    // A root of rock hangs under each island, so it reads as floating.
    block(w, p, "Root", {0, top - size.y - 0.35f, centreZ}, {size.x * 0.55f, 0.7f, size.z * 0.55f},
          kStone, false);
}

// A landing platform: the boss's "PlatformSensor" and the chair's landing sensor over its top.
GameObject& landingPlatform(World& w, GameObject& kickGroup, const char* name, Vec3 at) {
    GameObject& p = w.createObject(name, &kickGroup);
    p.setLocalPosition(at);
    const Vec3 size = tuning::kLandingPlatformSize;
    island(w, p, size);
    const float top = tuning::kPlatformTop;
    GameObject& bossSensor = w.createObject("PlatformSensor", &p);
    bossSensor.setLocalPosition({0, top + 0.15f, 0});
    bossSensor.addComponent<engine::Collider>(engine::Collider::box({size.x, 0.3f, size.z}))
        .setTrigger(true);
    zone<StairSensor>(w, p, "LandingSensor", {0, top + 0.3f, 0}, {size.x, 0.6f, size.z});
    return p;
}

}  // namespace

void buildKickSet(World& w, InputControl& input, main& m, KickModeManager& kick) {
    GameObject& group = w.createObject("KickGroup");
    group.setPosition(tuning::kKickGroupPosition);

    buildBoss(w, group);  // child 0

    // Child 1: the platform the course starts from, its top under the chair's start. Its child
    // 0 is the water sensor on it, which catches a chair that falls back; thin, so that a boss
    // that only flies low over it is not caught.
    GameObject& start = w.createObject("InitialPlatform", &group);
    zone<HazardSensor>(w, start, "StartWater", {0, tuning::kPlatformTop + 0.12f, -1.2f},
                       {3.0f, 0.24f, 5.0f});
    island(w, start, {3.2f, 1.4f, 5.2f}, -1.3f);

    // Child 2: the bridge, out of sight until a stage is won. A chair that falls back onto it
    // is out of the course.
    GameObject& bridge = w.createObject("Bridge", &group);
    const Vec3 b = tuning::kBridgeSize;
    zone<OutsideSensor>(w, bridge, "MissZone", {0, tuning::kPlatformTop + 0.12f, -b.z / 2},
                        {b.x, 0.24f, b.z - 0.2f});
    // A boss that falls back onto it settles there and tries again.
    GameObject& bridgeSensor = w.createObject("PlatformSensor", &bridge);
    bridgeSensor.setLocalPosition({0, tuning::kPlatformTop + 0.15f, -b.z / 2});
    bridgeSensor.addComponent<engine::Collider>(engine::Collider::box({b.x, 0.3f, b.z}))
        .setTrigger(true);
    block(w, bridge, "Deck", {0, tuning::kPlatformTop - 0.1f, -b.z / 2}, {b.x, 0.2f, b.z}, kPlank);
    block(w, bridge, "Beam", {0, tuning::kPlatformTop - b.y / 2 - 0.1f, -b.z / 2},
          {b.x * 0.5f, b.y, b.z}, kStoneSide);
    bridge.setPosition({0, 0, 30});

    // Children 3 and 4: the landing platforms.
    GameObject& first =
        landingPlatform(w, group, "PlatformA", {0, tuning::kFirstNextPlatformY, -9});
    GameObject& second = landingPlatform(w, group, "PlatformB", {0, 0, 0});
    second.setPosition({0, 0, 30});

    GameObject& arrow = buildAimArrow(w, group);   // child 5
    GameObject& coin = buildCoinMarker(w, group);  // child 6
    buildTargetMarker(w, group, kick);

    // The water under the whole course, and the walls of the course: hazards.
    zone<HazardSensor>(w, group, "Water", {0, -2.5f, -180}, {80, 3.2f, 420});
    // The surroundings' water covers the first stages; the sea goes on from its far edge,
    // the same water, where later stages lead.
    GameObject& sea = w.createObject("Sea", &group);
    sea.setPosition({0, -0.6f, -150.0f - 400.0f});
    sea.setLocalScale({30, 1, 80});
    sea.addComponent<engine::MeshRenderer>(
        engine::MeshKind::Grid,
        engine::makeMaterial("Water", colours::kWater, engine::Surface::Water));
    GameObject& bounds = w.createObject("Bounds", &group);
    StairSensor* landing = first.getComponentInChildren<StairSensor>();
    for (float side : {-1.0f, 1.0f})
        zone<OutsideSensor>(w, bounds, "Side", {side * 6.5f, 10, -180}, {3, 40, 420})
            .stairSensorRef = landing;
    zone<OutsideSensor>(w, bounds, "Behind", {0, 10, 8}, {16, 40, 3}).stairSensorRef = landing;

    // The kick chairs: one template a chair index; the thirty-first is never unlocked.
    const auto& designs = chairDesigns();
    for (std::size_t i = 0; i < input.chairPrefabs.size(); ++i) {
        const ChairDesign& d = designs[std::min(i, designs.size() - 1)];
        input.chairPrefabs[i] = &buildKickChair(w, d, kickChairYaw(int(i)), m.chairPhysMaterial);
    }

    group.setActive(false);
    input.kickGroup = &group;
    m.sets.kickGroup = &group;
    input.kickModeRef = &kick;
    kick.mainRef = &m;
    kick.inputControlRef = &input;
    kick.kickGroup = &group;
    kick.arrow = &arrow;
    kick.initialPlatform = &start;
    kick.currentPlatform = &start;
    kick.nextPlatform = &first;
    kick.bridgePlatform = &bridge;
    kick.coinParent = &coin;
    kick.object().addComponent<KickFraming>().kick = &kick;
    m.modes.install(kKick, std::make_unique<KickMode>(input, kick, m));
}

}  // namespace tumbleseat
