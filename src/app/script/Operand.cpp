#include "app/script/Operand.h"

#include <variant>
#include <vector>

#include "app/script/Quote.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

using engine::FieldValue;
using engine::GameObject;

namespace {

// The two starts that are not in the scene: the environment and the clocks.
struct SkyStart {
    const engine::Environment* env;
};
struct TimeStart {
    const engine::World* world;
};

// Where a walk along the members has got to. A component's fields come from the reader's cache,
// which keeps them only while the scene's structure holds, so every accessor points at a live
// instance.
using Node = std::variant<FieldValue, GameObject*, const engine::Component*, engine::FieldList,
                          engine::MaterialRef, SkyStart, TimeStart>;

struct Step {
    std::optional<Node> node;
    std::string error;
};

Step fail(std::string error) { return {std::nullopt, std::move(error)}; }

Node fromItem(const engine::FieldItem& item) {
    if (auto* o = std::get_if<GameObject*>(&item)) return *o;
    return std::get<FieldValue>(item);
}

std::optional<FieldValue> builtin(const GameObject& o, const std::string& p) {
    if (p == "rect") {
        const auto r = screenRect(o, engine::uiDisplay(o.world()));
        return r ? std::optional<FieldValue>(FieldValue(*r)) : std::nullopt;
    }
    if (p == "active" || p == "activeInHierarchy") return FieldValue(o.activeInHierarchy());
    if (p == "activeSelf") return FieldValue(o.activeSelf());
    if (p == "position") return FieldValue(o.position());
    if (p == "localPosition") return FieldValue(o.localPosition());
    if (p == "rotation" || p == "eulerAngles") return FieldValue(o.eulerAngles());
    if (p == "localEulerAngles") return FieldValue(o.localEulerAngles());
    if (p == "localScale") return FieldValue(o.localScale());
    if (p == "name") return FieldValue(o.name());
    if (p == "path") return FieldValue(o.uniquePath());
    if (p == "tag") return FieldValue(o.tag());
    if (p == "layer") return FieldValue(std::int64_t(o.layer()));
    if (p == "childCount") return FieldValue(std::int64_t(o.childCount()));
    if (p == "siblingIndex") return FieldValue(std::int64_t(o.siblingIndex()));
    if (p == "animatorState")
        if (const auto* animator = o.getComponent<engine::Animator>())
            return FieldValue(animator->currentStateName());
    return std::nullopt;
}

// Every behaviour and collider can be switched off, whether or not its class lists the flag.
std::optional<FieldValue> enabledFlag(const engine::Component& c) {
    if (const auto* b = dynamic_cast<const engine::Behaviour*>(&c)) return FieldValue(b->enabled());
    if (const auto* k = dynamic_cast<const engine::Collider*>(&c)) return FieldValue(k->enabled());
    return std::nullopt;
}

std::optional<Node> describedMember(const engine::Component& c, const std::string& name,
                                    engine::FieldsCache& cache) {
    const engine::Fields& fields = cache.of(c);
    if (const auto* getter = fields.field(name)) return Node((*getter)());
    if (const auto* object = fields.object(name)) return Node((*object)());
    if (const auto* list = fields.list(name)) return Node(*list);
    return std::nullopt;
}

// A member of a component named as such (`InputControl.enabled`, `PATH.Collider.enabled`).
std::optional<Node> componentMember(const engine::Component& c, const std::string& name,
                                    engine::FieldsCache& cache) {
    if (auto m = describedMember(c, name, cache)) return m;
    if (name == "enabled")
        if (auto flag = enabledFlag(c)) return Node(*flag);
    return std::nullopt;
}

// A vector's components: x, y, z (and w) of positions and velocities, r, g, b, a of colours.
std::optional<Node> vectorMember(const FieldValue& v, const std::string& name) {
    static const std::string kXyzw = "xyzw", kRgba = "rgba";
    if (name.size() != 1) return std::nullopt;
    std::size_t i = kXyzw.find(name[0]);
    if (const auto* v3 = std::get_if<engine::Vec3>(&v); v3 && i < 3)
        return Node(FieldValue(double((*v3)[int(i)])));
    if (const auto* v4 = std::get_if<engine::Vec4>(&v)) {
        if (i == std::string::npos) i = kRgba.find(name[0]);
        if (i < 4) return Node(FieldValue(double((*v4)[int(i)])));
    }
    return std::nullopt;
}

std::optional<Node> objectMember(const GameObject& o, const std::string& name,
                                 engine::FieldsCache& cache) {
    if (auto v = builtin(o, name)) return Node(*v);
    if (name == "body") {
        if (const auto* body = o.getComponent<engine::RigidBody>())
            return Node(static_cast<const engine::Component*>(body));
        return std::nullopt;
    }
    if (name == "material") {
        if (const auto* renderer = o.getComponent<engine::MeshRenderer>())
            return Node(renderer->sharedMaterial());
        return std::nullopt;
    }
    for (auto& c : o.components())
        if (name == c->typeName()) return Node(static_cast<const engine::Component*>(c.get()));
    // A field of any component on the object, as its classes list it: `PATH.enabled` keeps
    // reading the first that lists the flag (a graphic's), not the first that has one.
    for (auto& c : o.components())
        if (auto m = describedMember(*c, name, cache)) return m;
    return std::nullopt;
}

std::optional<Node> materialMember(const engine::Material& m, const std::string& name) {
    if (name == "name") return Node(FieldValue(m.name));
    if (name == "color") return Node(FieldValue(m.color));
    if (auto it = m.colors.find(name); it != m.colors.end()) return Node(FieldValue(it->second));
    return std::nullopt;
}

std::optional<Node> skyMember(const engine::Environment& env, const std::string& name) {
    if (name == "tint" && env.skyMaterial())
        return Node(FieldValue(env.skyMaterial()->getColor("_SkyTint")));
    if (name == "ambient") return Node(FieldValue(env.ambientTint()));
    if (name == "sunDirection") return Node(FieldValue(env.sunDirection));
    if (name == "material" && env.skyMaterial()) return Node(env.skyMaterial());
    return std::nullopt;
}

std::optional<Node> timeMember(const engine::World& world, const std::string& name) {
    const engine::Clock& clock = world.clock();
    if (name == "timeScale") return Node(FieldValue(double(clock.timeScale())));
    if (name == "time") return Node(FieldValue(clock.gameTime()));
    if (name == "unscaledTime") return Node(FieldValue(clock.unscaledTime()));
    if (name == "localTicks") return Node(FieldValue(clock.localTicks()));
    if (name == "localClockFrozen") return Node(FieldValue(clock.localClockFrozen()));
    return std::nullopt;
}

// What a node may be asked for, in the error that names a member it lacks.
std::string offers(const Node& node) {
    if (std::holds_alternative<SkyStart>(node)) return "tint, ambient, sunDirection and material";
    if (std::holds_alternative<TimeStart>(node))
        return "timeScale, time, unscaledTime, localTicks and localClockFrozen";
    if (std::holds_alternative<engine::FieldList>(node)) return "[index] and length";
    if (std::holds_alternative<engine::MaterialRef>(node))
        return "name, color and its named colours";
    if (const auto* v = std::get_if<FieldValue>(&node)) {
        if (std::holds_alternative<engine::Vec3>(*v)) return "x, y and z";
        if (std::holds_alternative<engine::Vec4>(*v)) return "x, y, z, w or r, g, b, a";
    }
    return {};
}

std::optional<Node> member(const Node& node, const std::string& name, engine::FieldsCache& cache) {
    struct Visitor {
        const std::string& name;
        engine::FieldsCache& cache;
        std::optional<Node> operator()(const FieldValue& v) const { return vectorMember(v, name); }
        std::optional<Node> operator()(GameObject* o) const {
            return o ? objectMember(*o, name, cache) : std::nullopt;
        }
        std::optional<Node> operator()(const engine::Component* c) const {
            return componentMember(*c, name, cache);
        }
        std::optional<Node> operator()(const engine::FieldList& l) const {
            if (name == "length") return Node(FieldValue(std::int64_t(l.size())));
            return std::nullopt;
        }
        std::optional<Node> operator()(const engine::MaterialRef& m) const {
            return m ? materialMember(*m, name) : std::nullopt;
        }
        std::optional<Node> operator()(const SkyStart& s) const { return skyMember(*s.env, name); }
        std::optional<Node> operator()(const TimeStart& t) const {
            return timeMember(*t.world, name);
        }
    };
    return std::visit(Visitor{name, cache}, node);
}

// The members after the start, split at the dots outside brackets.
std::vector<std::string> splitMembers(const std::string& text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char ch : text) {
        if (ch == '[') ++depth;
        if (ch == ']') --depth;
        if (ch == '.' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// One member: "name", "name[i]" (an element of a list) and, where name leads to an object,
// "name/child/path" below it.
Step walk(Node node, const std::string& memberText, std::string& walked,
          engine::FieldsCache& cache) {
    std::string name = memberText, childPath;
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        childPath = name.substr(slash + 1);
        name.erase(slash);
    }
    std::optional<std::size_t> index;
    if (name.find('[') != std::string::npos) {
        const auto nth = GameObject::nthStep(name);
        if (!nth)
            return fail(std::string("'") + printable(memberText) +
                        "' does not index with [n], n a whole number from 0");
        index = nth->n;
        name = std::string(nth->name);
    }
    if (const auto* o = std::get_if<GameObject*>(&node); o && !*o) return fail(walked + " is null");
    std::optional<Node> next = member(node, name, cache);
    if (!next) {
        std::string error = walked + " has no member '" + printable(name) + "'";
        if (const std::string more = offers(node); !more.empty()) error += " (it has " + more + ")";
        return fail(error);
    }
    walked += "." + name;
    if (index) {
        const auto* list = std::get_if<engine::FieldList>(&*next);
        if (!list) return fail(walked + " is not a list");
        const std::size_t size = list->size();
        if (*index >= size)
            return fail(std::string("index ") + std::to_string(*index) + " is outside " + walked +
                        " (" + std::to_string(size) + " elements)");
        next = fromItem(list->at(*index));
        walked += std::string("[") + std::to_string(*index) + "]";
    }
    if (!childPath.empty()) {
        const auto* o = std::get_if<GameObject*>(&*next);
        if (!o)
            return fail(walked + " is not an object, so it has no child '" + printable(childPath) +
                        "'");
        if (!*o) return fail(walked + " is null");
        GameObject* child = (*o)->find(childPath);
        if (!child) return fail(walked + " has no child '" + printable(childPath) + "'");
        next = child;
        walked += "/" + childPath;
    }
    return {next, {}};
}

// The walk's end as a value: objects read as a path that finds them again, so
// `print InputControl.chair` shows which copy is in play.
Reading valueOf(const Node& node, const std::string& walked) {
    if (const auto* v = std::get_if<FieldValue>(&node)) return {*v, {}};
    if (const auto* o = std::get_if<GameObject*>(&node))
        return {FieldValue(*o ? (*o)->uniquePath() : std::string("null")), {}};
    if (std::holds_alternative<engine::FieldList>(node))
        return {std::nullopt, walked + " is a list: read [index] or length"};
    return {std::nullopt, walked + " is not a value: read one of its members"};
}

Step walkAll(Node start, const std::string& startText, const std::vector<std::string>& members,
             engine::FieldsCache& cache) {
    std::string walked = printable(startText);
    for (const std::string& m : members) {
        Step s = walk(start, m, walked, cache);
        if (!s.node) return s;
        start = *s.node;
    }
    return {start, {}};
}

// The places where the start may end: before each dot outside brackets, the shortest first.
std::vector<std::size_t> startEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']') --depth;
        if (text[i] == '.' && depth == 0 && i > 0 && i + 1 < text.size()) ends.push_back(i);
    }
    return ends;
}

