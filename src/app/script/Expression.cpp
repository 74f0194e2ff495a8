/*
 * Turns a line of script text into a value or a yes/no comparison against the world. Parsing comes
 * first and happens once: CompiledExpression cuts off the tolerance, finds the comparison
 * operator, and splitValue breaks each side into terms, with literals already read and operands
 * kept as text. Evaluation then looks the operands up afresh, folds the terms with arithmetic, and
 * compares the two results by type. Failures travel as text in the result, and a parse error is
 * held back until the expression is read. The compiled parts do not change after construction; the
 * caller's FieldsCache is what evaluations share.
 */
#include "app/script/Expression.h"

#include <cctype>
#include <cmath>
#include <regex>
#include <string_view>
#include <vector>

#include "app/script/Quote.h"

namespace tumbleseat {

using engine::FieldValue;

namespace {

// Booleans count as 1 and 0, so `true` can be added or compared like a number. Text and vectors
// return false and leave `out` unset, so callers must test the result before using it.
bool asNumber(const FieldValue& v, double& out) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    if (auto* i = std::get_if<std::int64_t>(&v)) return out = double(*i), true;
    if (auto* d = std::get_if<double>(&v)) return out = *d, true;
    return false;
}

}  // namespace

// An empty result means only "not a literal"; splitValue then leaves the term to be read as an
// operand. Numbers come back as double even when written whole: `3` gives 3.0.
std::optional<FieldValue> parseLiteral(const std::string& textIn) {
    const std::string text = trim(textIn);
    if (text == "true") return FieldValue(true);
    if (text == "false") return FieldValue(false);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            // The bound keeps the closing quote from being taken as an escaped character, so a
            // backslash right before it stays as it is. An escape other than n or t yields the
            // character itself, which is how a quote or a backslash gets into the text.
            if (text[i] == '\\' && i + 2 < text.size()) {
                const char n = text[++i];
                out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
            } else {
                out += text[i];
            }
        }
        return FieldValue(out);
    }
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        float v[4];
        int n = 0;
        std::string inner = text.substr(1, text.size() - 2);
        std::size_t start = 0;
        while (n < 4) {
            const auto comma = inner.find(',', start);
            // With no comma left, the count passed to substr is huge and is clamped to the end of
            // the text. An empty element, as in `(1, 2, )`, is no literal and so refuses the whole
            // vector; so does a nested vector or a text.
            auto part = parseLiteral(inner.substr(start, comma - start));
            double d;
            if (!part || !asNumber(*part, d)) return std::nullopt;
            v[n++] = float(d);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (n == 3) return FieldValue(engine::Vec3(v[0], v[1], v[2]));
        if (n == 4) return FieldValue(engine::Vec4(v[0], v[1], v[2], v[3]));
        return std::nullopt;
    }
    // Most texts that reach here are operands: no exception for them, every frame of an
    // `until`. What stod would read but this skips (inf, nan) is refused below anyway.
    const char lead = text.empty() ? '\0' : text.front();
    if (!std::isdigit(static_cast<unsigned char>(lead)) && lead != '-' && lead != '+' &&
        lead != '.')
        return std::nullopt;
    try {
        std::size_t used = 0;
        const double d = std::stod(text, &used);
        // stod stops at the first character it cannot use, so `3abc` would pass as 3 without the
        // length check. `-inf` gets past the test of the first character and is refused here.
        // Input that stod throws on, such as a lone `-` or `1e999`, ends as "not a literal" too.
        if (used == text.size() && std::isfinite(d)) return FieldValue(d);
    } catch (...) {
    }
    return std::nullopt;
}

