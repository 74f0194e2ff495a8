#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ActiveSet.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"

namespace engine {

/// The engine: the one scene of objects, its templates, the clocks, chance, the sequence
/// scheduler and the frame loop. Headless and windowed front-ends drive it the same way.
class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    // --- scene content
    /// A new live object in the scene (a root, or the last child of `parent`).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// A new template: kept outside the scene, never stepped, only copied.
    GameObject& createTemplate(std::string name, GameObject* parent = nullptr);
    /// A deep copy of a template (or of any object), with its components; the copy's
    /// creation step runs at once. The first form puts it at a world pose.
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);

    /// Destroys at the end of the frame (a destroyed child keeps its child position until then).
    void destroy(GameObject& object);
    void destroy(Component& component);

    /// Looks up by path: a root name, then child names or positions, '/'-separated; a step
    /// "Name[n]" is the n-th (from 0) of that name.
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    GameObject* objectById(std::uint64_t id) const;
    /// First live behaviour or component of that class name, in scene order. Answers are
    /// remembered until the scene's structure next changes.
    Component* findComponent(std::string_view typeName) const;
    template <class T>
    T* findComponent() const {
        for (auto& r : roots_)
            if (T* t = r->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // --- scene lifecycle
    /// The function that makes the scene's objects; `loadScene` and reloads call it.
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    /// Makes the scene now and runs every creation step (starts follow before the first step).
    void loadScene();
    /// Throws away every object and makes the scene again, at the end of this frame.
    void reloadScene() { reloadRequested_ = true; }
    void quit() { quitRequested_ = true; }
    /// Tells every live behaviour that the application pauses or resumes (focus, background).
    void notifyApplicationPause(bool paused);
    /// Tells every live behaviour that the application ends; the front-end calls it once.
    void notifyApplicationQuit();
    bool quitRequested() const { return quitRequested_; }

    // --- systems and the frame
    /// Registers a subsystem (not owned); systems run in registration order.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);

    /// One frame. Order: starts of behaviours made before the frame; input events; physics steps
    /// while game time owes one (each: pending starts, per-physics-step behaviours, simulation with
    /// contact callbacks, sequences waiting for a physics step); pending starts; per-frame
    /// behaviours; sequences whose next-frame or seconds wait is over; animations; render;
    /// end-of-frame waits; deferred destruction; a requested scene reload.
    void runFrame(double unscaledDelta);
    /// How far game time has gone from the last physics step toward the next, 0..1: the
    /// frame's drawing blends moving bodies by it, between their last two step poses.
    float physicsStepFraction() const;

    /// Subsystems reachable from components (physics, display, sound...): the front-end
    /// provides them, not owned; one per type.
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Counts pose changes anywhere in the scene; lets systems skip work when nothing moved.
    std::uint64_t poseEpoch() const { return poseEpoch_; }
    /// Changes whenever objects or components are made, marked for destruction, deleted or
    /// moved in the hierarchy: what was looked up in the scene stays valid while it holds.
    std::uint64_t structureVersion() const { return structureVersion_; }

    /// Ids of watched objects (`GameObject::watchChanges`) whose world pose or layer changed
    /// since the last call, in the order of the changes; an id may come more than once, and
    /// an object may be gone by now. Emptied by the call and by a scene reload.
    std::vector<std::uint64_t> takeWatchedChanges() { return std::exchange(watchedChanges_, {}); }

    /// The active components of class T (see ActiveSet); made empty on first use.
    template <class T>
    ActiveSet<T>& activeSet() {
        auto& slot = activeSets_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<ActiveSet<T>>();
        return static_cast<ActiveSet<T>&>(*slot);
    }

private:
    friend class GameObject;
    friend class Behaviour;

    void reparent(GameObject& object, GameObject* newParent);
    void setObjectActive(GameObject& object, bool active);
    void componentAttached(GameObject& object, Component& component);
    GameObject& makeObject(std::string name, GameObject* parent, bool isTemplate);
    std::unique_ptr<GameObject> cloneTree(const GameObject& original, GameObject* parent);
    void enterScene(GameObject& root);
    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void wake(Behaviour& b);
    void registerBehaviour(Behaviour& b);
    void runPendingStarts();
    void flushDestruction();
    void deleteObject(GameObject& object);
    void deleteComponent(GameObject& object, Component& component);
    void unloadScene();
    void onPoseChanged() { ++poseEpoch_; }
    void structureChanged() { ++structureVersion_; }
    void reportWatchedChange(std::uint64_t id) { watchedChanges_.push_back(id); }

    Clock clock_;
    Random random_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::vector<Behaviour*> behaviours_;  // live ones in registration order; null = removed
    // What the frame's update and fixed-step loops walk: behaviours added meanwhile wait for
    // the next loop. Kept between frames so that a frame allocates nothing for it.
    std::vector<Behaviour*> snapshot_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::uint64_t> destroyObjects_;
    std::vector<std::pair<std::uint64_t, Component*>> destroyComponents_;
    std::vector<EngineSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    SceneBuilder builder_;
    std::uint64_t nextId_ = 1;
    std::uint64_t poseEpoch_ = 0;
    std::uint64_t structureVersion_ = 0;
    std::vector<std::uint64_t> watchedChanges_;
    std::unordered_map<std::type_index, std::unique_ptr<ActiveSetBase>> activeSets_;
    // findComponent's answers by class name, valid for one structure version.
    mutable std::vector<std::pair<std::string, Component*>> foundComponents_;
    mutable std::uint64_t foundVersion_ = ~0ull;
    double physicsOwed_ = 0;
    int loading_ = 0;  // > 0 while objects are being made; their steps wait for the end
    bool reloadRequested_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
