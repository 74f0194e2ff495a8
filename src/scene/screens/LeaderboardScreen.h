#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/services/GameServices.h"

namespace engine {
class Text;
}

namespace tumbleseat {

class main;

/// The game's own leaderboard view, for a game-services client that has none: per mode the
/// best scores and when they were made. Closed with its control or the back key.
class LeaderboardScreen : public engine::BehaviourOf<LeaderboardScreen>, public RunListener {
public:
    ~LeaderboardScreen() override;
    const char* typeName() const override { return "LeaderboardScreen"; }
    void describe(engine::Fields& f) override;

    /// Takes the client's view (the builder calls it once the screen is made).
    void attach(engine::GameServices& services, main& m);
    /// Fills the rows from the entries and shows the screen.
    void show(const std::vector<engine::LeaderboardEntry>& entries);
    void close();
    bool onBackKey() override;

    /// One label a mode, by mode number (scene-set).
    std::array<engine::Text*, kModeCount> scoreLabels{};

    /// The lines of one mode's label: "12    23 Dec 2026" a score, or a dash when there are none.
    static std::string rowText(const std::vector<engine::LeaderboardEntry>& entries,
                               const std::string& leaderboardId);

private:
    engine::GameServices* services_ = nullptr;
    main* main_ = nullptr;
};

}  // namespace tumbleseat