namespace {

// Calls `visit(i, depth)` for every character of `text` outside quotes, with the depth of the
// brackets (vectors, indices) it stands in; stops when `visit` returns false.
template <class Visit>
void forEachUnquoted(const std::string& text, Visit visit) {
    bool quoted = false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // An opening quote is skipped while the closing one is visited, because the flag flips
        // before the test.
        if (ch == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
        if (quoted) continue;
        // Depth changes before the visit: in `a[1]` the `[` and the `1` are seen at depth 1, the
        // `]` already at 0.
        if (ch == '(' || ch == '[') ++depth;
        if (ch == ')' || ch == ']') --depth;
        if (!visit(i, depth)) return;
    }
}

// Where `word` stands alone in `text`, outside quotes and brackets (spaces on both sides), or
// npos; the last such place when `last`.
std::size_t findWord(const std::string& text, const std::string& word, bool last = false) {
    std::size_t found = std::string::npos;
    forEachUnquoted(text, [&](std::size_t i, int depth) {
        if (depth != 0 || i == 0 || text[i - 1] != ' ') return true;
        // A space must follow the word, so in trimmed text a word at the very end is not found: `X
        // == 5 within` has no tolerance clause, and `5 within` is read as the right side.
        if (text.compare(i, word.size(), word) == 0 && i + word.size() < text.size() &&
            text[i + word.size()] == ' ') {
            found = i;
            return last;
        }
        return true;
    });
    return found;
}

// Two numbers give a double. `op` must be one of + - * /, since anything else would fall through
// to division.
Reading arithmetic(const FieldValue& l, char op, const FieldValue& r) {
    double a = 0, b = 0;
    const bool ln = asNumber(l, a), rn = asNumber(r, b);
    if (ln && rn) {
        if (op == '/' && b == 0) return {std::nullopt, "division by zero"};
        return {FieldValue(op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : a / b), {}};
    }
    // `rv` is null unless the right side is a vector of the same size, so adding a Vec3 to a Vec4
    // ends in the error below.
    auto vector = [&](const auto& lv, const auto* rv) -> Reading {
        using V = std::decay_t<decltype(lv)>;
        if (rv && (op == '+' || op == '-'))
            return {FieldValue(V(op == '+' ? lv + *rv : lv - *rv)), {}};
        if (rn && op == '*') return {FieldValue(V(lv * float(b))), {}};
        if (rn && op == '/') {
            if (b == 0) return {std::nullopt, "division by zero"};
            return {FieldValue(V(lv / float(b))), {}};
        }
        return {std::nullopt,
                std::string("vectors take + and - with vectors, * and / with numbers")};
    };
    if (auto* lv = std::get_if<engine::Vec3>(&l)) return vector(*lv, std::get_if<engine::Vec3>(&r));
    if (auto* lv = std::get_if<engine::Vec4>(&l)) return vector(*lv, std::get_if<engine::Vec4>(&r));
    if (ln && op == '*')
        if (auto* rv = std::get_if<engine::Vec3>(&r))
            return {FieldValue(engine::Vec3(*rv * float(a))), {}};
    return {std::nullopt, std::string("cannot apply '") + op + "' to " +
                              engine::formatFieldValue(l) + " and " + engine::formatFieldValue(r)};
}

// Brackets (vectors, indices) nest at most this deep, and an expression joins at most this
// many terms: far beyond what anyone writes, and well within the stack and a frame's time.
constexpr int kMaxNesting = 32;
constexpr std::size_t kMaxTerms = 1000;
// Applies to the text and to the pattern separately.
constexpr std::size_t kMaxMatchedBytes = 1000;

// Why `text` nests its brackets (outside quotes) too deep, or nullopt.
std::optional<std::string> tooDeep(const std::string& text) {
    bool deep = false;
    // The visitor returns false at the first bracket past the limit, which ends the scan with
    // `deep` still true. Depth 32 passes, 33 does not.
    forEachUnquoted(text, [&](std::size_t, int depth) { return !(deep = depth > kMaxNesting); });
    if (!deep) return std::nullopt;
    return "brackets nested more than " + std::to_string(kMaxNesting) + " deep";
}

// Where + - * / stand alone (a space on both sides) outside quotes and brackets, in order.
std::vector<std::size_t> operatorsOf(const std::string& text) {
    std::vector<std::size_t> at;
    forEachUnquoted(text, [&](std::size_t i, int depth) {
        const char ch = text[i];
        // The spaces tell an operator from a sign or a path: in `1 - -2` only the first minus
        // splits, and the second stays in the term `-2`.
        if (depth == 0 && i > 0 && text[i - 1] == ' ' && i + 1 < text.size() &&
            text[i + 1] == ' ' && (ch == '+' || ch == '-' || ch == '*' || ch == '/'))
            at.push_back(i);
        return true;
    });
    return at;
}

// The terms of a value and the operators between them, split once.
ValueParts splitValue(const std::string& textIn) {
    ValueParts v;
    const std::string text = trim(textIn);
    if (auto why = tooDeep(text)) return v.error = *why, v;
    const std::vector<std::size_t> at = operatorsOf(text);
    // There is one more term than operators, so 999 operators pass and 1000 do not.
    if (at.size() + 1 > kMaxTerms)
        return v.error =
                   "more than " + std::to_string(kMaxTerms) + " terms in one expression; split it",
               v;
    auto term = [&](std::size_t from, std::size_t to) {
        ValueParts::Term t;
        t.text = trim(std::string_view(text).substr(from, to - from));
        // Only literals are settled here. An operand stays text because its value may differ at
        // the next read.
        t.literal = parseLiteral(t.text);
        return t;
    };
    // Without an error there is always at least one term, and one more term than operators;
    // ValueParts::read relies on both. `a / b` has its operator at 2 and gives the terms `a` and
    // `b` with ops `/`.
    v.terms.push_back(term(0, at.empty() ? text.size() : at[0]));
    for (std::size_t k = 0; k < at.size(); ++k) {
        v.ops += text[at[k]];
        v.terms.push_back(term(at[k] + 1, k + 1 < at.size() ? at[k + 1] : text.size()));
    }
    return v;
}

}  // namespace