// Walks the members from one start; no node and no error when nothing of that name exists.
Step readFrom(const engine::World& world, const std::string& start,
              const std::vector<std::string>& members, engine::FieldsCache& cache) {
    if (start == "Sky") {
        const auto* env = world.service<engine::Environment>();
        if (!env) return fail("this run has no environment");
        return walkAll(SkyStart{env}, start, members, cache);
    }
    if (start == "Time") return walkAll(TimeStart{&world}, start, members, cache);
    // An object may share its name with a class (a "Spinner" object with a Spinner on it):
    // the class first, then the object. The object is looked for only then: a search by name
    // walks the whole scene, and `until` reads its operand every frame.
    const engine::Component* c =
        start.find('/') == std::string::npos ? world.findComponent(start) : nullptr;
    Step s = c ? walkAll(c, start, members, cache) : Step{};
    if (s.node) return s;
    GameObject* o = findByPath(world, start);
    if (!o) return s;
    Step fromObject = walkAll(o, start, members, cache);
    return fromObject.node || !c ? fromObject : s;
}

// Reads `text` as a start and members. The shortest start that reads wins; a longer one is
// tried when it does not, since an object's name may hold a dot. The error is the shortest
// existing start's.
Step readNode(const engine::World& world, const std::string& text, engine::FieldsCache& cache) {
    const std::vector<std::size_t> ends = startEnds(text);
    if (ends.empty())
        return fail(std::string("'") + printable(text) + "' is not Class.field or path.property");
    std::optional<Step> firstError;
    for (const std::size_t end : ends) {
        Step s = readFrom(world, text.substr(0, end), splitMembers(text.substr(end + 1)), cache);
        if (s.node) return s;
        if (!s.error.empty() && !firstError) firstError = std::move(s);
    }
    if (firstError) return *firstError;
    const std::string first = text.substr(0, text.find('.'));
    return fail(std::string("no class or object '") + printable(first) + "'");
}

}  // namespace

