/*
 * Turns the frame's light and casters into one orthographic view-projection for the shadow pass. A
 * bounding sphere comes from the light's own radius or, without one, from the casters' world
 * bounds. Its centre is then moved into light space, snapped to the texel grid and boxed in. Each
 * early return hands back a fit still marked invalid.
 */
#include "gl/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "gl/MeshData.h"

namespace engine {
namespace {

constexpr float kTowardsLightMargin = 10.0f;    // casters just outside the fitted sphere
constexpr float kAwayFromLightMargin = 100.0f;  // receivers far below the casters

glm::vec3 lightDirection(const DirectionalLight& light) {
    const float len = glm::length(light.direction);
    // Written as a negated comparison so that a NaN length also falls back to straight down.
    if (!(len > 1e-6f) || !std::isfinite(len)) return glm::vec3(0, -1, 0);
    return light.direction / len;
}

}  // namespace

ShadowFit fitShadow(const RenderFrame& frame, int mapSize) {
    ShadowFit fit;
    if (!frame.light.castShadows || mapSize <= 0) return fit;

    glm::vec3 centre = frame.light.shadowCentre;
    float radius = frame.light.shadowRadius;
    if (!(radius > 0.0f)) {
        glm::vec3 lo(std::numeric_limits<float>::max());
        glm::vec3 hi(std::numeric_limits<float>::lowest());
        bool any = false;
        for (const MeshInstance& m : frame.meshes) {
            if (!m.castsShadow || m.mesh == MeshKind::Plane || m.mesh == MeshKind::Grid) continue;
            // The longest axis decides: a mesh scaled (1, 3, 1) gets three times its radius.
            const float scale =
                std::max({glm::length(glm::vec3(m.world[0])), glm::length(glm::vec3(m.world[1])),
                          glm::length(glm::vec3(m.world[2]))});
            const glm::vec3 c(m.world[3]);
            const float r = meshBoundingRadius(m.mesh) * scale;
            lo = glm::min(lo, c - r);
            hi = glm::max(hi, c + r);
            any = true;
        }
        if (!any) return fit;
        centre = (lo + hi) * 0.5f;
        radius = std::max(glm::length(hi - lo) * 0.5f, 0.5f);
        if (radius > kMaxShadowRadius) {
            // Too spread out for one sharp map: shade what lies in front of the camera.
            const glm::mat4 cameraToWorld = glm::inverse(frame.camera.view);
            const glm::vec3 forward = -glm::normalize(glm::vec3(cameraToWorld[2]));
            // That is 30 m ahead, so the 40 m sphere reaches from 10 m behind the camera to 70 m
            // before it.
            centre = glm::vec3(cameraToWorld[3]) + forward * (kMaxShadowRadius * 0.75f);
            radius = kMaxShadowRadius;
        }
    }

    const glm::vec3 dir = lightDirection(frame.light);
    // lookAt needs an up vector that is not parallel to the view direction, or its cross product
    // vanishes.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the world origin, so the texel grid depends on the light's direction alone.
    // With the eye at the centre, c would be zero and the snapping would do nothing.
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    fit.texelWorld = 2.0f * radius / static_cast<float>(mapSize);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / fit.texelWorld) * fit.texelWorld;
    c.y = std::floor(c.y / fit.texelWorld) * fit.texelWorld;
    // View space looks down -z: depth along the light is -z.
    const glm::mat4 projection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                   -c.z - radius - kTowardsLightMargin, -c.z + radius + kAwayFromLightMargin);
    fit.viewProj = projection * lightView;
    fit.valid = true;
    return fit;
}

}  // namespace engine
