#pragma once
#include <optional>
#include <string>

#include "app/script/Operand.h"
#include "platform/core/Fields.h"

namespace engine {
class World;
}  // namespace engine

namespace tumbleseat {

/// Parses a literal: a number, true/false, a "string" (with \n escapes) or a vector (x, y, z).
std::optional<engine::FieldValue> parseLiteral(const std::string& text);

/// Reads a value: a literal, an operand, or numbers and vectors joined by + - * / (each
/// operator with a space on both sides, as `a / b`, since paths hold '/' and names '-').
Reading evaluateValue(const engine::World& world, const std::string& text);
Reading evaluateValue(const engine::World& world, const std::string& text,
                      engine::FieldsCache& cache);

struct Evaluation {
    bool ok = false;     // the expression could be evaluated
    bool holds = false;  // the comparison is true
    std::string seen;    // the left operand's value as text
    std::string error;
};

/// Evaluates `LEFT OP RIGHT [within TOL]` with OP one of == != < <= > >= startsWith matches
/// (or just `LEFT`, which holds when true / non-zero); each side is an `evaluateValue`.
/// Numbers compare with a relative 1e-4 unless `within` gives an absolute tolerance; vectors
/// component-wise (1e-3, or TOL). `matches` searches the text for an ECMAScript pattern.
Evaluation evaluate(const engine::World& world, const std::string& expression);
/// The same, the operands' field lists kept in `cache` (see readOperand).
Evaluation evaluate(const engine::World& world, const std::string& expression,
                    engine::FieldsCache& cache);

}  // namespace tumbleseat
