#pragma once
#include <nlohmann/json.hpp>

#include "game/save/PlayerRecord.h"

namespace tumbleseat {

/// A readable listing of a record for `--dump-save`: an array with one object per stored
/// member, in declaration order, each with "member" (stored name), "type" (stored type),
/// "field" (the controller field it holds) and "value" (null for an unset string).
nlohmann::json toJson(const PlayerRecord& record);

}  // namespace tumbleseat