Reading ValueParts::read(const engine::World& world, engine::FieldsCache& cache) const {
    // Must come first: a value with an error has no terms, and term(0) would index an empty
    // vector.
    if (!error.empty()) return {std::nullopt, error};
    auto term = [&](std::size_t i) -> Reading {
        if (terms[i].literal) return {terms[i].literal, {}};
        return readOperand(world, terms[i].text, cache);
    };
    // * and / folded into a product, + and - into the sum, each left to right as they come:
    // linear in the length, however many terms.
    std::optional<FieldValue> sum;
    // The operator waiting between `sum` and `product`; it means something only once `sum` is set.
    // For `2 + 3 * 4 - 1`, the plus moves 2 into the sum, the product grows from 3 to 12, the
    // minus folds 2 + 12 into 14, and the last line gives 14 - 1 = 13.
    char sumOp = 0;
    Reading product = term(0);
    if (!product.value) return product;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const char op = ops[k];
        const Reading next = term(k + 1);
        if (!next.value) return next;
        if (op == '*' || op == '/') {
            product = arithmetic(*product.value, op, *next.value);
            if (!product.value) return product;
            continue;
        }
        if (sum) {
            const Reading folded = arithmetic(*sum, sumOp, *product.value);
            if (!folded.value) return folded;
            sum = folded.value;
        } else {
            sum = product.value;
        }
        sumOp = op;
        product = next;
    }
    // No + or - occurred, so the product is the answer. A lone text or vector passes through here
    // untouched by arithmetic.
    if (!sum) return product;
    return arithmetic(*sum, sumOp, *product.value);
}

Reading evaluateValue(const engine::World& world, const std::string& text,
                      engine::FieldsCache& cache) {
    return splitValue(text).read(world, cache);
}

Reading evaluateValue(const engine::World& world, const std::string& text) {
    // This cache ends with the call; a caller that reads repeatedly can keep one and use the other
    // overload.
    engine::FieldsCache cache;
    return evaluateValue(world, text, cache);
}

