#pragma once
/// A small registry through which components expose named fields (to the automation script
/// and the event log) and behaviours expose the sequences that can be started by name.
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace engine {

class Component;
class GameObject;
class ObjectRef;

/// A field's value as the script sees it.
using FieldValue = std::variant<bool, std::int64_t, double, std::string, Vec3, Vec4>;

std::string formatFieldValue(const FieldValue& v);

/// An element of a list field: a value, or an object of the scene (null when unset).
using FieldItem = std::variant<FieldValue, GameObject*>;

inline FieldItem toFieldItem(int v) { return FieldValue(std::int64_t(v)); }
inline FieldItem toFieldItem(float v) { return FieldValue(double(v)); }
inline FieldItem toFieldItem(bool v) { return FieldValue(v); }
inline FieldItem toFieldItem(const std::string& v) { return FieldValue(v); }
inline FieldItem toFieldItem(const Vec3& v) { return FieldValue(v); }
inline FieldItem toFieldItem(GameObject* o) { return o; }

/// A list a component shows: its length and its elements by index (below the length).
struct FieldList {
    std::function<std::size_t()> size;
    std::function<FieldItem(std::size_t)> at;
};

/// Argument of a sequence started by name (at most one).
using SequenceArg = std::variant<std::monostate, int, float, bool, std::string>;

/// Filled by `Component::describe`. The accessors it holds point at the instance described, so a
/// list is only good for as long as that instance lives (see FieldsCache).
class Fields {
public:
    using Getter = std::function<FieldValue()>;
    using Factory = std::function<Sequence(const SequenceArg&)>;

    void add(std::string_view name, const int& v);
    void add(std::string_view name, const float& v);
    void add(std::string_view name, const bool& v);
    void add(std::string_view name, const std::int64_t& v);
    void add(std::string_view name, const std::string& v);
    void add(std::string_view name, const Vec3& v);
    void add(std::string_view name, const Vec4& v);
    void addGetter(std::string_view name, Getter getter);

    /// A field that refers to an object of the scene, followed by the script
    /// (`InputControl.chair.position`); it reads null while the reference is unset.
    void addObject(std::string_view name, GameObject* const& ref);
    void addObject(std::string_view name, const ObjectRef& ref);
    void addObjectGetter(std::string_view name, std::function<GameObject*()> getter);
    /// A field that refers to a component, followed to the object it is on.
    template <class C>
    void addObjectOf(std::string_view name, C* const& component) {
        addObjectGetter(name, [&component]() -> GameObject* {
            return component ? &component->object() : nullptr;
        });
    }

    /// A list field (`main.chairPrices[3]`, `main.sounds.length`); `toItem` makes each element
    /// a value or an object. The container must outlive this registry, as every field's does.
    template <class Container, class ToItem>
    void addList(std::string_view name, const Container& items, ToItem toItem) {
        addList(name,
                FieldList{[&items] { return std::size(items); },
                          [&items, toItem](std::size_t i) { return FieldItem(toItem(items[i])); }});
    }
    template <class Container>
    void addList(std::string_view name, const Container& items) {
        addList(name, items, [](const auto& v) { return toFieldItem(v); });
    }
    void addList(std::string_view name, FieldList list);

    /// A sequence that `Behaviour::startSequence(name)` can start.
    void sequence(std::string_view name, Factory factory);

    const Getter* field(std::string_view name) const;
    const Factory* sequenceFactory(std::string_view name) const;
    const std::function<GameObject*()>* object(std::string_view name) const;
    const FieldList* list(std::string_view name) const;
    /// The value fields' names, then the object fields', then the lists'.
    std::vector<std::string> fieldNames() const;

private:
    std::vector<std::pair<std::string, Getter>> fields_;
    std::vector<std::pair<std::string, std::function<GameObject*()>>> objects_;
    std::vector<std::pair<std::string, FieldList>> lists_;
    std::vector<std::pair<std::string, Factory>> sequences_;
};

/// The field lists of one world's components, each described once and kept while the world's
/// structure holds (`World::structureVersion`): a component is only deleted through a change of
/// structure, so every list kept points at a live instance. Readers that ask for the same
/// fields frame after frame (the script's `until`) keep one.
class FieldsCache {
public:
    const Fields& of(const Component& component);

private:
    const void* world_ = nullptr;
    std::uint64_t structureVersion_ = 0;
    std::unordered_map<const Component*, Fields> lists_;
};

}  // namespace engine
