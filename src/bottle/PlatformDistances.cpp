/*
 * Holds the table that ties each platform place to its drag and release impulse, with lookups by
 * draw and by position.
 */
#include "bottle/PlatformDistances.h"

namespace tumbleseat {

const std::array<PlatformDistance, 4>& platformDistances() {
    static const std::array<PlatformDistance, 4> rows = {{
        {-3, -3.7f, 0.05f, {0, 0, 0}},
        {-4, -4.7f, 0.3f, {0, 1, -1}},
        {-5, -5.7f, 0.4f, {0, 1.5f, -1.5f}},
        {-6, -6.7f, 0.5f, {0, 2, -2}},
    }};
    return rows;
}

const PlatformDistance* platformForDraw(int draw) {
    for (const PlatformDistance& d : platformDistances())
        if (d.draw == draw) return &d;
    return nullptr;
}

const PlatformDistance* platformAtZ(float z) {
    // The exact float comparison works because platforms are placed with the table's own values;
    // -4.5 matches no row.
    for (const PlatformDistance& d : platformDistances())
        if (d.z == z) return &d;
    return nullptr;
}

engine::Vec3 platformPosition(const PlatformDistance& d) { return {-1, -0.1f, d.z}; }

}  // namespace tumbleseat
