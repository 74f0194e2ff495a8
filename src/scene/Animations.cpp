/*
 * Builds animator controllers for the tutorial finger, the unlock tracks, the coin indicator, the
 * camera rig and the free-coins widget. Each public function writes its clips as keyframe lists,
 * gives them to a builder as states, joins the states by triggers or by a clip's end where there
 * are several, and returns the built controller. Clips reach children by index path, such as
 * "1/1", so the order of the children matters. Nothing is shared between calls: each makes new
 * clips.
 */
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

namespace {

// The finger's press (it sinks and its ring lights) from `down` to `up` seconds into a clip.
void fingerPress(AnimationClip& clip, float down, float up) {
    // The two keys at 0.82 hold the finger down between them; `up` must lie at least 0.1 after
    // `down` or the keys fall out of order. With shortTap's 0 and 0.12 they come at 0, 0.1, 0.12
    // and 0.24.
    clip.scale("1", {{down, Vec3(1.0f)},
                     {down + 0.1f, Vec3(0.82f)},
                     {up, Vec3(0.82f)},
                     {up + 0.12f, Vec3(1.0f)}});
    clip.color("1/1", {{down, Color(1, 1, 1, 0)},
                       {down + 0.1f, Color(1, 1, 1, 0.8f)},
                       {up, Color(1, 1, 1, 0.8f)},
                       {up + 0.2f, Color(1, 1, 1, 0)}});
}

// Which of the tutorial's words show: each state sets every one of them, the shown one true,
// so that no state leaves another's words behind.
void showWords(AnimationClip& clip, const std::vector<std::pair<float, const char*>>& shown) {
    for (const char* word : tutorialWords) {
        std::vector<engine::Keyframe<bool>> keys;
        // Compared by content through string_view, since the two pointers may come from different
        // literals. With kickTaps' four entries the word KickAim gets false, true, false, false at
        // 0, 1, 2 and 3 s.
        for (const auto& [at, name] : shown) keys.push_back({at, std::string_view(name) == word});
        clip.active(std::string("0/") + word, std::move(keys));
    }
}

// Press, hold while the chair would swing, lift: the throw of every mode that swings.
engine::AnimationClipRef holdAndLetGo(const char* words) {
    auto clip = std::make_shared<AnimationClip>(1.6f, true);
    fingerPress(*clip, 0.0f, 1.05f);
    showWords(*clip, {{0.0f, words}});
    return clip;
}

// A quick touch and away, then a pause.
engine::AnimationClipRef shortTap(const char* words) {
    auto clip = std::make_shared<AnimationClip>(0.9f, true);
    fingerPress(*clip, 0.0f, 0.12f);
    showWords(*clip, {{0.0f, words}});
    return clip;
}

// The kick mode's four taps, one a second, each with what it does.
engine::AnimationClipRef kickTaps() {
    auto clip = std::make_shared<AnimationClip>(4.0f, true);
    const char* steps[] = {"KickStart", "KickAim", "KickPower", "KickJump"};
    std::vector<std::pair<float, const char*>> shown;
    std::vector<engine::Keyframe<Vec3>> scale;
    std::vector<engine::Keyframe<Color>> ring;
    // The four taps go into one key list per property. The tap of i = 1 has its scale keys at 1.0,
    // 1.1 and 1.22 and its ring keys at 1.0, 1.1 and 1.4; both end on the resting value that the
    // next tap starts from at 2.0, so nothing moves in between.
    for (int i = 0; i < 4; ++i) {
        const float t = float(i);
        shown.push_back({t, steps[i]});
        scale.insert(scale.end(),
                     {{t, Vec3(1.0f)}, {t + 0.1f, Vec3(0.82f)}, {t + 0.22f, Vec3(1.0f)}});
        ring.insert(ring.end(), {{t, Color(1, 1, 1, 0)},
                                 {t + 0.1f, Color(1, 1, 1, 0.8f)},
                                 {t + 0.4f, Color(1, 1, 1, 0)}});
    }
    clip->scale("1", std::move(scale));
    clip->color("1/1", std::move(ring));
    showWords(*clip, shown);
    return clip;
}

}  // namespace

engine::AnimatorControllerRef tutorial() {
    engine::AnimatorControllerBuilder b;
    // No trigger leads to Hidden, so the graph itself does not return there once a mode's trigger
    // has fired.
    b.state("Hidden")
        .state("Stack", holdAndLetGo("Stack"))
        .state("Stairs", holdAndLetGo("Stairs"))
        .state("Bounce", shortTap("Bounce"))
        .state("Bottle", holdAndLetGo("Bottle"))
        .state("KickTap", kickTaps())
        .state("KickTutorial", kickTaps());
    const std::pair<const char*, const char*> byTrigger[] = {
        {"stack", "Stack"},   {"stairs", "Stairs"},   {"bounce", "Bounce"},
        {"bottle", "Bottle"}, {"kickTap", "KickTap"}, {"kickTutorial", "KickTutorial"}};
    for (const auto& [trigger, state] : byTrigger) b.transitionFromAny(state).onTrigger(trigger);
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
    // No transition leads back to Hop; a further hop has to be started from outside the graph.
    // Rest needs no clip because the hop ends at scale 1.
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
    // Go is heard in Rest alone, while GoBack works from any state. In the full round each clip
    // starts at the offset where the last one ended: 0 to `in`, held at `in`, then back to 0.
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
    // earn_coins counts only while the widget hops, so the graph reaches Collect through Jumping
    // alone; Collect then falls back to Rest by itself.
    b.transition("Jumping", "Collect").onTrigger("earn_coins");
    b.transition("Collect", "Rest").afterEnd();
    return b.build();
}

}  // namespace tumbleseat::animations
