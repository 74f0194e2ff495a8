// A long run of the game as a restless player plays it, in all five modes over one save file:
// throws and taps held for random times, retries, continuations after a watched video, shares,
// adverts watched or closed, and scene reloads in the middle of runs. Meant for the sanitizer
// build, which stops at the first memory or overflow fault; the run itself checks that nothing
// scores after a game over and that play never stalls. Not part of the test suite: it runs for
// minutes (scripts/soak).
//
//   ts_soak [THROWS_PER_MODE] [SEED] [MODE]      (MODE 0 to 4: that mode alone)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bottle/BottleButtonControl.h"
#include "bottle/GateSensor.h"
#include "game/save/SaveFile.h"
#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/services/LocalAds.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

struct Counts {
    long throws = 0, kickTaps = 0, gameOvers = 0, restarts = 0, reloads = 0, continued = 0,
         shares = 0, advertsShown = 0, advertsClosed = 0, modeSwitches = 0;
    long lateScores = 0, stalls = 0, bottleDeadEnds = 0;
};

const char* const kModeNames[] = {"stack", "stairs", "bounce", "bottle", "kick"};

class Soak {
public:
    Soak(std::uint64_t seed, SaveFile& save) : g_(seed, &save), rng_(seed) {}

    void playMode(int mode, long throws) {
        enterMode(mode);
        const long target = c_.throws + throws;
        while (c_.throws < target) step(mode);
        std::printf("%s: done, %ld throws so far\n", kModeNames[mode], c_.throws);
        std::fflush(stdout);
    }

    const Counts& counts() const { return c_; }

private:
    int roll(int n) { return int(rng_() % unsigned(n)); }
    main& m() { return g_.game(); }
    // A run has ended when its game-over card shows; a run continued after a video keeps the
    // game-over state without it.
    bool runEnded() { return m().state == kGameOver && m().gameOverScreen->activeSelf(); }
    engine::LocalAds& ads() { return g_.runtime().ads(); }

    void enterMode(int mode) {
        main& c = m();
        for (int i = 0; i < 600 && !c.allowModeChange; ++i) g_.frames(1);
        if (runEnded()) c.restartGame();
        switch (mode) {
            case kStack:
                c.stackButton();
                break;
            case kStairs:
                c.stairsButton();
                break;
            case kBounce:
                c.bounceButton();
                break;
            case kBottle:
                c.bottleModeButton();
                break;
            case kKick:
                c.ShowKickMode();
                break;
            default:
                break;
        }
        for (int i = 0; i < 600 && !m().allowModeChange; ++i) g_.frames(1);
        g_.frames(30);
        if (m().mode == mode) ++c_.modeSwitches;
    }

    // An advert on screen is watched to its end or closed early.
    bool handleAdvert() {
        if (ads().showing() == engine::LocalAds::Showing::Nothing) return false;
        ++c_.advertsShown;
        if (roll(3) == 0) {
            ads().closeAdvert();
            ++c_.advertsClosed;
        }
        for (int i = 0; i < 60 * 60 && ads().showing() != engine::LocalAds::Showing::Nothing; ++i)
            g_.frames(1);
        if (ads().showing() != engine::LocalAds::Showing::Nothing) ads().closeAdvert();
        g_.frames(2);
        return true;
    }

    void afterGameOver(int mode) {
        main& c = m();
        const int score = c.currentScore;
        g_.frames(60 * (1 + roll(4)));  // whatever still rolls comes to rest meanwhile
        if (m().currentScore != score) ++c_.lateScores;
        engine::GameObject* offer = c.gameOverScreen ? c.gameOverScreen->find("4") : nullptr;
        const int choice = roll(10);
        if (choice < 3 && offer && offer->activeInHierarchy()) {
            m().earnExtraButton();
            handleAdvert();
            if (m().attemptsLeft > 0) ++c_.continued;
            if (m().gameOverScreen->activeSelf()) m().restartGame();  // closed before its end
        } else if (choice < 5) {
            m().MultiShare();
            ++c_.shares;
            g_.frames(30);
            g_.play("key back");  // the share sheet, if it shows
            if (runEnded()) m().restartGame();
        } else {
            g_.play("tap Canvas/GameOverScreen/Retry");
        }
        ++c_.restarts;
        g_.frames(30);
        handleAdvert();  // the interstitial a restart may bring
        if (m().mode != mode) enterMode(mode);
    }

    void step(int mode) {
        if (handleAdvert()) return;
        if (runEnded()) {
            ++c_.gameOvers;
            afterGameOver(mode);
            return;
        }
        if (m().state != kIdle && roll(60) == 0) {
            m().restartScene();
            g_.frames(30);
            ++c_.reloads;
            enterMode(mode);  // the scene starts again in stack mode
            return;
        }
        if (mode == kKick)
            kickTap();
        else
            chairThrow();
    }