GameObject* findByPath(const engine::World& world, const std::string& path) {
    if (GameObject* o = world.find(path)) return o;
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    GameObject* found = nullptr;
    for (auto& root : world.roots()) {
        root->visit([&](GameObject& o) {
            if (!found && o.name() == first) found = &o;
        });
        if (found) break;
    }
    if (!found || slash == std::string::npos) return found;
    return found->find(path.substr(slash + 1));
}

std::optional<engine::Vec4> screenRect(const GameObject& o, const engine::Display& display) {
    const auto* widget = o.getComponent<engine::Widget>();
    if (!widget || display.width <= 0 || display.height <= 0) return std::nullopt;
    const engine::WidgetRect r = widget->screenRect(display);
    const float w = float(display.width), h = float(display.height);
    return engine::Vec4(r.min.x / w, r.min.y / h, r.size.x / w, r.size.y / h);
}

Reading readOperand(const engine::World& world, const std::string& textIn,
                    engine::FieldsCache& cache) {
    const std::string text = trim(textIn);
    const Step s = readNode(world, text, cache);
    if (!s.node) return {std::nullopt, s.error};
    return valueOf(*s.node, printable(text));
}

Reading readOperand(const engine::World& world, const std::string& text) {
    engine::FieldsCache cache;
    return readOperand(world, text, cache);
}

ObjectLookup readObject(const engine::World& world, const std::string& textIn) {
    const std::string text = trim(textIn);
    if (GameObject* o = findByPath(world, text)) return {o, {}};
    if (text.find('.') == std::string::npos)
        return {nullptr, std::string("no object at '") + printable(text) + "'"};
    engine::FieldsCache cache;
    const Step s = readNode(world, text, cache);
    if (!s.node) return {nullptr, s.error};
    const auto* o = std::get_if<GameObject*>(&*s.node);
    if (!o) return {nullptr, std::string("'") + printable(text) + "' is not an object"};
    if (!*o) return {nullptr, std::string("'") + printable(text) + "' is null"};
    return {*o, {}};
}

}  // namespace tumbleseat
