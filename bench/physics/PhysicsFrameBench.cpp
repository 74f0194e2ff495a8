// One physics frame (push kinematic poses, one 0.02 s step, read every pose back) for a world of
// 100 dynamic and 100 kinematic bodies with triggers riding on bodies and a fixed joint: through
// the server, and the same world driven by raw Bullet. Beside it the plain reference world,
// through the server and through raw Bullet. The ratios server / raw Bullet are what count.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/physics/PhysicsServer.h"

namespace {

// Both the step length given to physics and the time unit of the scripted kinematic paths: frame n
// stands for n * 0.02 s.
constexpr float kStep = 0.02f;
constexpr int kDynamic = 100;
constexpr int kKinematic = 100;
// Indices 0, 10, ... 90 match, ten bodies in all. Being even, they are spheres in the server,
// scene and raw worlds alike.
constexpr int kTriggerEvery = 10;  // one dynamic body in ten carries a trigger

// Two walls, 10 wide and 5 high, at z = -1 and z = 1. The integer divisions pick row and wall: i =
// 57 gives column 7, row 5 % 5 = 0 and wall 1, hence (2.5, 0.6, 1). Shapes are 0.8 across, so
// neighbours start 0.2 apart sideways and 0.4 vertically, and no two of them overlap.
glm::vec3 dynamicStart(int i) {
    return {-4.5f + (i % 10), 0.6f + 1.2f * (i / 10 % 5), -1.0f + 2.0f * (i / 50)};
}
// Depends on index and frame number alone, so worlds stepped to the same frame have had the same
// kinematic motion and their times compare the same load.
glm::vec3 kinematicAt(int i, int frame) {
    // Sweepers pacing back and forth through the pile, plus a ring of slowly bobbing posts.
    const float t = frame * kStep;
    if (i < 20)
        return {-6.0f + 12.0f * (0.5f + 0.5f * std::sin(t + i)), 0.3f + 0.3f * (i % 3),
                -3.0f + 0.3f * i};
    // The other 80 stand 4.5 degrees apart. Starting at i = 20 instead of 0 only turns the ring by
    // a quarter: indices 20 to 99 still go round once.
    const float a = 6.2831853f * i / (kKinematic - 20);
    return {9.0f * std::cos(a), 0.5f + 0.2f * std::sin(t * 2 + i), 9.0f * std::sin(a)};
}

// --- through the server ---------------------------------------------------------------------

struct ServerWorld {
    std::unique_ptr<engine::PhysicsServer> physics = engine::makeBulletPhysicsServer();
    std::vector<engine::BodyId> dynamic, kinematic;
    int frame = 0;

    ServerWorld() {
        using namespace engine;
        BodyId floor = physics->createStatic(StaticDef{});
        ShapeDef slab;
        slab.size = {40, 1, 40};
        // The slab is 1 thick with its centre half of that down, which puts its top face at y = 0.
        slab.localPose.position = {0, -0.5f, 0};
        physics->addCollider(floor, slab);
        for (int i = 0; i < kDynamic; ++i) {
            BodyDef d;
            d.pose.position = dynamicStart(i);
            d.maxAngularVelocity = 100.0f;
            d.linearDrag = 0.1f;
            BodyId b = physics->createBody(d);
            ShapeDef s;
            s.type = i % 2 ? ShapeType::Box : ShapeType::Sphere;
            s.size = glm::vec3(0.8f);
            s.radius = 0.4f;
            physics->addCollider(b, s);
            // A second collider on the same body, so nothing here has to move it. It spans 0.55 to
            // 0.05 below the centre and so sticks 0.15 out of the underside of the 0.4 radius
            // sphere.
            if (i % kTriggerEvery == 0) {
                ShapeDef t;
                t.isTrigger = true;
                t.size = glm::vec3(0.5f);
                t.localPose.position = {0, -0.3f, 0};
                physics->addCollider(b, t);
            }
            dynamic.push_back(b);
        }
        physics->createFixedJoint(dynamic[0], dynamic[1]);
        for (int i = 0; i < kKinematic; ++i) {
            BodyDef d;
            d.kinematic = true;
            d.pose.position = kinematicAt(i, 0);
            BodyId b = physics->createBody(d);
            ShapeDef s;
            s.size = {0.4f, 0.6f, 0.4f};
            physics->addCollider(b, s);
            kinematic.push_back(b);
        }
    }

