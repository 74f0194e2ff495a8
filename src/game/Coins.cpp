// Coins: earned at every second point, given by the free-coins countdown, spent on chairs.
#include <cmath>
#include <limits>
#include <string>

#include "game/Main.h"
#include "game/RunListener.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/Collider.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void main::showCoins() {
    if (!coinsIndicator) return;
    if (engine::GameObject* count = coinsIndicator->find(paths::kCoinCount))
        if (auto* t = count->getComponent<engine::Text>())
            t->text = std::to_string(displayedCoins());
}

void main::addCoin(int value) {
    playSound(0);
    if (coinsIndicator) {
        // Switching the indicator off and on starts its hop again.
        coinsIndicator->setActive(false);
        coinsIndicator->setActive(true);
        if (auto* a = coinsIndicator->getComponent<engine::Animator>()) a->setEnabled(true);
    }
    coins += float(value == 1 ? 1 : 2) * kCoinScale;
    showCoins();
}

void main::giveFreeCoins() {
    playSound(5);
    coins += 5.0f * kCoinScale;
    showCoins();
    for (RunListener* l : listeners_) l->onFreeCoins();
    checkUnlockableChair();
}

namespace {

// A save file may hold any finite float as the coins, and the count is twice the stored value:
// it can lie outside the int range, or be infinite. Such a count shows (and spends) as the
// nearest int rather than as whatever an out-of-range cast would give.
int saturated(float count) {
    constexpr float kTop = 2147483648.0f;  // 2^31, the first float above the int range
    if (std::isnan(count)) return 0;
    if (count >= kTop) return std::numeric_limits<int>::max();
    if (count < -kTop) return std::numeric_limits<int>::min();
    return static_cast<int>(count);
}

}  // namespace

int main::getCoinsQuantity() const { return saturated(coins / kCoinScale); }

int main::displayedCoins() const { return saturated(std::round(coins / kCoinScale)); }

namespace {

engine::GameObject* slotBox(const ModeSets& sets, int slot) {
    engine::GameObject* row = sets.unlockableChairs;
    if (!row || slot < 0 || std::size_t(slot) >= row->childCount()) return nullptr;
    return row->child(std::size_t(slot))->find(paths::kSlotChairBox);
}

engine::Animator* slotAnimator(const ModeSets& sets, int slot) {
    engine::GameObject* row = sets.unlockableChairs;
    if (!row || slot < 0 || std::size_t(slot) >= row->childCount()) return nullptr;
    return row->child(std::size_t(slot))->getComponent<engine::Animator>();
}

void setBoxCollider(engine::GameObject* box, bool on) {
    if (!box) return;
    if (auto* c = box->getComponent<engine::Collider>()) c->setEnabled(on);
}

}  // namespace

bool main::checkUnlockableChair() {
    // The shown count decides, so a chair is never offered at a price the player cannot see.
    const int n = displayedCoins();
    const std::size_t next = std::size_t(lastUnlockedChair) + 1;
    if (lastUnlockedChair < 0 || next >= chairPrices.size() ||
        n < chairPrices[std::size_t(lastUnlockedChair)])
        return false;
    setBoxCollider(slotBox(sets, int(next)), true);
    if (engine::Animator* a = slotAnimator(sets, int(next))) a->setEnabled(true);
    return true;
}

bool main::buyChair() {
    // Only an affordable box takes the tap; a call without one (a script, a stale box, coins
    // spent while the box was on offer) buys nothing rather than sending the coins below zero
    // or past the last chair.
    const std::size_t next = std::size_t(lastUnlockedChair) + 1;
    if (lastUnlockedChair < 0 || next >= chairPrices.size()) return false;
    const int price = chairPrices[std::size_t(lastUnlockedChair)];
    if (displayedCoins() < price) return false;
    coins -= float(price) * kCoinScale;
    // The offer goes by the rounded count, so a count a hair under the price may pay it.
    if (coins / kCoinScale < 0) coins = 0;
    // The box being opened takes no second tap.
    setBoxCollider(slotBox(sets, int(next)), false);
    showCoins();
    for (RunListener* l : listeners_) l->onChairBought();
    return true;
}

void main::buyChairColor(int chairColorValue) {
    coins -= float(chairColorValue) * kCoinScale;
    showCoins();
    const std::size_t next = std::size_t(lastUnlockedChair) + 1;
    if (lastUnlockedChair < 0 || next >= chairPrices.size() ||
        getCoinsQuantity() >= chairPrices[std::size_t(lastUnlockedChair)])
        return;
    // The next chair's box goes back to its locked look.
    engine::GameObject* box = slotBox(sets, int(next));
    setBoxCollider(box, false);
    if (engine::Animator* a = slotAnimator(sets, int(next))) a->setEnabled(false);
    if (box) {
        box->setLocalScale({1.5f, 2.0f, 2.0f});
        box->setLocalPosition({0.0f, 0.0f, 1.0f});
    }
}

}  // namespace tumbleseat
