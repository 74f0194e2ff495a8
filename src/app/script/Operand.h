#pragma once
#include <optional>
#include <string>

#include "platform/core/Fields.h"

namespace engine {
struct Display;
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

/// What an expression gave: a value, or why it could not be read.
struct Reading {
    std::optional<engine::FieldValue> value;
    std::string error;
};

/// The object at a path; when the path's first name is not a root, the first object of that
/// name anywhere in the scene (so "Main Camera" finds the camera inside its rig).
engine::GameObject* findByPath(const engine::World& world, const std::string& path);

/// Reads one operand: a start, then members joined by '.'.
/// The start is a class (the first component of that class, `main`), an object's path
/// (`Canvas/MainMenu`, `Main Camera`, `ChairsGroup/Chair[2]`), `Sky` or `Time`.
/// A member is a field of a component (a behaviour's or collider's `enabled` among them), a
/// built-in property of an object (`position`, `active`...), a vector's component (`x`, `y`,
/// `z`, `w`; a colour's `r`, `g`, `b`, `a`), `body` (the object's RigidBody), a component class
/// on the object,
/// `material` (its renderer's), `rect` (its widget's, see screenRect), an element of a list
/// (`chairPrices[3]`), a list's `length`, or, after a field that refers to an object, a child path
/// (`chairsGroup/3`). An object at the end reads as its path, an unset reference as "null".
Reading readOperand(const engine::World& world, const std::string& text);
/// The same, taking the components' field lists from `cache`: for a reader that reads the same
/// operands frame after frame.
Reading readOperand(const engine::World& world, const std::string& text,
                    engine::FieldsCache& cache);

/// The object's widget rectangle on the screen as (x, y, width, height) in fractions of the
/// screen, origin top-left, as `press` takes them; nothing for an object with no widget.
std::optional<engine::Vec4> screenRect(const engine::GameObject& o, const engine::Display& display);

/// What `readObject` found: the object, or why there is none.
struct ObjectLookup {
    engine::GameObject* object = nullptr;
    std::string error;
};

/// The object a path names (findByPath), or the object an operand leads to
/// (`InputControl.chair`), for the commands that take an object.
ObjectLookup readObject(const engine::World& world, const std::string& text);

}  // namespace tumbleseat