    // Kinematic poses go in, the step runs, then the poses come out. The counter rises first
    // because the constructor already placed the kinematic bodies at frame 0. The returned sum has
    // no physical meaning: it makes the result depend on the poses read, so the reads can't be
    // optimised away.
    float frameStep() {
        ++frame;
        for (int i = 0; i < kKinematic; ++i)
            physics->setPose(kinematic[i], engine::Pose{kinematicAt(i, frame), {}});
        physics->step(kStep);
        float sum = 0;
        for (engine::BodyId b : dynamic) {
            const engine::Pose p = physics->pose(b);
            sum += p.position.y + p.rotation.w;
        }
        for (engine::BodyId b : kinematic) {
            const engine::Pose p = physics->pose(b);
            sum += p.position.y + p.rotation.w;
        }
        return sum;
    }
};

// --- through the scene (objects with bodies and colliders, one world frame per step) --------

struct SceneWorld {
    engine::World world;
    engine::PhysicsSystem system{world};
    std::vector<engine::GameObject*> dynamic, kinematic;
    int frame = 0;

    SceneWorld() {
        using namespace engine;
        // The system is registered before loadScene runs the builder, so it is in place when the
        // bodies and colliders are created.
        world.provide<PhysicsSystem>(&system);
        world.addSystem(system);
        world.setSceneBuilder([this](World& w) {
            GameObject& floor = w.createObject("Floor");
            floor.addComponent<Collider>(Collider::box({40, 1, 40}, {0, -0.5f, 0}));
            for (int i = 0; i < kDynamic; ++i) {
                GameObject& o = w.createObject("Dynamic");
                o.setPosition(dynamicStart(i));
                auto& rb = o.addComponent<RigidBody>(1.0f);
                rb.setMaxAngularVelocity(100.0f);
                rb.setDrag(0.1f);
                o.addComponent<Collider>(i % 2 ? Collider::box(glm::vec3(0.8f))
                                               : Collider::sphere(0.4f));
                if (i % kTriggerEvery == 0) {
                    GameObject& t = w.createObject("Trigger", &o);
                    t.addComponent<Collider>(Collider::box(glm::vec3(0.5f), {0, -0.3f, 0}))
                        .setTrigger(true);
                }
                dynamic.push_back(&o);
            }
            for (int i = 0; i < kKinematic; ++i) {
                GameObject& o = w.createObject("Kinematic");
                o.setPosition(kinematicAt(i, 0));
                o.addComponent<RigidBody>().setKinematic(true);
                o.addComponent<Collider>(Collider::box({0.4f, 0.6f, 0.4f}));
                kinematic.push_back(&o);
            }
            // The same pair as in the other two worlds. It can only be joined after the loop, when
            // both objects and the second one's RigidBody exist.
            dynamic[0]->addComponent<FixedJoint>(dynamic[1]->getComponent<RigidBody>());
        });
        // The joint's other body must exist before the joint: make the scene, then one frame.
        world.loadScene();
    }

    float frameStep() {
        ++frame;
        // This world moves objects, not bodies, and reads objects back, so its time also covers
        // carrying poses between the scene and the physics server.
        for (int i = 0; i < kKinematic; ++i)
            kinematic[std::size_t(i)]->setPosition(kinematicAt(i, frame));
        world.runFrame(kStep);  // exactly one physics step
        float sum = 0;
        for (engine::GameObject* o : dynamic) sum += o->position().y + o->rotation().w;
        for (engine::GameObject* o : kinematic) sum += o->position().y + o->rotation().w;
        return sum;
    }
};

// --- raw Bullet ------------------------------------------------------------------------------

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet does not own the shapes, bodies or constraint it is given, so these members do. They
    // are declared after the world and therefore freed before it, which is why the destructor
    // takes the objects out first.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> dynamic, kinematic;
    std::vector<std::pair<btCollisionObject*, btRigidBody*>> triggers;
    std::unique_ptr<btFixedConstraint> joint;
    int frame = 0;

    // Wraps one shape in a compound so it can sit off the body's origin, as the floor slab does. A
    // compound keeps only a plain pointer to its child, so both go into `shapes`, which outlives
    // `objects`.
    template <class Shape, class... Args>
    btCompoundShape* compoundOf(const btTransform& local, Args... args) {
        auto child = std::make_unique<Shape>(args...);
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(local, child.get());
        btCompoundShape* out = compound.get();
        shapes.push_back(std::move(child));
        shapes.push_back(std::move(compound));
        return out;
    }

