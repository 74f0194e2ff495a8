#pragma once
#include "platform/animation/AnimatorController.h"
// One builder per screen of the interface. Each makes its widgets at the child positions the
// controller addresses and returns the screen's root.

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace tumbleseat {

class InputControl;
class KickHud;
class RunFeedback;
class UnlockReveal;
class UnlockablesManager;
class main;
struct SceneAssets;

/// The canvas with every screen, and the play area under them that carries the chair input.
InputControl& buildInterface(engine::World& w, main& m, const SceneAssets& assets);

engine::GameObject& buildMainMenu(engine::World& w, engine::GameObject& canvas, main& m);
/// The game-over screen; `bestLabel` receives its best-score line.
engine::GameObject& buildGameOver(engine::World& w, engine::GameObject& canvas, main& m,
                                  engine::Text*& bestLabel);
engine::GameObject& buildExitPrompt(engine::World& w, engine::GameObject& canvas, main& m);
engine::GameObject& buildTutorial(engine::World& w, engine::GameObject& canvas);
/// The forty chair colours on the unlock screen, one swatch a colour with its lock, and the
/// control that buys the next; the offers manage them.
engine::GameObject& buildColourSwatches(engine::World& w, engine::GameObject& unlockScreen,
                                        UnlockablesManager& offers);
/// The glow of a control with an offer waiting (the unlock-screen button, a swatch's lock,
/// whose image is its child 2): its image between white and gold, a gentle swell.
engine::AnimatorControllerRef offerPulse(const char* image = "");
engine::GameObject& buildCoinIndicator(engine::World& w, engine::GameObject& canvas);
/// What a run shows beyond its rules (attempt icons, miss and landing cues, the card's score and
/// new-best badge), over the canvas; the game-over screen must be built first.
RunFeedback& buildRunFeedback(engine::World& w, engine::GameObject& canvas, main& m,
                              const SceneAssets& assets);
/// "Keep going!" when a run goes on after the extra-attempts video, "Last chance!" while a run
/// is played with no attempt left; under the attempt icons.
void buildRunCues(engine::World& w, engine::GameObject& canvas, main& m);
/// The unlock screen with its three viewing tracks.
engine::GameObject& buildUnlockScreen(engine::World& w, engine::GameObject& canvas, main& m);
/// The close-up of a chair or a colour just unlocked, over the unlock screen.
UnlockReveal& buildUnlockReveal(engine::World& w, engine::GameObject& canvas, main& m,
                                InputControl& input, const SceneAssets& assets);
/// The promoted-game screen with its video player and its close control.
engine::GameObject& buildPromotedGameScreen(engine::World& w, engine::GameObject& canvas, main& m);
/// The kick mode's aim arrow and power meter, over the scene and under the menus and cards;
/// the kick manager must be on the camera, beside the controller, already.
KickHud& buildKickMeters(engine::World& w, engine::GameObject& canvas, main& m,
                         const SceneAssets& assets);
/// The kick warning with its acknowledge control.
engine::GameObject& buildKickWarning(engine::World& w, engine::GameObject& canvas, main& m);

// The sheets of the outward links: over every other screen.
/// The game's leaderboard view, which the game-services client shows.
engine::GameObject& buildLeaderboardScreen(engine::World& w, engine::GameObject& canvas, main& m);
/// The desktop share sheet's view.
engine::GameObject& buildShareSheet(engine::World& w, engine::GameObject& canvas, main& m);

}  // namespace tumbleseat
