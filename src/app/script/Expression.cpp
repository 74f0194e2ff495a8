#include "app/script/Expression.h"

#include <cmath>

#include "app/script/Quote.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace tumbleseat {

using engine::FieldValue;

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::optional<FieldValue> builtin(const engine::GameObject& o, const std::string& p) {
    if (p == "active" || p == "activeInHierarchy") return FieldValue(o.activeInHierarchy());
    if (p == "activeSelf") return FieldValue(o.activeSelf());
    if (p == "position") return FieldValue(o.position());
    if (p == "localPosition") return FieldValue(o.localPosition());
    if (p == "rotation" || p == "eulerAngles") return FieldValue(o.eulerAngles());
    if (p == "localEulerAngles") return FieldValue(o.localEulerAngles());
    if (p == "localScale") return FieldValue(o.localScale());
    if (p == "name") return FieldValue(o.name());
    if (p == "tag") return FieldValue(o.tag());
    if (p == "layer") return FieldValue(std::int64_t(o.layer()));
    if (p == "childCount") return FieldValue(std::int64_t(o.childCount()));
    return std::nullopt;
}

std::optional<FieldValue> componentField(const engine::Component& c, const std::string& name) {
    engine::Fields fields;
    const_cast<engine::Component&>(c).describe(fields);
    if (const auto* getter = fields.field(name)) return (*getter)();
    return std::nullopt;
}

bool asNumber(const FieldValue& v, double& out) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    if (auto* i = std::get_if<std::int64_t>(&v)) return out = double(*i), true;
    if (auto* d = std::get_if<double>(&v)) return out = *d, true;
    return false;
}

// --- clocks and animation states, so a script can follow slow motion and camera moves:
// `Time.timeScale`, `Time.time` (game time), `Time.unscaledTime`, and `PATH.animatorState`,
// the current state of the object's animation state machine.
std::optional<FieldValue> clockValue(const engine::World& world, const std::string& member) {
    const engine::Clock& clock = world.clock();
    if (member == "timeScale") return FieldValue(double(clock.timeScale()));
    if (member == "time") return FieldValue(clock.gameTime());
    if (member == "unscaledTime") return FieldValue(clock.unscaledTime());
    return std::nullopt;
}

std::optional<FieldValue> animatorState(const engine::GameObject& o, const std::string& member) {
    if (member != "animatorState") return std::nullopt;
    const auto* animator = o.getComponent<engine::Animator>();
    return animator ? std::optional<FieldValue>(FieldValue(animator->currentStateName()))
                    : std::nullopt;
}

}  // namespace

engine::GameObject* findByPath(const engine::World& world, const std::string& path) {
    if (engine::GameObject* o = world.find(path)) return o;
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    engine::GameObject* found = nullptr;
    for (auto& root : world.roots()) {
        root->visit([&](engine::GameObject& o) {
            if (!found && o.name() == first) found = &o;
        });
        if (found) break;
    }
    if (!found || slash == std::string::npos) return found;
    return found->find(path.substr(slash + 1));
}

// Messages start as std::string: g++ 12 warns falsely (-Wrestrict) on "literal" + temporary.
Reading readOperand(const engine::World& world, const std::string& textIn) {
    const std::string text = trim(textIn);
    const auto dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return {std::nullopt,
                std::string("'") + printable(text) + "' is not Class.field or path.property"};
    const std::string target = text.substr(0, dot);
    const std::string member = text.substr(dot + 1);
    if (target == "Time") {
        if (auto v = clockValue(world, member)) return {v, {}};
        return {std::nullopt, "Time has timeScale, time and unscaledTime, not '" + member + "'"};
    }

    const engine::Component* c =
        target.find('/') == std::string::npos ? world.findComponent(target) : nullptr;
    if (c)
        if (auto v = componentField(*c, member)) return {v, {}};
    // An object may share its name with a class (a "Spinner" object with a Spinner on it).
    const engine::GameObject* o = findByPath(world, target);
    if (!o) {
        if (c)
            return {std::nullopt, std::string("class ") + printable(target) + " has no field '" +
                                      printable(member) + "'"};
        return {std::nullopt, std::string("no class or object '") + printable(target) + "'"};
    }
    if (auto v = builtin(*o, member)) return {v, {}};
    if (auto v = animatorState(*o, member)) return {v, {}};
    for (auto& c : o->components())
        if (auto v = componentField(*c, member)) return {v, {}};
    return {std::nullopt, std::string("object '") + printable(target) + "' has no property '" +
                              printable(member) + "'"};
}

std::optional<FieldValue> parseLiteral(const std::string& textIn) {
    const std::string text = trim(textIn);
    if (text == "true") return FieldValue(true);
    if (text == "false") return FieldValue(false);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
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
    try {
        std::size_t used = 0;
        const double d = std::stod(text, &used);
        if (used == text.size() && std::isfinite(d)) return FieldValue(d);
    } catch (...) {
    }
    return std::nullopt;
}

Evaluation evaluate(const engine::World& world, const std::string& expression) {
    static const char* ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    std::size_t at = std::string::npos;
    std::string op;
    bool quoted = false;
    for (std::size_t i = 0; i < expression.size() && at == std::string::npos; ++i) {
        if (expression[i] == '"') quoted = !quoted;
        if (quoted) continue;
        for (const char* o : ops)
            if (expression.compare(i, std::char_traits<char>::length(o), o) == 0) {
                at = i;
                op = o;
                break;
            }
    }
    Evaluation ev;
    const Reading left =
        readOperand(world, at == std::string::npos ? expression : expression.substr(0, at));
    if (!left.value) return ev.error = left.error, ev;
    ev.seen = engine::formatFieldValue(*left.value);
    if (at == std::string::npos) {
        double d;
        ev.ok = true;
        ev.holds = asNumber(*left.value, d) && d != 0;
        return ev;
    }
    const std::string rightText = expression.substr(at + op.size());
    auto right = parseLiteral(rightText);
    if (!right) {
        // the right side may be another operand
        const Reading r = readOperand(world, rightText);
        if (!r.value)
            return ev.error = std::string("cannot read '") + printable(trim(rightText)) + "'", ev;
        right = r.value;
    }
    double l, r;
    if (asNumber(*left.value, l) && asNumber(*right, r)) {
        const double tol = 1e-4 * std::max(1.0, std::max(std::fabs(l), std::fabs(r)));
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
    bool eq = false;
    if (auto* ls = std::get_if<std::string>(&*left.value)) {
        auto* rs = std::get_if<std::string>(&*right);
        if (!rs) return ev.error = "comparing text with a non-text value", ev;
        eq = *ls == *rs;
    } else if (auto* lv = std::get_if<engine::Vec3>(&*left.value)) {
        auto* rv = std::get_if<engine::Vec3>(&*right);
        if (!rv) return ev.error = "comparing a vector with a non-vector", ev;
        eq = glm::all(glm::lessThanEqual(glm::abs(*lv - *rv), engine::Vec3(1e-3f)));
    } else if (auto* lc = std::get_if<engine::Vec4>(&*left.value)) {
        auto* rc = std::get_if<engine::Vec4>(&*right);
        if (!rc) return ev.error = "comparing a colour with a non-colour", ev;
        eq = glm::all(glm::lessThanEqual(glm::abs(*lc - *rc), engine::Vec4(1e-3f)));
    } else {
        return ev.error = "cannot compare " + ev.seen, ev;
    }
    ev.ok = true;
    ev.holds = op == "==" ? eq : !eq;
    return ev;
}

}  // namespace tumbleseat
