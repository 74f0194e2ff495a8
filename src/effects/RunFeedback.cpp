#include "effects/RunFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Main.h"
#include "game/ModeTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

namespace {

// A pop: 1.35 times at once, easing back to 1 over `length` seconds.
float popScale(float t, float length) {
    if (t < 0 || t >= length) return 1.0f;
    const float k = 1.0f - t / length;
    return 1.0f + 0.35f * k * k;
}

void setText(engine::GameObject* o, const char* text) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->text = text;
}

void setAlpha(engine::GameObject& o, float alpha) {
    if (auto* t = o.getComponent<engine::Text>()) {
        t->color.a = alpha;
        t->outlineColor.a = 0.85f * alpha;
    }
}

}  // namespace

void RunFeedback::play(const engine::AudioClipPtr& clip) {
    if (controller && controller->soundOn && controller->oneShotSource && clip)
        controller->oneShotSource->playOneShot(clip);
}

// A short burst of a looping emitter, where the throw ended or where the emitter stands.
void RunFeedback::burst(engine::ParticleSystem* system, bool atThrow, float seconds) {
    if (!system) return;
    if (atThrow) {
        ModeRules* rules = controller ? controller->currentRules() : nullptr;
        engine::GameObject* thrown = rules ? rules->thrownObject() : nullptr;
        if (!thrown) return;
        system->object().setPosition(thrown->position());
    }
    system->play();
    burstLeft_[system == puff ? 0 : 1] = seconds;
}

void RunFeedback::onScored() {
    // A cue given ahead was wrong after all: the icon comes back.
    missAhead_ = false;
    burst(dust, true, 0.12f);
    scorePop_ = 0;
    const ModeRow* row = controller ? modeRow(controller->mode) : nullptr;
    if (row && row->coinsOnEvenScores && controller->currentScore % 2 == 0) startCoinFlight();
}

// From where the chair landed, on screen, to the indicator's coin.
void RunFeedback::startCoinFlight() {
    if (!flyingCoin || !coinIcon) return;
    ModeRules* rules = controller->currentRules();
    engine::GameObject* thrown = rules ? rules->thrownObject() : nullptr;
    engine::GameObject* camObject = engine::findMainCamera(world());
    const auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    auto* icon = coinIcon->getComponent<engine::Widget>();
    if (!thrown || !cam || !icon) return;
    const engine::Display& display = engine::uiDisplay(world());
    if (display.width <= 0 || display.height <= 0) return;
    const engine::Vec3 p = cam->worldToScreenPoint(thrown->position(), display);
    coinFrom_ = {std::clamp(p.x / float(display.width), 0.05f, 0.95f),
                 std::clamp(1.0f - p.y / float(display.height), 0.05f, 0.95f)};
    const engine::WidgetRect r = icon->screenRect(display);
    const engine::Vec2 centre = r.center();
    coinTo_ = {centre.x / float(display.width), 1.0f - centre.y / float(display.height)};
    coinTime_ = 0;
    flyingCoin->setActive(true);
    moveCoin(0);
}

// Up and over in an arc, quicker as it goes, shrinking to the indicator's size.
void RunFeedback::moveCoin(float dt) {
    if (coinTime_ < 0 || !flyingCoin) return;
    coinTime_ += dt;
    const float x = std::min(coinTime_ / kCoinFlight, 1.0f);
    const float k = x * x;
    engine::Vec2 at = glm::mix(coinFrom_, coinTo_, k);
    at.y += 0.12f * std::sin(x * 3.14159265f);
    if (auto* w = flyingCoin->getComponent<engine::Widget>()) {
        w->anchorMin = at;
        w->anchorMax = at;
        w->anchoredPosition = {0, 0};
    }
    const float s = 1.4f - 0.4f * k;
    flyingCoin->setLocalScale({s, s, 1});
    if (x >= 1.0f) {
        flyingCoin->setActive(false);
        coinTime_ = -1;
    }
}

void RunFeedback::showMiss(float lifetime) {
    play(missSound);
    burst(puff, true, 0.15f);
    if (missLabel) missLabel->setActive(true);
    missShown_ = 0;
    missLife_ = lifetime;
}

