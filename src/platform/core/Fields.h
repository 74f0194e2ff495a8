#pragma once
/// A small registry through which components expose named fields (to the automation script
/// and the event log) and behaviours expose the sequences that can be started by name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace engine {

/// A field's value as the script sees it.
using FieldValue = std::variant<bool, std::int64_t, double, std::string, Vec3, Vec4>;

std::string formatFieldValue(const FieldValue& v);

/// Argument of a sequence started by name (at most one).
using SequenceArg = std::variant<std::monostate, int, float, bool, std::string>;

/// Filled by `Component::describe`; it is rebuilt whenever it is needed, so the accessors it
/// holds always point at the live instance.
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

    /// A sequence that `Behaviour::startSequence(name)` can start.
    void sequence(std::string_view name, Factory factory);

    const Getter* field(std::string_view name) const;
    const Factory* sequenceFactory(std::string_view name) const;
    std::vector<std::string> fieldNames() const;

private:
    std::vector<std::pair<std::string, Getter>> fields_;
    std::vector<std::pair<std::string, Factory>> sequences_;
};

}  // namespace engine
