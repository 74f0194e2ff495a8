/*
 * Checks the light's matrix that is fitted round the shadow casters of a frame, by projecting
 * world points and asking whether they land in the clip volume. Most frames are built from boxes
 * moved to given places; the tests then vary the light's direction, its switch, the spread of the
 * casters and an explicitly set sphere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/ShadowFit.h"

namespace engine::test {
namespace {

bool insideClip(const glm::mat4& m, glm::vec3 p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    // After the divide by w, each axis including depth must lie in -1..1, bounds included.
    return std::abs(c.x / c.w) <= 1.0f && std::abs(c.y / c.w) <= 1.0f &&
           std::abs(c.z / c.w) <= 1.0f;
}

RenderFrame withBoxes(std::initializer_list<glm::vec3> at) {
    RenderFrame f;
    for (const glm::vec3& p : at) {
        f.meshes.push_back({MeshKind::Box, glm::translate(glm::mat4(1), p), glm::vec4(1), true});
    }
    return f;
}

TEST(ShadowFit, CoversEveryCasterCornerAndTheGroundBelow) {
    RenderFrame f = withBoxes({{0, 0.5f, 0}, {3, 6, -2}, {-4, 1, 3}});
    f.meshes.push_back(
        {MeshKind::Plane, glm::scale(glm::mat4(1), {50, 1, 50}), glm::vec4(1), true});
    // Straight down is the awkward direction: it is parallel to y, so a view built with y as its
    // up vector would have no sideways axis.
    for (const glm::vec3 dir :
         {glm::vec3(-0.45f, -1, -0.35f), glm::vec3(0, -1, 0), glm::vec3(1, -0.2f, 0)}) {
        f.light.direction = dir;
        const ShadowFit fit = fitShadow(f, 1024);
        ASSERT_TRUE(fit.valid);
        for (const MeshInstance& m : f.meshes) {
            if (m.mesh == MeshKind::Plane) continue;
            for (int corner = 0; corner < 8; ++corner) {
                // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z: corner 5
                // (binary 101) is (0.5, -0.5, 0.5).
                const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                      (corner & 4) ? 0.5f : -0.5f);
                EXPECT_TRUE(insideClip(fit.viewProj, glm::vec3(m.world * glm::vec4(local, 1))))
                    << "light " << dir.x << "," << dir.y << "," << dir.z << " corner " << corner;
            }
        }
        // The ground under the lowest caster receives its shadow.
        EXPECT_TRUE(insideClip(fit.viewProj, {0, 0, 0}));
        EXPECT_GT(fit.texelWorld, 0.0f);
    }
}

TEST(ShadowFit, NoCastersNoShadowAndOffSwitchWins) {
    RenderFrame planeOnly;
    planeOnly.meshes.push_back({MeshKind::Plane, glm::mat4(1), glm::vec4(1), true});
    EXPECT_FALSE(fitShadow(planeOnly, 1024).valid);
    RenderFrame off = withBoxes({{0, 0, 0}});
    off.light.castShadows = false;
    EXPECT_FALSE(fitShadow(off, 1024).valid);
    RenderFrame zeroLight = withBoxes({{0, 0, 0}});
    // A zero direction cannot be normalised; dividing by its length would put NaN into the matrix,
    // which the finite checks below would catch.
    zeroLight.light.direction = glm::vec3(0.0f);
    const ShadowFit fit = fitShadow(zeroLight, 1024);
    ASSERT_TRUE(fit.valid);
    EXPECT_TRUE(std::isfinite(fit.viewProj[0][0]) && std::isfinite(fit.viewProj[3][3]));
}

TEST(ShadowFit, SpreadOutScenesShadeWhatTheCameraLooksAt) {
    RenderFrame f = withBoxes({{-500, 0, 0}, {500, 0, 0}, {0, 0, -8}});
    f.camera.view = glm::lookAt(glm::vec3(0, 5, 10), glm::vec3(0, 0, -8), glm::vec3(0, 1, 0));
    const ShadowFit fit = fitShadow(f, 1024);
    ASSERT_TRUE(fit.valid);
    // The boxes lie 1000 units apart, so the fit stops at the largest radius: its diameter is
    // spread over the map's 1024 texels.
    EXPECT_NEAR(fit.texelWorld, 2 * kMaxShadowRadius / 1024, 1e-4f);
    EXPECT_TRUE(insideClip(fit.viewProj, {0, 0, -8}));
    EXPECT_FALSE(insideClip(fit.viewProj, {500, 0, 0}));
}

TEST(ShadowFit, ExplicitSphereOverridesTheCasters) {
    RenderFrame f = withBoxes({{100, 0, 0}});
    f.light.shadowCentre = {0, 0, 0};
    f.light.shadowRadius = 5;
    const ShadowFit fit = fitShadow(f, 512);
    // The sphere reaches 5 units from the origin, so 4 is covered, while the only caster, at 100,
    // is left out.
    EXPECT_TRUE(insideClip(fit.viewProj, {4, 0, 0}));
    EXPECT_FALSE(insideClip(fit.viewProj, {100, 0, 0}));
}

}  // namespace
}  // namespace engine::test