void RunFeedback::onAttemptLost() {
    // This throw's cue is given, ahead or now; the throw left lying gives no second one.
    outlookCued_ = true;
    if (missAhead_) {
        missAhead_ = false;
        // Presses may be taken from now on: the label has had its moment and goes.
        if (missShown_ >= 0) missLife_ = std::min(missLife_, missShown_ + 0.2f);
    } else {
        showMiss(0.5f);
    }
    showAttempts();
    if (pressWaits_) {
        pressWaits_ = false;
        pressShown_ = 0;
        setText(pressMark ? pressMark->child(1) : nullptr, "Go!");
    }
}

void RunFeedback::onPlayPress() {
    // The next swing has begun: what was said of the throw before is over.
    if (missLabel) missLabel->setActive(false);
    missShown_ = -1;
    hideWaitLabel();
    if (pressMark) pressMark->setActive(false);
    pressShown_ = -1;
    pressWaits_ = false;
}

void RunFeedback::onPressRefused(engine::Vec2 at) {
    if (!pressMark) return;
    const engine::Display& display = engine::uiDisplay(world());
    if (display.width <= 0 || display.height <= 0) return;
    if (auto* w = pressMark->getComponent<engine::Widget>()) {
        const engine::Vec2 f{at.x / float(display.width), 1.0f - at.y / float(display.height)};
        w->anchorMin = f;
        w->anchorMax = f;
        w->anchoredPosition = {0, 0};
    }
    setText(pressMark->child(1), "Wait\u2026");
    pressMark->setActive(true);
    pressShown_ = 0;
    pressWaits_ = true;
}

// The ring pulses while it waits, then says "Go!" and fades once presses are taken again
// (or after a while, when the wait ends some other way).
void RunFeedback::movePressMark(float dt) {
    if (pressShown_ < 0 || !pressMark) return;
    pressShown_ += dt;
    if (pressWaits_ && pressShown_ > 3.0f) {
        pressWaits_ = false;
        pressShown_ = 0;
    }
    float alpha = 1.0f;
    float s = 1.0f;
    if (pressWaits_) {
        s = 1.0f + 0.08f * std::sin(pressShown_ * 9.0f);
    } else {
        s = popScale(pressShown_, 0.3f);
        alpha = std::clamp(1.0f - (pressShown_ - 0.2f) / 0.3f, 0.0f, 1.0f);
    }
    pressMark->setLocalScale({s, s, 1});
    if (pressMark->childCount() >= 2) {
        if (auto* g = pressMark->child(0)->getComponent<engine::ImageWidget>())
            g->color.a = 0.4f * alpha;
        setAlpha(*pressMark->child(1), alpha);
    }
    if (alpha <= 0) {
        pressMark->setActive(false);
        pressShown_ = -1;
    }
}

void RunFeedback::showWaitLabel(const char* text) {
    if (!waitLabel) return;
    waitLabel->text = text;
    waitLabel->object().setActive(true);
    waitShown_ = 0;
}

void RunFeedback::hideWaitLabel() {
    if (waitLabel) waitLabel->object().setActive(false);
    waitShown_ = -1;
}

// The throw in flight, as the mode sees it ahead of its judgement. A look must hold for a
// moment before it is cued, each look is cued once, and a throw's miss once however its look
// wavers (a chair settling may stir and stop again).
void RunFeedback::watchThrow(float dt) {
    ModeRules* rules = controller && controller->runInPlay() ? controller->currentRules() : nullptr;
    const ThrowOutlook now = rules ? rules->throwOutlook() : ThrowOutlook::Open;
    if (now != outlook_) {
        // The throw is over and the next one set up: a press waiting for it may go.
        if (now == ThrowOutlook::Open && pressWaits_) {
            pressWaits_ = false;
            pressShown_ = 0;
            setText(pressMark ? pressMark->child(1) : nullptr, "Go!");
        }
        outlook_ = now;
        outlookFor_ = 0;
        outlookCued_ = false;
        return;
    }
    outlookFor_ += dt;
    if (outlookCued_ || outlookFor_ < kSteadyFor) return;
    outlookCued_ = true;
    if (now == ThrowOutlook::Lost && !missAhead_) {
        hideWaitLabel();
        missAhead_ = true;
        showMiss(1.0f);
        showAttempts();
    } else if (now == ThrowOutlook::Landed && waitShown_ < 0) {
        showWaitLabel("Landed!");
    } else if (now == ThrowOutlook::Open) {
        hideWaitLabel();
    }
}

