// Coins: earned at every second point, given by the free-coins countdown, spent on chairs.
#include <cmath>
#include <string>

#include "game/Main.h"
#include "game/NotBuiltYet.h"
#include "game/RunListener.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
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

int main::getCoinsQuantity() const { return static_cast<int>(coins / kCoinScale); }

int main::displayedCoins() const { return static_cast<int>(std::lround(coins / kCoinScale)); }

bool main::checkUnlockableChair() {
    notBuiltYet("main.checkUnlockableChair");
    return false;
}

void main::buyChair() { notBuiltYet("main.buyChair"); }

}  // namespace tumbleseat
