#include "app/GameSession.h"

#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "app/script/Expression.h"
#include "platform/sound/ClipSynth.h"
#include "play/InputControl.h"

namespace tumbleseat {

SceneAssets makeSceneAssets() {
    const engine::ClipSet clips = engine::ClipSynth().makeAll();
    return {clips.slots(), clips.music};
}

void loadGame(Runtime& runtime, const SceneAssets& assets) {
    runtime.load([&assets](engine::World& w) { buildGameScene(w, assets); });
}

void watchGame(EventLog& log) {
    log.watch("mode", "main.mode");
    log.watch("state", "main.state", [](EventLog& l, const engine::FieldValue& v) {
        if (v != engine::FieldValue(std::int64_t(2)) || !l.world()) return;
        nlohmann::json members;
        for (const char* f : {"currentScore", "bestScore", "attemptsLeft"}) {
            const Reading r = readOperand(*l.world(), std::string("main.") + f);
            if (r.value) members[f] = toJson(*r.value);
        }
        l.write("gameOver", members);
    });
    log.watch("score", "main.currentScore");
    log.watch("attempts", "main.attemptsLeft");
    log.watch("coins", "main.coinsQuantity");
}

bool isPlayArea(const engine::GameObject* widget) {
    return widget && widget->getComponent<InputControl>() != nullptr;
}

}  // namespace tumbleseat