// The order of steps matters: nesting is checked before parseLiteral can recurse into brackets,
// and the tolerance is cut off before the operator search so that it does not end up in the right
// side.
CompiledExpression::CompiledExpression(const std::string& expressionIn) {
    std::string expression = trim(expressionIn);
    if (auto why = tooDeep(expression)) {
        error_ = *why;
        return;
    }
    // An explicit tolerance: `X == 0.7136 within 1e-4` compares |X - 0.7136| <= 1e-4.
    if (const std::size_t w = findWord(expression, "within", true); w != std::string::npos) {
        const auto tol = parseLiteral(expression.substr(w + 6));
        double t;
        if (!tol || !asNumber(*tol, t) || t < 0) {
            error_ = "within takes a tolerance, a number of 0 or more";
            return;
        }
        within_ = t;
        expression = trim(expression.substr(0, w));
    }
    // Two-character operators stand before their one-character beginnings; otherwise `a <= b`
    // would split at `<` and leave `= b` on the right.
    static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    std::size_t at = std::string::npos;
    // A word operator wins wherever it stands, since finding one skips the symbol search below. It
    // needs spaces around it, whereas symbols do not.
    for (const char* word : {"startsWith", "matches"})
        if (const std::size_t i = findWord(expression, word); i != std::string::npos) {
            at = i;
            op_ = word;
            break;
        }
    bool quoted = false;
    // The leftmost symbol outside quotes splits the expression: `Time.time>=2.5` splits at 9 into
    // `Time.time` and `2.5`.
    for (std::size_t i = 0; i < expression.size() && at == std::string::npos; ++i) {
        if (expression[i] == '"' && (i == 0 || expression[i - 1] != '\\')) quoted = !quoted;
        if (quoted) continue;
        for (const char* o : ops)
            if (expression.compare(i, std::char_traits<char>::length(o), o) == 0) {
                at = i;
                op_ = o;
                break;
            }
    }
    // Also refuses a tolerance on a lone value, where op_ is empty.
    if (within_ && op_ != "==" && op_ != "!=") {
        error_ = "within goes with == or !=";
        return;
    }
    left_ = splitValue(at == std::string::npos ? expression : expression.substr(0, at));
    // right_ is left without terms here, so evaluate must return for an empty operator before it
    // reads the right side.
    if (at == std::string::npos) return;
    rightText_ = expression.substr(at + op_.size());
    right_ = splitValue(rightText_);
}

