/*
 * Builds a small scene that exercises rendering, physics, triggers, animation, sequences and UI,
 * and holds the script that checks it. buildDemoScene makes the objects; from then on the
 * behaviours Spinner, Demo and Gate do the work, each called by the engine. Demo and Gate publish
 * their counters through describe, and both kDemoScript and watchDemo read them by name. A renamed
 * type or field must therefore be renamed in the script and the watches too.
 */
#include "app/demo/DemoScene.h"

#include "app/script/EventLog.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

// The checks fall 0.1 s after a whole second, so a wait that ends a frame late still counts. At
// 1.1 s one second has been counted; at 3.1 s three have, with one box made for each.
const char* const kDemoScript = R"(# the engine demo: watch the counters move
print Spinner.localEulerAngles
wait 1.1
expect Demo.waitedSeconds == 1
expect Demo.physicsSteps > 40
expect Gate.entered == 1
wait 2
expect Demo.boxesMade == 3
print Cube.localScale
)";

namespace {

using engine::Vec3;

/// Turns its object a little each frame.
class Spinner : public engine::BehaviourOf<Spinner> {
public:
    const char* typeName() const override { return "Spinner"; }
    void update() override {
        const float dt = world().clock().deltaTime();
        // Scaling by the frame time keeps the speed at 90 degrees a second at any frame rate: a
        // 1/60 s frame turns it 1.5 degrees, and a full turn takes 4 s.
        object().setLocalRotation(object().localRotation() *
                                  engine::eulerToQuat({0, 90.0f * dt, 0}));
    }
};

/// Counts what each kind of wait lets through, and makes and destroys a box every second.
class Demo : public engine::BehaviourOf<Demo> {
public:
    // The script's Demo.boxesMade starts with this name; the object that carries the component is
    // called Main Camera.
    const char* typeName() const override { return "Demo"; }
    void describe(engine::Fields& f) override {
        f.add("frames", frames_);
        f.add("physicsSteps", physicsSteps_);
        f.add("waitedSeconds", waitedSeconds_);
        f.add("boxesMade", boxesMade_);
    }
    // Starts three endless loops side by side, one for each kind of wait, so a wait that stalls
    // shows up as one counter that stands still while the others move.
    void start() override {
        startSequence(countFrames(), "frames");
        startSequence(countSteps(), "steps");
        startSequence(everySecond(), "seconds");
    }

private:
    engine::Sequence countFrames() {
        for (;;) {
            co_await endOfFrame_;
            ++frames_;
        }
    }
    engine::Sequence countSteps() {
        for (;;) {
            co_await physicsStep_;
            ++physicsSteps_;
        }
    }
    engine::Sequence everySecond() {
        for (;;) {
            co_await second_;
            ++waitedSeconds_;
            // The old box goes before box_ is pointed at its successor, or there would be no way
            // left to reach it. On the first lap box_ is null and there is nothing to destroy.
            if (box_) world().destroy(*box_);
            box_ = &world().createObject("Box");
            // Uses the count before it is raised, so successive boxes stand at z 0, 1, 2 and then
            // 0 again.
            box_->setPosition({1.5f, 0.5f, float(boxesMade_ % 3)});
            box_->addComponent<engine::MeshRenderer>(
                engine::MeshKind::Box, engine::makeMaterial("Box", {0.9f, 0.5f, 0.3f, 1}));
            ++boxesMade_;
        }
    }

    int frames_ = 0, physicsSteps_ = 0, waitedSeconds_ = 0, boxesMade_ = 0;
    // The box made on the last lap, or null before the first. It is a plain pointer, so nothing
    // else may destroy that box while the loop still runs.
    engine::GameObject* box_ = nullptr;
    engine::WaitEndOfFrame endOfFrame_;
    engine::WaitPhysicsStep physicsStep_;
    engine::WaitSeconds second_{1.0};
};

/// Counts what falls into its trigger.
class Gate : public engine::BehaviourOf<Gate> {
public:
    const char* typeName() const override { return "Gate"; }
    void describe(engine::Fields& f) override { f.add("entered", entered_); }
    void onTriggerEnter(engine::Collider&) override { ++entered_; }

private:
    int entered_ = 0;
};

}  // namespace

