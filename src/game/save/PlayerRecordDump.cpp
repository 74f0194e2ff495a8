/*
 * Lists a record as JSON by walking the same member table as the codec, so a member added to the
 * table shows up here too.
 */
#include "game/save/PlayerRecordDump.h"

#include <type_traits>

#include "game/save/PlayerRecordLayout.h"

namespace tumbleseat {

nlohmann::json toJson(const PlayerRecord& record) {
    nlohmann::json members = nlohmann::json::array();
    for (const auto& m : kPlayerRecordMembers) {
        // Starts as JSON null and stays so when the optional string is unset, since neither branch
        // below assigns it.
        nlohmann::json value;
        std::visit(
            [&](auto ptr) {
                const auto& v = record.*ptr;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_arithmetic_v<T>) {
                    value = v;
                } else if (v) {
                    value = *v;
                }
            },
            m.field);
        members.push_back({{"member", m.storedName},
                           {"type", storedTypeName(m.field)},
                           {"field", m.controllerField},
                           {"value", value}});
    }
    return members;
}

}  // namespace tumbleseat
