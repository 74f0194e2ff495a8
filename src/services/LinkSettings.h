#pragma once
#include "game/OutwardLinks.h"

namespace tumbleseat {

/// The built-in settings of the outward links: the leaderboard of each mode, the store and
/// social addresses. The store and social apps' own links are offered first; a desktop refuses
/// them, so its players get the web pages.
OutwardLinks defaultOutwardLinks();

}  // namespace tumbleseat
