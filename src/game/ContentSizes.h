#pragma once

namespace tumbleseat {

/// The chairs of the game, the free one first; each has its price and its design.
inline constexpr int kChairCount = 30;
/// The chair carousel's slots: every chair, then the "coming soon" box after the last one.
inline constexpr int kCarouselSlots = kChairCount + 1;

}  // namespace tumbleseat
