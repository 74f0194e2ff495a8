#include "scene/Animations.h"

#include "economy/DisableFreeCoinsAnimator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "play/bounce/RestoreTime.h"
#include "scene/Palette.h"
#include "scene/Tuning.h"

namespace tumbleseat::animations {

using engine::AnimationClip;
using engine::Color;
using engine::Vec3;

engine::AnimatorControllerRef tutorial() {
    // Press (the finger sinks and its ring lights), hold while the chair would swing, lift.
    auto press = std::make_shared<AnimationClip>(1.6f, true);
    press->scale("1", {{0.0f, Vec3(1.0f)},
                       {0.25f, Vec3(0.82f)},
                       {1.05f, Vec3(0.82f)},
                       {1.3f, Vec3(1.0f)},
                       {1.6f, Vec3(1.0f)}});
    press->color("1/1", {{0.0f, Color(1, 1, 1, 0)},
                         {0.25f, Color(1, 1, 1, 0.8f)},
                         {1.05f, Color(1, 1, 1, 0.8f)},
                         {1.3f, Color(1, 1, 1, 0)}});
    engine::AnimatorControllerBuilder b;
    b.state("Hidden").state("Hold", press);
    for (const char* trigger : {"stack", "stairs", "bounce", "bottle", "kickTap", "kickTutorial"})
        b.transitionFromAny("Hold").onTrigger(trigger);
    return b.build();
}

engine::AnimatorControllerRef trackPulse() {
    auto glow = std::make_shared<AnimationClip>(1.0f, true);
    glow->color("0", {{0.0f, Color(1.0f)}, {0.5f, colours::kCoin}, {1.0f, Color(1.0f)}});
    engine::AnimatorControllerBuilder b;
    b.state("Pulse", glow);
    return b.build();
}

engine::AnimatorControllerRef coinIndicator() {
    auto hop = std::make_shared<AnimationClip>(0.35f, false);
    hop->scale("", {{0.0f, Vec3(1.0f)}, {0.12f, Vec3(1.3f)}, {0.35f, Vec3(1.0f)}});
    engine::AnimatorControllerBuilder b;
    b.state("Hop", hop).state("Rest");
    b.transition("Hop", "Rest").afterEnd();
    return b.build();
}

engine::AnimatorControllerRef cameraRig() {
    // Game time: at a time scale of 0.2 the push in lasts 2.5 real seconds.
    const Vec3 in = tuning::kCameraPushIn;
    auto pushIn = std::make_shared<AnimationClip>(0.5f, false);
    pushIn->position("", {{0.0f, Vec3(0.0f)}, {0.5f, in}});
    auto close = std::make_shared<AnimationClip>(0.0f, false);
    close->position("", {{0.0f, in}});
    auto pullBack = std::make_shared<AnimationClip>(0.8f, false);
    pullBack->position("", {{0.0f, in}, {0.8f, Vec3(0.0f)}});
    engine::AnimatorControllerBuilder b;
    b.state("Rest")
        .state("PushIn", pushIn)
        .state("Close", close)
        .hook(std::make_shared<RestoreTime>())
        .state("PullBack", pullBack);
    b.transition("Rest", "PushIn").onTrigger("Go");
    b.transition("PushIn", "Close").afterEnd();
    b.transitionFromAny("PullBack").onTrigger("GoBack");
    b.transition("PullBack", "Rest").afterEnd();
    return b.build();
}

engine::AnimatorControllerRef freeCoins() {
    auto rest = std::make_shared<AnimationClip>(0.0f, false);
    rest->scale("", {{0.0f, Vec3(1.0f)}});
    auto jumping = std::make_shared<AnimationClip>(0.8f, true);
    jumping->scale("", {{0.0f, Vec3(1.0f)},
                        {0.2f, Vec3(1.12f, 0.9f, 1)},
                        {0.4f, Vec3(0.95f, 1.1f, 1)},
                        {0.8f, Vec3(1.0f)}});
    auto collect = std::make_shared<AnimationClip>(0.7f, false);
    collect->scale("", {{0.0f, Vec3(1.0f)}, {0.25f, Vec3(1.35f)}, {0.7f, Vec3(1.0f)}});
    engine::AnimatorControllerBuilder b;
    b.state("Rest", rest)
        .state("Jumping", jumping)
        .state("Collect", collect)
        .hook(std::make_shared<DisableFreeCoinsAnimator>());
    b.transitionFromAny("Jumping").onTrigger("jumping_coins");
    b.transition("Jumping", "Collect").onTrigger("earn_coins");
    b.transition("Collect", "Rest").afterEnd();
    return b.build();
}

}  // namespace tumbleseat::animations