void buildDemoScene(engine::World& w) {
    engine::GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPositionAndRotation({0, 2.5f, -7}, engine::eulerToQuat({12, 0, 0}));
    cam.addComponent<engine::Camera>();
    cam.addComponent<Demo>();

    engine::GameObject& ground = w.createObject("Ground");
    // One unit thick and centred at -0.5, so its top face lies at y = 0.
    ground.setPosition({0, -0.5f, 0});
    ground.setLocalScale({8, 1, 8});
    ground.addComponent<engine::MeshRenderer>(
        engine::MeshKind::Box, engine::makeMaterial("Ground", {0.66f, 0.86f, 0.62f, 1}));
    ground.addComponent<engine::Collider>(engine::Collider::box(Vec3(1.0f)));

    engine::GameObject& gate = w.createObject("Gate");
    gate.setPosition({-1.5f, 1.5f, 0});
    // A trigger reports the ball without stopping it, so the ball goes on to the ground below.
    gate.addComponent<engine::Collider>(engine::Collider::box({1, 0.2f, 1})).setTrigger(true);
    gate.addComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                            engine::makeMaterial("Gate", {0.4f, 0.6f, 1.0f, 0.4f}))
        .parts();
    gate.setLocalScale({1, 0.2f, 1});
    gate.addComponent<Gate>();

    engine::GameObject& ball = w.createObject("Ball");
    // Same x and z as the gate, 2.5 above its centre, so a straight fall passes through it.
    ball.setPosition({-1.5f, 4, 0});
    ball.addComponent<engine::MeshRenderer>(engine::MeshKind::Sphere,
                                            engine::makeMaterial("Ball", {1, 0.4f, 0.5f, 1}));
    ball.addComponent<engine::RigidBody>(1.0f);
    ball.addComponent<engine::Collider>(engine::Collider::sphere(0.5f)).material();
    auto& sparks = ball.addComponent<engine::ParticleSystem>();
    sparks.startColor = {1, 0.9f, 0.4f, 1};
    sparks.rateOverTime = 30;
    sparks.playOnAwake = true;

    engine::GameObject& spinner = w.createObject("Spinner");
    spinner.setPosition({0, 0.5f, 0});
    spinner.addComponent<engine::MeshRenderer>(
        engine::MeshKind::Cylinder, engine::makeMaterial("Spinner", {0.95f, 0.8f, 0.3f, 1}));
    spinner.setLocalScale({0.6f, 0.25f, 0.6f});
    spinner.addComponent<Spinner>();

    engine::GameObject& cube = w.createObject("Cube");
    cube.setPosition({1.5f, 1.6f, 1});
    cube.setLocalScale(Vec3(0.6f));
    cube.addComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                            engine::makeMaterial("Cube", {0.5f, 0.4f, 0.9f, 1}));
    auto pulse = std::make_shared<engine::AnimationClip>(1.0f, true);
    // The middle key is the peak, and the last key equals the first, so a repeated lap shows no
    // jump. The end values also match the scale and colour the cube was given above.
    pulse->scale("", {{0.0f, Vec3(0.6f)}, {0.5f, Vec3(0.9f)}, {1.0f, Vec3(0.6f)}});
    pulse->color("", {{0.0f, {0.5f, 0.4f, 0.9f, 1}},
                      {0.5f, {0.9f, 0.4f, 0.6f, 1}},
                      {1.0f, {0.5f, 0.4f, 0.9f, 1}}});
    engine::AnimatorControllerBuilder b;
    b.state("Pulse", pulse);
    cube.addComponent<engine::Animator>(b.build());

    engine::GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::Widget>().stretchToParent();
    // Parents come first, since each child is made with its parent's address: canvas, then title,
    // then label.
    engine::GameObject& title = w.createObject("Title", &canvas);
    auto& tw = title.addComponent<engine::Widget>();
    tw.anchorMin = tw.anchorMax = {0.5f, 0.9f};
    tw.sizeDelta = {900, 160};
    auto& panel = title.addComponent<engine::ImageWidget>();
    panel.color = {0.16f, 0.19f, 0.30f, 0.86f};
    panel.cornerRadius = 50;
    engine::GameObject& text = w.createObject("Label", &title);
    text.addComponent<engine::Widget>().stretchToParent();
    text.addComponent<engine::Text>().text = "Engine demo";
}

void watchDemo(EventLog& log) {
    log.watch("gateEntered", "Gate.entered");
    log.watch("seconds", "Demo.waitedSeconds");
    log.watch("boxes", "Demo.boxesMade");
}

// A null widget means the pointer is over no UI, so every point off the title panel and its label
// can be played on.
bool isDemoPlayArea(const engine::GameObject* widget) { return widget == nullptr; }

}  // namespace tumbleseat
