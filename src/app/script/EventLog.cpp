#include "app/script/EventLog.h"

#include "app/script/Expression.h"
#include "app/script/Quote.h"
#include "platform/core/World.h"

namespace tumbleseat {

nlohmann::json toJson(const engine::FieldValue& v) {
    struct Visitor {
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(std::int64_t i) const { return i; }
        nlohmann::json operator()(double d) const { return d; }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(const engine::Vec3& p) const { return {p.x, p.y, p.z}; }
        nlohmann::json operator()(const engine::Vec4& p) const { return {p.x, p.y, p.z, p.w}; }
    };
    return std::visit(Visitor{}, v);
}

void EventLog::watch(std::string event, std::string operand, Listener listener) {
    Watch w;
    w.event = std::move(event);
    w.operand = std::move(operand);
    w.listener = std::move(listener);
    // Only a plain `Class.field` names a component field (as readOperand reads it).
    const auto b = w.operand.find_first_not_of(" \t");
    const auto e = w.operand.find_last_not_of(" \t");
    const std::string text = b == std::string::npos ? "" : w.operand.substr(b, e - b + 1);
    const auto dot = text.rfind('.');
    if (dot != std::string::npos && dot > 0 && dot + 1 < text.size() && text.find('/') > dot) {
        w.className = text.substr(0, dot);
        w.field = text.substr(dot + 1);
    }
    watches_.push_back(std::move(w));
}

std::optional<engine::FieldValue> EventLog::read(Watch& w, const engine::World& world) {
    if (!w.className.empty() && w.resolvedAt != world.structureVersion()) {
        w.resolvedAt = world.structureVersion();
        // Made again even for the same address: it may be another component now.
        engine::Component* c = world.findComponent(w.className);
        w.fields.reset();
        w.getter = nullptr;
        if (c) {
            w.fields = std::make_unique<engine::Fields>();
            c->describe(*w.fields);
            w.getter = w.fields->field(w.field);
        }
    }
    if (w.getter) return (*w.getter)();
    // A path, an object property, or a class that is not in the scene: the long way.
    return readOperand(world, w.operand).value;
}

void EventLog::poll(const engine::World& world) {
    world_ = &world;
    for (auto& w : watches_) {
        const std::optional<engine::FieldValue> value = read(w, world);
        if (!value) continue;
        if (w.last && *w.last == *value) continue;
        w.last = value;
        write(w.event, {{"value", toJson(*value)}});
        if (w.listener) w.listener(*this, *value);
    }
}

namespace {

// Every text of a line goes out quoted as echoed script text is: whatever a field, a path or a
// message holds (broken UTF-8 included), the line stays one line of valid JSON. Quoting is its
// own fixed point, so texts quoted already are unchanged.
void quoteTexts(nlohmann::json& value) {
    if (value.is_string()) {
        value = printable(value.get_ref<const std::string&>(), std::string::npos);
    } else if (value.is_structured()) {
        for (auto& member : value) quoteTexts(member);
    }
}

}  // namespace

void EventLog::write(const std::string& event, nlohmann::json members) {
    nlohmann::json line = {{"event", printable(event, std::string::npos)}};
    if (world_) {
        line["frame"] = world_->clock().frameCount();
        line["time"] = std::round(world_->clock().gameTime() * 1000.0) / 1000.0;
    }
    for (auto& [k, v] : members.items()) {
        quoteTexts(v);
        line[printable(k, std::string::npos)] = v;
    }
    std::fprintf(out_, "%s\n", line.dump().c_str());
    std::fflush(out_);
}

void EventLog::reset() {
    for (auto& w : watches_) w.last.reset();
}

}  // namespace tumbleseat
