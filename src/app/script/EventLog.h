#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace engine {
class World;
}

namespace tumbleseat {

/// The runner's story of a run: one JSON object a line. It watches named fields and writes
/// an event whenever one changes, so the game itself keeps no log.
class EventLog {
public:
    using Listener = std::function<void(EventLog&, const engine::FieldValue& now)>;

    explicit EventLog(std::FILE* out) : out_(out) {}

    /// Writes {"event": name, "value": v} whenever the operand (see readOperand) changes;
    /// `listener`, if given, may add events of its own on each change.
    void watch(std::string event, std::string operand, Listener listener = {});
    /// Checks every watch; call once per frame.
    void poll(const engine::World& world);
    /// Writes one event with extra members.
    void write(const std::string& event, nlohmann::json members = nlohmann::json::object());
    /// Forgets the last values (after a scene reload every watch reports again).
    void reset();

    const engine::World* world() const { return world_; }

private:
    struct Watch {
        std::string event, operand;
        Listener listener;
        std::optional<engine::FieldValue> last;
        // The operand's `Class.field` resolved once: the component's field list, built once
        // per component, and the getter in it. Valid while the scene's structure version
        // stays `resolvedAt`; an operand that is no component field is read the long way.
        std::string className, field;
        std::uint64_t resolvedAt = ~0ull;
        std::unique_ptr<engine::Fields> fields;
        const engine::Fields::Getter* getter = nullptr;
    };
    std::optional<engine::FieldValue> read(Watch& w, const engine::World& world);
    std::FILE* out_;
    std::vector<Watch> watches_;
    const engine::World* world_ = nullptr;
};

nlohmann::json toJson(const engine::FieldValue& v);

}  // namespace tumbleseat
