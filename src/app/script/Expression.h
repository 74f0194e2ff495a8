#pragma once
#include <optional>
#include <string>
#include <vector>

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

/// A value split into its terms (the literals read, the operands as text) and the operators
/// between them; why it is no value, if so, is told when it is read.
struct ValueParts {
    struct Term {
        std::string text;
        std::optional<engine::FieldValue> literal;
    };
    std::string error;
    std::vector<Term> terms;
    std::string ops;  // ops[k] joins terms k and k + 1

    Reading read(const engine::World& world, engine::FieldsCache& cache) const;
};

/// An expression taken apart once, for a reader that evaluates it frame after frame (`until`):
/// each evaluation gives what `evaluate` gives for the same text, errors in the same order.
class CompiledExpression {
public:
    explicit CompiledExpression(const std::string& expression);
    Evaluation evaluate(const engine::World& world, engine::FieldsCache& cache) const;

private:
    std::string error_;
    std::optional<double> within_;
    std::string op_;  // empty for a lone value
    ValueParts left_, right_;
    std::string rightText_;
};

}  // namespace tumbleseat