void RunFeedback::onGameOver(bool newBest) {
    play(newBest ? newBestSound : gameOverSound);
    if (runScoreLabel && controller)
        runScoreLabel->text = "Score " + std::to_string(controller->currentScore);
    if (newBestBadge) newBestBadge->setActive(newBest);
    if (newBest) {
        confettiFall_.start(confetti);
        badgePop_ = 0;
    }
    if (attemptIcons) attemptIcons->setActive(false);
    attemptsShown_.reset();
    missAhead_ = false;
    hideWaitLabel();
    if (pressMark) pressMark->setActive(false);
    pressShown_ = -1;
    pressWaits_ = false;
    // The card says it now; the last miss needs no label over it.
    if (missLabel) missLabel->setActive(false);
    missShown_ = -1;
}

void RunFeedback::onRestart() {
    if (flyingCoin) flyingCoin->setActive(false);
    coinTime_ = -1;
    if (newBestBadge) newBestBadge->setActive(false);
    confettiFall_.stop();
    if (missLabel) missLabel->setActive(false);
    missShown_ = -1;
    missAhead_ = false;
    hideWaitLabel();
    if (pressMark) pressMark->setActive(false);
    pressShown_ = -1;
    pressWaits_ = false;
}

void RunFeedback::showAttempts() {
    if (!attemptIcons || !controller) return;
    const ModeRow* row = modeRow(controller->mode);
    const bool inRun = controller->runInPlay() && row;
    // A miss shown ahead of its judgement greys its icon ahead of the count.
    const int left = std::max(0, controller->attemptsLeft - (missAhead_ ? 1 : 0));
    const AttemptsShown now{controller->mode, inRun, left};
    if (attemptsShown_ == now) return;
    attemptsShown_ = now;
    attemptIcons->setActive(inRun);
    if (!inRun) return;
    // The icons stand for the misses a run can take before the last throw.
    const int shown = std::min<int>(row->attempts, int(attemptIcons->childCount()));
    for (int i = 0; i < int(attemptIcons->childCount()); ++i) {
        engine::GameObject* icon = attemptIcons->child(std::size_t(i));
        icon->setActive(i < shown);
        const bool kept = i < left;
        for (std::size_t c = 0; c < icon->childCount(); ++c)
            if (auto* g = icon->child(c)->getComponent<engine::ImageWidget>())
                g->color = kept ? engine::Color(1.0f, 0.55f, 0.35f, 1)
                                : engine::Color(kLostGrey, kLostGrey, kLostGrey, 0.6f);
    }
}

void RunFeedback::update() {
    const float dt = float(world().clock().deltaTime());
    watchThrow(dt);
    showAttempts();
    movePressMark(dt);
    confettiFall_.step(dt);
    moveCoin(dt);
    engine::ParticleSystem* systems[2] = {puff, dust};
    for (int i = 0; i < 2; ++i)
        if (burstLeft_[i] > 0 && (burstLeft_[i] -= dt) <= 0 && systems[i]) systems[i]->stop();
    if (missShown_ >= 0 && missLabel) {
        missShown_ += dt;
        const float s = popScale(missShown_, 0.3f);
        missLabel->setLocalScale({s, s, 1});
        const float fade = std::min(0.3f, missLife_ * 0.5f);
        setAlpha(*missLabel, std::clamp((missLife_ - missShown_) / fade, 0.0f, 1.0f));
        if (missShown_ >= missLife_) {
            missLabel->setActive(false);
            missShown_ = -1;
        }
    }
    if (scorePop_ >= 0 && controller && controller->scoreText) {
        scorePop_ += dt;
        const float s = popScale(scorePop_, 0.3f);
        controller->scoreText->object().setLocalScale({s, s, 1});
        if (scorePop_ > 0.3f) scorePop_ = -1;
    }
    if (waitShown_ >= 0 && waitLabel) {
        waitShown_ += dt;
        const float s = popScale(waitShown_, 0.3f);
        waitLabel->object().setLocalScale({s, s, 1});
        if (waitShown_ > kLandedFor && waitLabel->text == "Landed!")
            waitLabel->text = "Hold on\u2026";
    }
    if (badgePop_ >= 0 && newBestBadge) {
        badgePop_ += dt;
        const float s = popScale(badgePop_, 0.5f);
        newBestBadge->setLocalScale({s, s, 1});
        if (badgePop_ > 0.5f) badgePop_ = -1;
    }
}

}  // namespace tumbleseat
