#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One score on a leaderboard and when it was first reached.
struct LeaderboardEntry {
    std::string leaderboardId;
    std::int64_t score = 0;
    /// Seconds since 1970-01-01 UTC of the first report of this score.
    std::int64_t madeAtUnixSeconds = 0;
};

/// The game-services client: sign-in of the local player, leaderboards.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void activate() = 0;
    /// Starts the sign-in; `done` receives whether it succeeded.
    virtual void authenticate(std::function<void(bool)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    /// Sends a score; `done` receives whether it was accepted. Silently drops it when not
    /// signed in.
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    virtual void showLeaderboards() = 0;

    /// Shows leaderboards in the game's own screen: the best scores of every board.
    using LeaderboardView = std::function<void(const std::vector<LeaderboardEntry>&)>;
    /// A client with no view of its own (the local one) shows its leaderboards through the
    /// game's; an online client opens its own and ignores this. Empty: no view.
    virtual void setLeaderboardView(LeaderboardView /*view*/) {}
};

/// No network: the sign-in fails, so scores are dropped; what was asked is recorded.
class OfflineGameServices : public GameServices {
public:
    void activate() override { activated = true; }
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn; }
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    void showLeaderboards() override { ++leaderboardViews; }

    bool activated = false;
    bool signedIn = false;
    /// Sign-in outcome to report (tests may let it succeed).
    bool signInSucceeds = false;
    int leaderboardViews = 0;
    std::vector<std::pair<std::string, std::int64_t>> reported;
};

}  // namespace engine