    btRigidBody* addBody(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 tells Bullet that forces can't move the body, and its inertia then stays zero.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        // The server averages friction 0.6 with 0.6; Bullet multiplies.
        info.m_friction = std::sqrt(0.6f);
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* out = body.get();
        // Clears the gyroscopic force flag that Bullet sets on a new body, so the solver skips
        // that term.
        body->setFlags(0);
        // The returned pointer stays good as the list grows, since only the unique_ptr moves. The
        // body is not in the world yet: the caller adds it once its flags are set.
        objects.push_back(std::move(body));
        return out;
    }

    // Does by hand what the server is asked for through each body's definition: drag and a limit
    // on spin. Bullet calls it inside stepSimulation, ahead of the step's collision detection.
    static void preTick(btDynamicsWorld* w, btScalar dt) {
        auto* self = static_cast<RawWorld*>(w->getWorldUserInfo());
        for (btRigidBody* b : self->dynamic) {
            if (!b->isActive()) continue;
            // At dt = 0.02 the factors are 0.998 for linear and 0.999 for angular velocity. The
            // floor of 0 keeps a very long step from reversing the motion.
            b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1 - 0.1f * dt));
            btVector3 av = b->getAngularVelocity() * std::max(0.0f, 1 - 0.05f * dt);
            // Scaling the whole vector keeps the spin axis: a speed of 250 is multiplied by 0.4
            // and ends at 100.
            if (av.length() > 100) av *= 100 / av.length();
            b->setAngularVelocity(av);
        }
        // The ghosts are separate collision objects that nothing in Bullet ties to a body, so they
        // are placed here before the step looks for overlaps. Multiplying on the right applies the
        // offset in the body's own frame, so a ghost swings round as its body turns.
        for (auto& [ghost, body] : self->triggers) {
            btTransform local(btQuaternion::getIdentity(), btVector3(0, -0.3f, 0));
            ghost->setWorldTransform(body->getWorldTransform() * local);
        }
    }

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // `this` becomes the user info that preTick reads back, so a RawWorld must stay at its
        // address from here on. `true` asks for the call before the step rather than after it.
        world.setInternalTickCallback(&RawWorld::preTick, this, true);
        const btTransform identity = btTransform::getIdentity();
        // btBoxShape takes half extents: 20 x 0.5 x 20 is the server's 40 x 1 x 40 slab.
        btRigidBody* floor = addBody(
            compoundOf<btBoxShape>(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)),
                                   btVector3(20, 0.5f, 20)),
            0, btVector3(0, 0, 0));
        world.addRigidBody(floor);
        // One shape serves the ten ghosts. Handing it to `shapes` after the loop moves only the
        // unique_ptr, so the address the ghosts hold stays valid.
        auto triggerShape = std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f));
        for (int i = 0; i < kDynamic; ++i) {
            const glm::vec3 p = dynamicStart(i);
            btCollisionShape* shape =
                i % 2 ? compoundOf<btBoxShape>(identity, btVector3(0.4f, 0.4f, 0.4f))
                      : compoundOf<btSphereShape>(identity, 0.4f);
            btRigidBody* b = addBody(shape, 1, btVector3(p.x, p.y, p.z));
            world.addRigidBody(b);
            dynamic.push_back(b);
            if (i % kTriggerEvery == 0) {
                auto ghost = std::make_unique<btCollisionObject>();
                ghost->setCollisionShape(triggerShape.get());
                // Without contact response bodies pass through the ghost while the overlap is
                // still found; the kinematic flag marks it as moved from outside.
                ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         btCollisionObject::CF_KINEMATIC_OBJECT);
                world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                         btBroadphaseProxy::AllFilter);
                triggers.emplace_back(ghost.get(), b);
                objects.push_back(std::move(ghost));
            }
        }
        shapes.push_back(std::move(triggerShape));
        // The joint frame is body 0's own frame, and the last argument is that frame seen from
        // body 1. With starts at x = -4.5 and -3.5 it is the offset (-1, 0, 0), so the joint is
        // already satisfied and pulls on nothing at first.
        joint = std::make_unique<btFixedConstraint>(
            *dynamic[0], *dynamic[1], identity,
            dynamic[1]->getWorldTransform().inverse() * dynamic[0]->getWorldTransform());
        world.addConstraint(joint.get(), true);
        for (int i = 0; i < kKinematic; ++i) {
            const glm::vec3 p = kinematicAt(i, 0);
            btRigidBody* b = addBody(compoundOf<btBoxShape>(identity, btVector3(0.2f, 0.3f, 0.2f)),
                                     0, btVector3(p.x, p.y, p.z));
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Must come before addRigidBody, which puts a mass 0 body to sleep; Bullet ignores
            // that request once DISABLE_DEACTIVATION is set, so these bodies stay active.
            b->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(b);
            kinematic.push_back(b);
        }
    }

    ~RawWorld() {
        // The constraint goes before the bodies it points to, and everything leaves the world
        // before the members are freed; otherwise the world's destructor would walk over dead
        // objects.
        world.removeConstraint(joint.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    float frameStep() {
        ++frame;
        for (int i = 0; i < kKinematic; ++i) {
            const glm::vec3 p = kinematicAt(i, frame);
            btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            kinematic[i]->setWorldTransform(t);
            // With both transforms equal there is no gap from which Bullet could derive a
            // velocity. The broadphase box is then refreshed, as setting a transform does not
            // touch it.
            kinematic[i]->setInterpolationWorldTransform(t);
            world.updateSingleAabb(kinematic[i]);
        }
        // With 0 substeps allowed, Bullet neither accumulates nor interpolates time: it takes one
        // step of exactly kStep, to match the server's step.
        world.stepSimulation(kStep, 0, kStep);
        float sum = 0;
        // Read back as the glue does: position and rotation of every body.
        for (btRigidBody* b : dynamic) {
            const btTransform& t = b->getWorldTransform();
            sum += t.getOrigin().y() + t.getRotation().w();
        }
        for (btRigidBody* b : kinematic) {
            const btTransform& t = b->getWorldTransform();
            sum += t.getOrigin().y() + t.getRotation().w();
        }
        return sum;
    }
};

// --- the plain world: the usual reference scene -------------------------------------------
// A 100 x 1 x 100 ground box, 100 dynamic 0.5 m boxes dropped in a pile that settles and sleeps,
// 100 kinematic 0.5 m boxes standing still away from the pile; friction 0.5, no drag; physics at
// 50 Hz driven by 60 frames a second. Here the adapter's fixed cost is not hidden by Bullet's
// own work on a busy world.

constexpr int kPlainBoxes = 100;
constexpr float kPlainHalf = 0.25f;
constexpr float kPlainFrame = 1.0f / 60.0f;

glm::vec3 plainDrop(int i) {
    // Five layers of a loose 5 x 4 grid, dropped from just above each other.
    const int layer = i / 20, at = i % 20;
    // For i = 47 the layer is 2 and the place 7, giving (0.1, 1.8, -0.4). Boxes 0.5 wide start 0.1
    // apart in a layer and 0.2 apart between layers; the 0.05 shift per layer keeps the columns
    // from being perfectly upright.
    return {-1.2f + 0.6f * (at % 5) + 0.05f * layer, 0.4f + 0.7f * layer, -1.0f + 0.6f * (at / 5)};
}
glm::vec3 plainPost(int i) {
    return {20.0f + 1.0f * (i % 10), kPlainHalf, -5.0f + 1.0f * (i / 10)};
}

/// Steps owed by 60 Hz frames on a 50 Hz step, as the world counts them.
struct StepClock {
    double owed = 0;
    template <class F>
    void frame(F&& step) {
        // One frame adds 0.0167 s. The first leaves too little for a step; the second reaches
        // 0.0333, steps once and keeps 0.0133; the sixth uses up the rest. That makes five steps
        // in six frames, and never two in one frame.
        owed += kPlainFrame;
        // The small tolerance keeps a rounding shortfall from pushing a due step into the next
        // frame.
        while (owed >= kStep - 1e-7) {
            owed -= kStep;
            step();
        }
    }
};

struct PlainServerWorld {
    std::unique_ptr<engine::PhysicsServer> physics = engine::makeBulletPhysicsServer();
    std::vector<engine::BodyId> dynamic, kinematic;
    StepClock clock;

    PlainServerWorld() {
        using namespace engine;
        BodyId ground = physics->createStatic(StaticDef{});
        ShapeDef slab;
        slab.size = {100, 1, 100};
        slab.localPose.position = {0, -0.5f, 0};
        slab.friction = 0.5f;
        physics->addCollider(ground, slab);
        ShapeDef box;
        box.size = glm::vec3(2 * kPlainHalf);
        box.friction = 0.5f;
        for (int i = 0; i < kPlainBoxes; ++i) {
            BodyDef d;
            d.pose.position = plainDrop(i);
            BodyId b = physics->createBody(d);
            physics->addCollider(b, box);
            dynamic.push_back(b);
        }
        for (int i = 0; i < kPlainBoxes; ++i) {
            BodyDef d;
            d.kinematic = true;
            d.pose.position = plainPost(i);
            BodyId b = physics->createBody(d);
            physics->addCollider(b, box);
            kinematic.push_back(b);
        }
    }

    float frameStep() {
        float sum = 0;
        // On a frame that owes no step the lambda does not run, so no pose is read and the sum is
        // 0. Such frames count in the average time too.
        clock.frame([&] {
            physics->step(kStep);
            for (engine::BodyId b : dynamic) {
                const engine::Pose p = physics->pose(b);
                sum += p.position.y + p.rotation.w;
            }
        });
        return sum;
    }
    int sleeping() const {
        int n = 0;
        for (engine::BodyId b : dynamic) n += physics->isSleeping(b);
        return n;
    }
};

struct PlainRawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The two shapes are shared by the bodies directly, with no compound around them, and are
    // declared before `bodies` so that they outlive them.
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(kPlainHalf, kPlainHalf, kPlainHalf)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> dynamic;
    StepClock clock;

    btRigidBody* add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        // Bullet multiplies the two frictions; the server averages 0.5 with 0.5.
        info.m_friction = std::sqrt(0.5f);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        b->setFlags(0);
        return b;
    }

    PlainRawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.addRigidBody(add(&groundShape, 0, btVector3(0, -0.5f, 0)));
        for (int i = 0; i < kPlainBoxes; ++i) {
            const glm::vec3 p = plainDrop(i);
            btRigidBody* b = add(&boxShape, 1, btVector3(p.x, p.y, p.z));
            world.addRigidBody(b);
            dynamic.push_back(b);
        }
        for (int i = 0; i < kPlainBoxes; ++i) {
            const glm::vec3 p = plainPost(i);
            btRigidBody* b = add(&boxShape, 0, btVector3(p.x, p.y, p.z));
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(b);
        }
    }
    ~PlainRawWorld() {
        // Needed because `bodies` is freed before `world`, which would otherwise still point at
        // them.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    float frameStep() {
        float sum = 0;
        clock.frame([&] {
            world.stepSimulation(kStep, 0, kStep);
            for (btRigidBody* b : dynamic) {
                const btTransform& t = b->getWorldTransform();
                sum += t.getOrigin().y() + t.getRotation().w();
            }
        });
        return sum;
    }
    int sleeping() const {
        int n = 0;
        // Counts only bodies fully asleep; one that Bullet has merely marked as wanting to sleep
        // is left out.
        for (btRigidBody* b : dynamic) n += b->getActivationState() == ISLAND_SLEEPING;
        return n;
    }
};

