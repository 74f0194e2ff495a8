#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class World;

/// A node of the scene: a name, a tag, a physics layer, a local pose, children in creation
/// order and components. Objects are made by the world (`World::createObject`, templates and
/// their copies) and owned by their parent, or by the world for roots and templates.
class GameObject {
public:
    GameObject(World& world, std::uint64_t id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    /// Physics layer 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    /// Child at a position (creation order); null with a message when out of range.
    GameObject* child(std::size_t index) const;
    /// Descendant by a path of child names or positions separated by '/', such as "8/2" or
    /// "Sensor/0"; a step "Name[n]" is the n-th child (from 0) of that name, for copies named
    /// like their template. Null when any step is missing.
    GameObject* find(std::string_view path) const;
    /// A path step "Name[n]" split into the name and n; nothing for any other step.
    struct NthStep {
        std::string_view name;
        std::size_t n;
    };
    static std::optional<NthStep> nthStep(std::string_view step);
    /// Position among the parent's children.
    std::size_t siblingIndex() const;
    /// Moves under a new parent (null: a root), as its last child. With keepWorldPose the world
    /// position, rotation and (approximately) scale are kept.
    void setParent(GameObject* newParent, bool keepWorldPose = true);
    bool isTemplate() const { return isTemplate_; }
    /// Path from the root, names joined by '/'.
    std::string path() const;
    /// A path that `World::find` resolves to this very object: a step whose name an earlier
    /// sibling (or root) shares is written "Name[n]" (or as its position, where a sibling is
    /// literally named "Name[n]").
    std::string uniquePath() const;

    // --- activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- transform (metres, rotations as quaternions or Euler degrees z-x-y)
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(eulerToQuat(deg)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(eulerToQuat(deg)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    /// World scale, ignoring the skew a rotated, non-uniformly scaled parent would add.
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    /// Counts every change of this object's local pose; lets other systems notice moves.
    std::uint64_t poseVersion() const { return poseVersion_; }
    /// Changes whenever the world pose may have changed (this object's local pose, an
    /// ancestor's, or its parent): a system that remembers the value it last read the world
    /// pose at knows whether it must read it again. Reading a world pose never changes it.
    std::uint64_t worldPoseVersion() const { return worldVersion_; }
    /// From now on, changes of this object's world pose or layer are reported through
    /// `World::takeWatchedChanges`, so that a system can follow a few moving objects among
    /// many still ones without looking at each every step.
    void watchChanges() { watched_ = true; }

    // --- components
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// First component of the class (not pending destruction), or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
        return out;
    }
    /// First component of this object or a descendant (depth first), or null.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// First component of this object or an ancestor, or null.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* componentByType(std::string_view typeName) const;
    /// The component with that id (`Component::id`) while it is attached here, or null.
    Component* componentById(std::uint64_t id) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Visits this object and its descendants, parents before children.
    template <class F>
    void visit(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
    }

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    void poseChanged();
    /// Drops the cached world pose of this object and its descendants.
    void invalidateWorld();
    /// Computes the cached world pose (and its ancestors') when it is stale.
    void validateWorld() const;

    World* world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world once the object is in the scene
    bool isTemplate_ = false;
    bool inScene_ = false;
    bool pendingDestroy_ = false;
    bool watched_ = false;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    std::uint64_t poseVersion_ = 0;
    // World pose, cached. Invariant: a valid cache has a valid parent cache, so an invalid
    // object's whole subtree is invalid and invalidation can stop there.
    std::uint64_t worldVersion_ = 0;
    mutable bool worldValid_ = false;
    mutable Mat4 worldMatrix_{1.0f};
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1.0f};
};

}  // namespace engine
