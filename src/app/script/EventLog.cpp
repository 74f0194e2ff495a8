#include "app/script/EventLog.h"

#include "app/script/Expression.h"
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
    watches_.push_back({std::move(event), std::move(operand), std::move(listener), std::nullopt});
}

void EventLog::poll(const engine::World& world) {
    world_ = &world;
    for (auto& w : watches_) {
        const Reading r = readOperand(world, w.operand);
        if (!r.value) continue;
        if (w.last && *w.last == *r.value) continue;
        w.last = r.value;
        write(w.event, {{"value", toJson(*r.value)}});
        if (w.listener) w.listener(*this, *r.value);
    }
}

void EventLog::write(const std::string& event, nlohmann::json members) {
    nlohmann::json line = {{"event", event}};
    if (world_) {
        line["frame"] = world_->clock().frameCount();
        line["time"] = std::round(world_->clock().gameTime() * 1000.0) / 1000.0;
    }
    for (auto& [k, v] : members.items()) line[k] = v;
    std::fprintf(out_, "%s\n", line.dump().c_str());
    std::fflush(out_);
}

void EventLog::reset() {
    for (auto& w : watches_) w.last.reset();
}

}  // namespace tumbleseat
