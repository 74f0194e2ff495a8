/*
 * A node of the scene tree: path lookup, reparenting, components, and a world pose computed on
 * demand. Local setters store their value and call poseChanged(), which marks this object and its
 * descendants out of date and tells the world. The next read of a world value runs
 * validateWorld(), which refreshes the ancestors first. World-space setters convert into the
 * parent's space and end in the local ones. Reparenting and activation go through the world.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/World.h"

namespace engine {

namespace {
// Used only inside asserts, which vanish when NDEBUG is defined; the attribute avoids an
// unused-function warning then.
[[maybe_unused]] bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
[[maybe_unused]] bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

GameObject::GameObject(World& world, std::uint64_t id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        std::fprintf(stderr, "GameObject '%s': layer %d out of 0..31\n", name_.c_str(), layer);
        return;
    }
    if (layer_ != layer && watched_) world_->reportWatchedChange(id_);
    layer_ = layer;
}

GameObject* GameObject::child(std::size_t index) const {
    if (index >= children_.size()) {
        std::fprintf(stderr, "GameObject '%s': no child %zu (has %zu)\n", name_.c_str(), index,
                     children_.size());
        return nullptr;
    }
    return children_[index].get();
}

// Each step between slashes picks one child, by index, by name or by name[n]. From here,
// "2/arm[1]" goes to the third child and then to its second child named arm. An empty path gives
// this object, and a step that matches nothing gives null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
        const GameObject* next = nullptr;
        // The whole step must be a number: "2nd" stops parsing early and is looked up as a name,
        // while "2" is taken as an index.
        if (ec == std::errc() && end == step.data() + step.size()) {
            if (index < at->children_.size()) next = at->children_[index].get();
        } else {
            for (auto& c : at->children_)
                if (c->name_ == step) {
                    next = c.get();
                    break;
                }
            // Tried only when no child has the literal name, so a child really called "arm[1]"
            // comes before the second arm.
            if (const auto nth = next ? std::nullopt : nthStep(step)) {
                std::size_t n = nth->n;
                for (auto& c : at->children_)
                    if (c->name_ == nth->name && n-- == 0) {
                        next = c.get();
                        break;
                    }
            }
        }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::optional<GameObject::NthStep> GameObject::nthStep(std::string_view step) {
    const auto open = step.rfind('[');
    // Needs at least one character between the brackets: in "a[]" the bracket is at 1 and the size
    // is 3, less than 4, so it is refused.
    if (open == std::string_view::npos || step.size() < open + 3 || step.back() != ']')
        return std::nullopt;
    std::size_t n = 0;
    const char* first = step.data() + open + 1;
    const char* last = step.data() + step.size() - 1;
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    // The name is a view into the caller's text and lives no longer than that text.
    return NthStep{step.substr(0, open), n};
}

std::size_t GameObject::siblingIndex() const {
    // A root gives 0 whatever its place among the roots.
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

std::string GameObject::uniquePath() const {
    // Counted as find() looks: children whatever their state, roots not being destroyed.
    std::size_t earlier = 0;
    for (auto& s : parent_ ? parent_->children_ : world_->roots()) {
        if (s.get() == this) break;
        if (s->name_ == name_ && (parent_ || !s->pendingDestroy_)) ++earlier;
    }
    // The first of several equal names stays plain; the third arm has two earlier ones and becomes
    // "arm[2]".
    std::string step = earlier ? name_ + "[" + std::to_string(earlier) + "]" : name_;
    // A sibling named like that very step would be found first: the position says it then.
    if (parent_ && earlier)
        for (auto& s : parent_->children_)
            if (s->name_ == step) step = std::to_string(siblingIndex());
    return parent_ ? parent_->uniquePath() + "/" + step : step;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Meeting this object on the way up would close a loop, and the recursive walks over parents
    // and children would not end.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            std::fprintf(stderr, "GameObject '%s': cannot become its own descendant\n",
                         name_.c_str());
            return;
        }
    // Read before the move, because afterwards the world pose would be worked out from the new
    // parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    world_->reparent(*this, newParent);
    if (keepWorldPose) {
        setPositionAndRotation(worldPos, worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Divides by the size of the parent's scale, at least 1e-6 to avoid dividing by zero, and
        // restores the sign by multiplying. World scale 2 under a parent of -4 gives 2 / 4 * -1 =
        // -0.5, and -4 * -0.5 is 2 again.
        setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                      glm::sign(parentScale));
    } else {
        poseChanged();
    }
    for (auto& c : components_) c->onParentChanged();
}

void GameObject::setActive(bool active) { world_->setObjectActive(*this, active); }

void GameObject::poseChanged() {
    ++poseVersion_;
    invalidateWorld();
    world_->onPoseChanged();
}

void GameObject::invalidateWorld() {
    // Validating a child validates its parents first, so below an outdated object everything is
    // outdated already and the walk can stop. Several moves between two reads thus cost one walk.
    if (!worldValid_) return;
    worldValid_ = false;
    ++worldVersion_;
    // Reported once per change after the pose was last read: a reader validates it again.
    if (watched_) world_->reportWatchedChange(id_);
    for (auto& c : children_) c->invalidateWorld();
}

void GameObject::validateWorld() const {
    if (worldValid_) return;
    // The same products, in the same order, as composing the chain from the root each time:
    // cached poses are bit for bit what the walk up the parents gave.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        parent_->validateWorld();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldPosition_ = Vec3(parent_->worldMatrix_ * Vec4(localPosition_, 1.0f));
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied axis by axis, so it leaves out the skew of a rotated child under an unevenly
        // scaled parent; only the matrix carries that.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldValid_ = true;
}

void GameObject::setLocalPosition(const Vec3& p) {
    assert(finite(p) && "non-finite position");
    localPosition_ = p;
    poseChanged();
}

void GameObject::setLocalRotation(const Quat& q) {
    assert(finite(q) && "non-finite rotation");
    // Kept at unit length, as the conversion to a matrix expects.
    localRotation_ = glm::normalize(q);
    poseChanged();
}

void GameObject::setLocalScale(const Vec3& s) {
    assert(finite(s) && "non-finite scale");
    localScale_ = s;
    poseChanged();
}

Mat4 GameObject::localToWorld() const {
    validateWorld();
    return worldMatrix_;
}

Vec3 GameObject::position() const {
    validateWorld();
    return worldPosition_;
}

void GameObject::setPosition(const Vec3& world) {
    assert(finite(world) && "non-finite position");
    if (!parent_) return setLocalPosition(world);
    // The w of 1 lets the inverse undo the parent's translation too: under an unrotated parent at
    // x = 10 with scale 2, world x = 14 becomes local 2.
    setLocalPosition(Vec3(glm::inverse(parent_->localToWorld()) * Vec4(world, 1.0f)));
}

Quat GameObject::rotation() const {
    validateWorld();
    return worldRotation_;
}

void GameObject::setRotation(const Quat& world) {
    assert(finite(world) && "non-finite rotation");
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void GameObject::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 GameObject::lossyScale() const {
    validateWorld();
    return worldScale_;
}

Component* GameObject::componentByType(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->pendingDestroy() && typeName == c->typeName()) return c.get();
    return nullptr;
}

Component* GameObject::componentById(std::uint64_t id) const {
    // An id of 0 means not yet attached, so it matches nothing. Unlike the lookup by type, this
    // one also returns a component pending destruction.
    if (id == 0) return nullptr;
    for (auto& c : components_)
        if (c->id_ == id) return c.get();
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Taken before the move, which leaves c null. The world is told last, when the component
    // already knows its object and is in the list.
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->componentAttached(*this, ref);
}

}  // namespace engine