// World must offer frameStep() and sleeping(). The counter is read after the timed loop, so a
// value below 100 shows that part of the pile was still awake and the figure is not that of a
// resting world.
template <class World>
void plainFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 600; ++i) world.frameStep();  // ten seconds: the pile settles and sleeps
    for (auto _ : state) benchmark::DoNotOptimize(world.frameStep());
    state.counters["sleeping"] = world.sleeping();
    state.SetLabel("plain world: 100 settled boxes, 100 kinematic posts, 60 fps on 50 Hz");
}

void BM_PlainFrame_Server(benchmark::State& state) { plainFrame<PlainServerWorld>(state); }
void BM_PlainFrame_RawBullet(benchmark::State& state) { plainFrame<PlainRawWorld>(state); }

template <class World>
void physicsFrame(benchmark::State& state) {
    World world;
    // One second of game time, outside the timing. A fresh world is built on each call, so no run
    // inherits another's pile.
    for (int i = 0; i < 50; ++i) world.frameStep();  // let the pile form first
    for (auto _ : state) benchmark::DoNotOptimize(world.frameStep());
    state.SetLabel("100 dynamic + 100 kinematic, 10 riding triggers, 1 fixed joint");
}

void BM_PhysicsFrame_Server(benchmark::State& state) { physicsFrame<ServerWorld>(state); }
void BM_PhysicsFrame_RawBullet(benchmark::State& state) { physicsFrame<RawWorld>(state); }
// Set against the server figure, this shows what the objects and components add on top of the same
// bodies.
void BM_PhysicsFrame_Scene(benchmark::State& state) { physicsFrame<SceneWorld>(state); }

// The two worlds drift apart as they run; repetitions show how much that moves the figures.
BENCHMARK(BM_PhysicsFrame_Server)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PhysicsFrame_RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PhysicsFrame_Scene)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PlainFrame_Server)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PlainFrame_RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