    void chairThrow() {
        InputControl& in = g_.input();
        if (!in.touchAllowed) {
            waitForPlay();
            return;
        }
        const int holdFrames = roll(90);
        g_.play("press 0.5 0.45\nframes " + std::to_string(holdFrames) + "\nrelease");
        ++c_.throws;
        waitForPlay();
    }

    // Until the next throw is allowed or the run is over; a run that allows neither for a
    // minute has stalled, and a reload gets it going again. A bottle left lying off the button
    // and out of the water is the bottle mode's own dead end, which the player leaves with the
    // restart button: counted apart, not as a stall.
    void waitForPlay() {
        for (int i = 0; i < 60 * 60; ++i) {
            if (g_.input().touchAllowed || runEnded() ||
                ads().showing() != engine::LocalAds::Showing::Nothing)
                return;
            g_.frames(1);
        }
        if (bottleLyingOffTheButton()) {
            ++c_.bottleDeadEnds;
            m().restartScene();
            g_.frames(30);
            return;
        }
        ++c_.stalls;
        reportStall();
        m().restartScene();
        g_.frames(30);
    }

    bool bottleLyingOffTheButton() {
        if (m().mode != kBottle || !m().gateSensorRef || !m().gateSensorRef->bottleButtonCtrl)
            return false;
        return !m().gateSensorRef->bottleButtonCtrl->triggered;
    }

    void reportStall() {
        std::printf("stall in %s mode at %.1f s of game time, score %d, attempts %d",
                    kModeNames[m().mode], g_.world().clock().gameTime(), m().currentScore,
                    m().attemptsLeft);
        engine::GameObject* thrown =
            m().currentRules() ? m().currentRules()->thrownObject() : nullptr;
        if (m().mode == kBottle && g_.input().bottleModeGroup)
            thrown = g_.input().bottleModeGroup->find("2");
        if (thrown) {
            const engine::Vec3 p = thrown->position(), e = thrown->eulerAngles();
            std::printf(", %s at (%.2f, %.2f, %.2f) turned (%.0f, %.0f, %.0f)",
                        thrown->name().c_str(), p.x, p.y, p.z, e.x, e.y, e.z);
        }
        if (m().mode == kBottle && m().gateSensorRef && m().gateSensorRef->dabbingChair) {
            const GateSensor& gate = *m().gateSensorRef;
            const engine::Vec3 p = gate.dabbingChair->object().position();
            std::printf(
                ", catapult %s, chair at (%.2f, %.2f, %.2f)",
                gate.bottleButtonCtrl && gate.bottleButtonCtrl->triggered ? "fired" : "not fired",
                p.x, p.y, p.z);
        }
        std::printf("\n");
    }

    void kickTap() {
        KickModeManager* kick = KickModeManager::find(g_.world());
        const int before = kick ? kick->actionID : -1;
        g_.play("press 0.5 0.45\nframes 1\nrelease\nframes " + std::to_string(5 + roll(80)));
        ++c_.kickTaps;
        kick = KickModeManager::find(g_.world());
        if (kick && before != 2 && kick->actionID == 2) ++c_.throws;
        if (c_.kickTaps % 400 == 0 && kick && !runEnded() && !kick->allowTouch) {
            // Taps that meet a closed kick input for long: let the flights end.
            for (int i = 0; i < 60 * 60 && !kick->allowTouch && !runEnded(); ++i) g_.frames(1);
            if (!kick->allowTouch && !runEnded()) {
                ++c_.stalls;
                reportStall();
                m().restartScene();
                g_.frames(30);
                enterMode(kKick);
            }
        }
    }

    GameFixture g_;
    std::mt19937_64 rng_;
    Counts c_;
};

}  // namespace
}  // namespace tumbleseat::test

int main(int argc, char** argv) {
    using namespace tumbleseat;
    using namespace tumbleseat::test;
    const long throwsPerMode = argc > 1 ? std::atol(argv[1]) : 600;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    engine::test::TempFolder folder("ts-soak");
    SaveFile save(folder.path() / SaveFile::kFileName);
    Soak soak(seed, save);
    const int only = argc > 3 ? std::atoi(argv[3]) : -1;
    for (int mode : {kStack, kStairs, kBounce, kBottle, kKick})
        if (only < 0 || only == mode) soak.playMode(mode, throwsPerMode);
    const Counts& c = soak.counts();
    std::printf(
        "throws %ld (kick taps %ld), game overs %ld, restarts %ld, scene reloads %ld, runs "
        "continued after a video %ld, shares %ld, adverts shown %ld (closed early %ld), mode "
        "switches %ld\nbottles left lying off the button %ld\nscores after a game over %ld, stalls "
        "%ld\n",
        c.throws, c.kickTaps, c.gameOvers, c.restarts, c.reloads, c.continued, c.shares,
        c.advertsShown, c.advertsClosed, c.modeSwitches, c.bottleDeadEnds, c.lateScores, c.stalls);
    return c.lateScores == 0 && c.stalls == 0 ? 0 : 1;
}