// `holds` means something only when `ok` is true. The left side is read first, so its error wins
// when both sides fail, and `seen` is filled in even if a later step fails.
Evaluation CompiledExpression::evaluate(const engine::World& world,
                                        engine::FieldsCache& cache) const {
    Evaluation ev;
    if (!error_.empty()) return ev.error = error_, ev;
    const std::string& op = op_;
    const std::optional<double>& within = within_;
    const Reading left = left_.read(world, cache);
    if (!left.value) return ev.error = left.error, ev;
    ev.seen = engine::formatFieldValue(*left.value);
    if (op.empty()) {
        double d;
        ev.ok = true;
        // Text and vectors are not numbers, so on their own they evaluate without error but do not
        // hold.
        ev.holds = asNumber(*left.value, d) && d != 0;
        return ev;
    }
    const Reading right = right_.read(world, cache);
    if (!right.value)
        return ev.error =
                   std::string("cannot read '") + printable(trim(rightText_)) + "': " + right.error,
               ev;
    if (op == "startsWith" || op == "matches") {
        const auto* ls = std::get_if<std::string>(&*left.value);
        const auto* rs = std::get_if<std::string>(&*right.value);
        if (!ls || !rs) return ev.error = op + " compares text with text", ev;
        ev.ok = true;
        if (op == "startsWith") {
            // A left text shorter than the prefix compares unequal, and an empty prefix always
            // holds.
            ev.holds = ls->compare(0, rs->size(), *rs) == 0;
            return ev;
        }
        // The standard library's matcher recurses about once a character of the text and the
        // pattern: long ones would overflow the stack.
        if (ls->size() > kMaxMatchedBytes || rs->size() > kMaxMatchedBytes) {
            // `ok` was already set for both text operators, so each failure from here on has to
            // take it back.
            ev.ok = false;
            ev.error = "matches runs on texts and patterns of at most " +
                       std::to_string(kMaxMatchedBytes) + " bytes, not " +
                       std::to_string(std::max(ls->size(), rs->size()));
            return ev;
        }
        try {
            // A search accepts a match anywhere in the text; a pattern needs ^ and $ to cover all
            // of it.
            ev.holds = std::regex_search(*ls, std::regex(*rs, std::regex::ECMAScript));
        } catch (const std::regex_error&) {
            ev.ok = false;
            ev.error = std::string("'") + printable(*rs) + "' is not a pattern";
        }
        return ev;
    }
    double l, r;
    if (asNumber(*left.value, l) && asNumber(*right.value, r)) {
        // The default tolerance grows with the larger magnitude but never drops below 1e-4: 2000
        // and 2000.15 are equal (about 0.2 allowed), as are 0 and 0.00005.
        const double tol =
            within ? *within : 1e-4 * std::max(1.0, std::max(std::fabs(l), std::fabs(r)));
        // The ordering operators use this too, so values within tolerance are neither less nor
        // greater: `1 < 1.00005` fails while `1 <= 1.00005` holds. For finite numbers exactly one
        // of < and >= is true.
        const bool eq = std::fabs(l - r) <= tol;
        ev.ok = true;
        if (op == "==")
            ev.holds = eq;
        else if (op == "!=")
            ev.holds = !eq;
        else if (op == "<")
            ev.holds = l < r && !eq;
        else if (op == "<=")
            ev.holds = l < r || eq;
        else if (op == ">")
            ev.holds = l > r && !eq;
        else
            ev.holds = l > r || eq;
        return ev;
    }
    if (op != "==" && op != "!=") return ev.error = "only == and != compare " + ev.seen, ev;
    // Unlike the one for numbers, this tolerance is absolute whatever the size of the vector.
    const float vtol = within ? float(*within) : 1e-3f;
    bool eq = false;
    if (auto* ls = std::get_if<std::string>(&*left.value)) {
        auto* rs = std::get_if<std::string>(&*right.value);
        if (!rs) return ev.error = "comparing text with a non-text value", ev;
        eq = *ls == *rs;
    } else if (auto* lv = std::get_if<engine::Vec3>(&*left.value)) {
        auto* rv = std::get_if<engine::Vec3>(&*right.value);
        if (!rv) return ev.error = "comparing a vector with a non-vector", ev;
        // Each component must be within tolerance on its own, so one that is off makes the vectors
        // unequal.
        eq = glm::all(glm::lessThanEqual(glm::abs(*lv - *rv), engine::Vec3(vtol)));
    } else if (auto* lc = std::get_if<engine::Vec4>(&*left.value)) {
        auto* rc = std::get_if<engine::Vec4>(&*right.value);
        if (!rc) return ev.error = "comparing a colour with a non-colour", ev;
        eq = glm::all(glm::lessThanEqual(glm::abs(*lc - *rc), engine::Vec4(vtol)));
    } else {
        // Reached when the left side is a number or boolean and the right side is not, as in `3 ==
        // "a"`.
        return ev.error = "cannot compare " + ev.seen, ev;
    }
    // Set only now, once the types are known to match; the early returns above leave it false.
    ev.ok = true;
    ev.holds = op == "==" ? eq : !eq;
    return ev;
}

// Parses the text again on each call; a reader that repeats the same expression should keep a
// CompiledExpression and a cache instead.
Evaluation evaluate(const engine::World& world, const std::string& expression) {
    engine::FieldsCache cache;
    return CompiledExpression(expression).evaluate(world, cache);
}

}  // namespace tumbleseat
