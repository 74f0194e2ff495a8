#include "scene/screens/GameOverCard.h"

#include "game/Main.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void GameOverCard::onGameOver(bool newBest) {
    // The routine has written the line: a new best over an earlier one names that one.
    if (bestLine) bestLine->object().setActive(!newBest || bestLine->text.starts_with("New Best"));
    showThumbnail();
}

void GameOverCard::onRestart() {
    if (bestLine) bestLine->object().setActive(true);
}

// The screenshot comes a frame after the card: the thumbnail follows it as it lands.
void GameOverCard::update() { showThumbnail(); }

void GameOverCard::showThumbnail() {
    if (!thumbnail || !controller) return;
    thumbnail->texture = controller->screenS;
    const bool none = controller->screenS == 0;
    // Without a picture the rectangle would be a blank white card.
    thumbnail->color.a = none ? 0.0f : 1.0f;
    if (noPicture && noPicture->activeSelf() != none) noPicture->setActive(none);
}

}  // namespace tumbleseat
