/*
 * Supplies the bottle set with its building blocks: helpers that turn a centre and real dimensions
 * into a placed primitive, and two animation controllers that are built in code. The controllers
 * find the parts to move by child path, so the models must have children under the numbers used
 * here. Each one pairs an empty resting state with a clip that plays once.
 */
#include "scene/sets/bottle/BottleLook.h"

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorControllerBuilder.h"

namespace tumbleseat::bottlelook {

using engine::Mat4;
using engine::MeshKind;
using engine::MeshPart;
using engine::Vec3;

MeshPart box(const Vec3& centre, const Vec3& size) {
    return {MeshKind::Box, glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), size)};
}

// The renderer's cylinder has radius 0.5 and height 2.
MeshPart cylinderY(const Vec3& centre, float radius, float height) {
    return {MeshKind::Cylinder,
            glm::translate(Mat4(1.0f), centre) *
                glm::scale(Mat4(1.0f), Vec3(2 * radius, height / 2, 2 * radius))};
}

// The matrices apply from right to left: the cylinder is sized while it still stands along y, then
// tipped onto z, then moved. Scaling after the turn would stretch the wrong axis.
MeshPart cylinderZ(const Vec3& centre, float radius, float length) {
    return {MeshKind::Cylinder,
            glm::translate(Mat4(1.0f), centre) *
                glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0)) *
                glm::scale(Mat4(1.0f), Vec3(2 * radius, length / 2, 2 * radius))};
}

// The turn about z takes y to -x; a cylinder looks the same from either end, so the sign does not
// matter.
MeshPart cylinderX(const Vec3& centre, float radius, float length) {
    return {MeshKind::Cylinder,
            glm::translate(Mat4(1.0f), centre) *
                glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1)) *
                glm::scale(Mat4(1.0f), Vec3(2 * radius, length / 2, 2 * radius))};
}

MeshPart sphere(const Vec3& centre, const Vec3& diameters) {
    return {MeshKind::Sphere,
            glm::translate(Mat4(1.0f), centre) * glm::scale(Mat4(1.0f), diameters)};
}

engine::AnimatorControllerRef dabbingChair() {
    // Hop, lean into the dab with one arm up and the other across, hold it, hop back to rest.
    // Only the figure moves: the chair itself stays where the target caught it.
    auto dab = std::make_shared<engine::AnimationClip>(1.6f, false);
    dab->position("0", {{0.0f, Vec3(0)},
                        {0.14f, Vec3(0, 0.32f, 0)},
                        {0.28f, Vec3(0)},
                        {1.3f, Vec3(0)},
                        {1.42f, Vec3(0, 0.14f, 0)},
                        {1.56f, Vec3(0)}});
    // The lean starts at 0.28 s, when the first hop has landed, and is held from 0.42 to 1.2 s.
    // Both arm tracks below use the same times, so body and arms move as one.
    dab->eulerRotation("0", {{0.0f, Vec3(0)},
                             {0.28f, Vec3(0)},
                             {0.42f, Vec3(0, 0, -16)},
                             {1.2f, Vec3(0, 0, -16)},
                             {1.4f, Vec3(0)}});
    dab->eulerRotation("0/0", {{0.0f, Vec3(0)},
                               {0.28f, Vec3(0)},
                               {0.42f, Vec3(0, 0, 128)},
                               {1.2f, Vec3(0, 0, 128)},
                               {1.4f, Vec3(0)}});
    dab->eulerRotation("0/1", {{0.0f, Vec3(0)},
                               {0.28f, Vec3(0)},
                               {0.42f, Vec3(0, 0, 100)},
                               {1.2f, Vec3(0, 0, 100)},
                               {1.4f, Vec3(0)}});
    // The empty path is the animated object itself. The key at 0 switches the behaviour off, so
    // that a replay enables it afresh at 1.6 s, after the last hop has landed at 1.56 s.
    dab->behaviourEnabled("", "OnDabEnd", {{0.0f, false}, {1.6f, true}});
    engine::AnimatorControllerBuilder b;
    b.state("Idle").state("dabbing_chair", dab);
    return b.build();
}

engine::AnimatorControllerRef conveyor(int rollers) {
    // Every roller turns twice, so the belt ends looking as it began.
    auto run = std::make_shared<engine::AnimationClip>(1.6f, false);
    // 720 degrees in 1.6 s is 450 degrees a second. The keys have to be blended as angles, since
    // as orientations the first and the last are the same.
    for (int i = 0; i < rollers; ++i)
        run->eulerRotation(std::to_string(i), {{0.0f, Vec3(0)}, {1.6f, Vec3(720, 0, 0)}});
    engine::AnimatorControllerBuilder b;
    b.state("Idle").state("conveyor", run);
    return b.build();
}

}  // namespace tumbleseat::bottlelook
