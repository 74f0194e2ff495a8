/*
 * Keeps named accessors to a component's fields, finds them by name and formats their values as
 * text. A field added by reference is read again on each call, so readers see its current value.
 * Values, objects, lists and sequences sit in separate tables, so one name can appear in several.
 * FieldsCache holds one filled registry per component and drops them all when the world or its
 * structure version changes.
 */
#include "platform/core/Fields.h"

#include <cstdio>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace engine {

std::string formatFieldValue(const FieldValue& v) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buf[64];
            // Six significant digits hide the noise of a float widened to double: 0.1f reads as
            // 0.1. Large values turn to exponent form, so 1234567.0 gives 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%.6g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Vec3& p) const {
            char buf[128];
            std::snprintf(buf, sizeof buf, "(%.4g, %.4g, %.4g)", p.x, p.y, p.z);
            return buf;
        }
        std::string operator()(const Vec4& p) const {
            char buf[160];
            std::snprintf(buf, sizeof buf, "(%.4g, %.4g, %.4g, %.4g)", p.x, p.y, p.z, p.w);
            return buf;
        }
    };
    return std::visit(Visitor{}, v);
}

void Fields::add(std::string_view name, const int& v) {
    // The capture refers to the caller's variable, not to a copy, and the value is widened because
    // FieldValue holds integers as int64.
    addGetter(name, [&v] { return FieldValue(std::int64_t(v)); });
}
void Fields::add(std::string_view name, const float& v) {
    addGetter(name, [&v] { return FieldValue(double(v)); });
}
void Fields::add(std::string_view name, const bool& v) {
    addGetter(name, [&v] { return FieldValue(v); });
}
void Fields::add(std::string_view name, const std::int64_t& v) {
    addGetter(name, [&v] { return FieldValue(v); });
}
void Fields::add(std::string_view name, const std::string& v) {
    addGetter(name, [&v] { return FieldValue(v); });
}
void Fields::add(std::string_view name, const Vec3& v) {
    addGetter(name, [&v] { return FieldValue(v); });
}
void Fields::add(std::string_view name, const Vec4& v) {
    addGetter(name, [&v] { return FieldValue(v); });
}
void Fields::addGetter(std::string_view name, Getter getter) {
    fields_.emplace_back(std::string(name), std::move(getter));
}
void Fields::addObject(std::string_view name, GameObject* const& ref) {
    // Captures the pointer variable itself, so a later reassignment or reset to null is followed.
    addObjectGetter(name, [&ref] { return ref; });
}
void Fields::addObject(std::string_view name, const ObjectRef& ref) {
    addObjectGetter(name, [&ref] { return ref.get(); });
}
void Fields::addObjectGetter(std::string_view name, std::function<GameObject*()> getter) {
    objects_.emplace_back(std::string(name), std::move(getter));
}
void Fields::addList(std::string_view name, FieldList list) {
    lists_.emplace_back(std::string(name), std::move(list));
}
void Fields::sequence(std::string_view name, Factory factory) {
    sequences_.emplace_back(std::string(name), std::move(factory));
}

// The first entry wins when a name was added twice. The result points into a vector, so adding
// another field may leave it dangling.
const Fields::Getter* Fields::field(std::string_view name) const {
    for (auto& [n, g] : fields_)
        if (n == name) return &g;
    return nullptr;
}

const Fields::Factory* Fields::sequenceFactory(std::string_view name) const {
    for (auto& [n, f] : sequences_)
        if (n == name) return &f;
    return nullptr;
}

const std::function<GameObject*()>* Fields::object(std::string_view name) const {
    for (auto& [n, g] : objects_)
        if (n == name) return &g;
    return nullptr;
}

const FieldList* Fields::list(std::string_view name) const {
    for (auto& [n, l] : lists_)
        if (n == name) return &l;
    return nullptr;
}

std::vector<std::string> Fields::fieldNames() const {
    std::vector<std::string> names;
    for (auto& [n, g] : fields_) names.push_back(n);
    for (auto& [n, g] : objects_) names.push_back(n);
    for (auto& [n, l] : lists_) names.push_back(n);
    return names;
}

const Fields& FieldsCache::of(const Component& component) {
    const World& world = component.world();
    // Entries are keyed by address, and a new component may get the address of a deleted one.
    // Clearing before the lookup keeps it from finding the old one's accessors.
    if (world_ != &world || structureVersion_ != world.structureVersion()) {
        lists_.clear();
        world_ = &world;
        structureVersion_ = world.structureVersion();
    }
    // Only a component not seen since the last clear gets a new entry and a describe() call. The
    // map's elements do not move when it grows, so the returned reference holds until the next
    // clear.
    auto [it, made] = lists_.try_emplace(&component);
    if (made) const_cast<Component&>(component).describe(it->second);
    return it->second;
}

}  // namespace engine
