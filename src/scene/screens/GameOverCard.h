#pragma once
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace tumbleseat {

class main;

/// How the game-over card reads beyond what the routine writes into it. On a mode's first
/// best the routine's line says "Best: 0" under the badge that says "NEW BEST!"; the line keeps
/// that text but steps aside while the badge and the run's score say it. The share panel's
/// thumbnail is always the picture a share would send, and says so when there is none yet.
class GameOverCard : public engine::BehaviourOf<GameOverCard>, public RunListener {
public:
    const char* typeName() const override { return "GameOverCard"; }
    void update() override;
    void onGameOver(bool newBest) override;
    void onRestart() override;

    // --- scene-set
    main* controller = nullptr;
    engine::Text* bestLine = nullptr;
    engine::RawImage* thumbnail = nullptr;
    /// Shown over the thumbnail while no picture has been taken.
    engine::GameObject* noPicture = nullptr;

private:
    void showThumbnail();
};

}  // namespace tumbleseat
