/*
 * Owns the object tree and drives it from creation through frame stepping to deletion. New objects
 * are linked into a list first; enterScene, or loadScene for a whole scene, then marks them live,
 * registers their behaviours and runs their creation steps, while start() waits in a queue that
 * runFrame empties at fixed points. Destruction has two stages: destroy() marks and queues, and
 * flushDestruction deletes near the end of the frame, so raw pointers held by the frame's loops
 * stay usable. Changes to the tree raise a structure version, which tells findComponent when its
 * remembered answers are stale.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace engine {

// clock_ is declared before scheduler_ in the class, so it is already constructed when the
// scheduler receives it. Keep that member order.
World::World(std::uint64_t seed) : random_(seed), scheduler_(clock_) {}

World::~World() {
    // Sequences are stopped while the objects they may use still exist.
    scheduler_.stopAll();
    // Components may reach the world while they go, so the tree goes first.
    roots_.clear();
    templates_.clear();
}

// ---------------------------------------------------------------- making objects

GameObject& World::makeObject(std::string name, GameObject* parent, bool isTemplate) {
    structureChanged();
    auto obj = std::make_unique<GameObject>(*this, nextId_++, std::move(name));
    // The object itself stays put on the heap, so this reference survives moving its owner into a
    // list below.
    GameObject& ref = *obj;
    // Being a template is inherited: a child made under a template is one too, even through
    // createObject, and so does not enter the scene.
    ref.isTemplate_ = isTemplate || (parent && parent->isTemplate_);
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(obj));
    else if (ref.isTemplate_)
        templates_.push_back(std::move(obj));
    else
        roots_.push_back(std::move(obj));
    return ref;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject& obj = makeObject(std::move(name), parent, false);
    // During loading, loadScene enters everything together afterwards. Under a parent that is not
    // in the scene yet, the object waits and enters with that parent's tree.
    if (!obj.isTemplate_ && loading_ == 0 && (!parent || parent->inScene_)) enterScene(obj);
    return obj;
}

GameObject& World::createTemplate(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

// Copies depth first and returns a tree whose parent_ is set but which no list owns yet; the
// caller must link it and then enter it. The template flag is not carried over, which is how a
// template yields live objects.
std::unique_ptr<GameObject> World::cloneTree(const GameObject& original, GameObject* parent) {
    structureChanged();
    auto copy = std::make_unique<GameObject>(*this, nextId_++, original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    copy->parent_ = parent;
    for (auto& c : original.components_) {
        // Components and children already marked for destruction are left out of the copy.
        if (c->pendingDestroy_) continue;
        auto cc = c->clone();
        // The clone is pointed at its new owner and given an id of its own, so it never shares the
        // original's.
        cc->object_ = copy.get();
        cc->id_ = nextId_++;
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : original.children_)
        if (!ch->pendingDestroy_) copy->children_.push_back(cloneTree(*ch, copy.get()));
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    auto copy = cloneTree(original, parent);
    GameObject& ref = *copy;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        roots_.push_back(std::move(copy));
    if (loading_ == 0 && (!parent || parent->inScene_)) enterScene(ref);
    return ref;
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
    auto copy = cloneTree(original, parent);
    GameObject& ref = *copy;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        roots_.push_back(std::move(copy));
    // The pose is set before enterScene, so onAttached and awake already see the object in its
    // final place.
    ref.setPositionAndRotation(position, rotation);
    if (loading_ == 0 && (!parent || parent->inScene_)) enterScene(ref);
    return ref;
}

// ---------------------------------------------------------------- lifecycle

void World::enterScene(GameObject& root) {
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    std::vector<GameObject*> entered;
    // The walk must reach a parent before its children, because each child reads its parent's
    // freshly computed activeInHierarchy_.
    root.visit([&](GameObject& o) {
        o.inScene_ = true;
        // Ids become findable only on entering the scene, so objectById does not know templates or
        // objects still being loaded.
        byId_[o.id_] = &o;
        const bool pa = (&o == &root) ? parentActive : o.parent_->activeInHierarchy_;
        o.activeInHierarchy_ = o.activeSelf_ && pa;
        entered.push_back(&o);
    });
    for (GameObject* o : entered)
        for (auto& c : o->components_) {
            // Attaching and registering covers inactive objects too; only the later passes depend
            // on activity.
            c->onAttached();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) registerBehaviour(*b);
        }
    // Creation steps come after every object of the tree exists, so they can find each other.
    for (GameObject* o : entered) {
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) c->onActiveChanged(true);
    }
    for (GameObject* o : entered) {
        // Read again here, since the creation step of an earlier object may have switched this one
        // off.
        if (!o->activeInHierarchy_) continue;
        // index loop: a creation step may add components
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) wake(*b);
    }
}

void World::registerBehaviour(Behaviour& b) {
    // The flag keeps a behaviour from being listed twice, which would step it twice per loop.
    if (b.registered_) return;
    b.registered_ = true;
    behaviours_.push_back(&b);
}

void World::wake(Behaviour& b) {
    if (!b.object().activeInHierarchy_) return;
    // awake() runs once in a behaviour's life, the first time its object is active, even if the
    // behaviour itself is disabled. onEnable() below runs on each waking.
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
    }
    // Both conditions are checked after awake(), which may have disabled the behaviour or switched
    // its object off.
    if (b.enabled_ && b.object().activeInHierarchy_) {
        b.onEnable();
        // A behaviour that is enabled, disabled and enabled again before its start is queued
        // twice; runPendingStarts skips the second entry by its started_ flag.
        if (!b.started_) pendingStart_.push_back(&b);
    }
}

void World::componentAttached(GameObject& object, Component& component) {
    structureChanged();
    component.id_ = nextId_++;
    // Outside the scene the component only gets its id; enterScene or loadScene runs the remaining
    // steps later. Inside it, the steps below follow the same order as enterScene.
    if (!object.inScene_) return;
    component.onAttached();
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (b) registerBehaviour(*b);
    if (!object.activeInHierarchy_) return;
    component.onActiveChanged(true);
    if (b) wake(*b);
}

void World::setObjectActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    // Outside the scene only the object's own flag changes; its effective state is worked out when
    // it enters.
    if (!object.inScene_) return;
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    const bool now = active && parentActive;
    // Switching an object on under an inactive parent gives now == false, equal to its current
    // state, so no callback runs. The stored flag takes effect when the parent is activated.
    if (now == object.activeInHierarchy_) return;
    if (now)
        activate(object);
    else
        deactivate(object);
}

void World::activate(GameObject& object) {
    std::vector<GameObject*> changed;
    // Only descendants whose own flag is on light up with their parent.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An object that is switched off itself ends the walk here, so its whole subtree stays
        // inactive.
        if (!o->activeSelf_ || o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = true;
        changed.push_back(o);
        // Children are pushed last to first so that they pop in order: for children A and B, A and
        // its subtree come before B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    // Hooks run only after the walk has set the flags, so the first hook already sees the whole
    // subtree active.
    for (GameObject* o : changed)
        for (auto& c : o->components_) c->onActiveChanged(true);
    for (GameObject* o : changed) {
        if (!o->activeInHierarchy_) continue;  // a hook switched it off again
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
                b && !b->pendingDestroy_)
                wake(*b);
    }
}

void World::deactivate(GameObject& object) {
    std::vector<GameObject*> changed;
    object.visit([&](GameObject& o) {
        if (o.activeInHierarchy_) changed.push_back(&o);
    });
    // The flags go off before the first callback, so onDisable sees the whole subtree inactive.
    for (GameObject* o : changed) o->activeInHierarchy_ = false;
    for (GameObject* o : changed) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                // Only behaviours that are awake and enabled get onDisable, matching the condition
                // under which wake() calls onEnable. Sequences are stopped for disabled ones as
                // well.
                if (b->awoken_ && b->enabled_) b->onDisable();
                scheduler_.stopAllOf(*b);
            }
            c->onActiveChanged(false);
        }
    }
}

void World::reparent(GameObject& object, GameObject* newParent) {
    structureChanged();
    // Holds the object between the two lists; without it, erasing the old slot would delete the
    // object.
    std::unique_ptr<GameObject> owned;
    // The list must be chosen before parent_ changes, since the old parent decides which one owns
    // the object.
    auto& from =
        object.parent_ ? object.parent_->children_ : (object.isTemplate_ ? templates_ : roots_);
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == &object) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    assert(owned);
    object.parent_ = newParent;
    object.invalidateWorld();
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    if (!object.inScene_) {
        // A tree from outside the scene gets its creation steps on joining a parent that is in it,
        // unless a load is running.
        if (newParent && newParent->inScene_ && loading_ == 0) enterScene(object);
        return;
    }
    // An object already in the scene keeps its creation state; only its activity can change.
    // Moving a switched-on object from an active parent to an inactive one gives now == false and
    // deactivates its subtree.
    const bool now = object.activeSelf_ && (!newParent || newParent->activeInHierarchy_);
    if (now && !object.activeInHierarchy_)
        activate(object);
    else if (!now && object.activeInHierarchy_)
        deactivate(object);
}

void World::runPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Behaviour*> batch;
    // The queue is swapped out because start() may enable more behaviours. Those land in the fresh
    // queue and wait for the next call, and the batch does not change while it is walked.
    batch.swap(pendingStart_);
    for (Behaviour* b : batch) {
        if (b->started_ || !b->registered_ || b->pendingDestroy_) continue;
        if (!b->isActiveAndEnabled()) continue;  // starts when it is next enabled
        // Set before the call, so a behaviour that is disabled and enabled again within its own
        // start() is not queued a second time.
        b->started_ = true;
        b->start();
    }
}

// ---------------------------------------------------------------- destruction

void World::destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    structureChanged();
    // Queued by id, because the object may already be gone by the flush, deleted along with an
    // ancestor; its id then finds nothing.
    destroyObjects_.push_back(object.id_);
}

void World::destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    structureChanged();
    // The owner's id goes with the pointer so that the flush can check that the component still
    // exists before using it.
    destroyComponents_.emplace_back(component.object_->id_, &component);
}

void World::deleteComponent(GameObject& object, Component& component) {
    structureChanged();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        // When a whole object is deleted, deactivate has already sent onDisable and cleared the
        // active flag, so it is not sent twice.
        if (object.activeInHierarchy_ && b->awoken_ && b->enabled_) b->onDisable();
        scheduler_.stopAllOf(*b);
        if (b->registered_) {
            // The slot is set to null rather than erased, so the list keeps its length until
            // flushDestruction removes the nulls in one pass.
            std::replace(behaviours_.begin(), behaviours_.end(), b,
                         static_cast<Behaviour*>(nullptr));
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), b),
                                pendingStart_.end());
            b->registered_ = false;
        }
    }
    if (object.inScene_) component.onDestroyed();
    auto& list = object.components_;
    // This frees the component, so the reference passed in must not be used afterwards.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }),
        list.end());
}

void World::deleteObject(GameObject& object) {
    structureChanged();
    // The whole subtree is disabled first, so onDisable callbacks still find all of its objects
    // and components.
    if (object.inScene_ && object.activeInHierarchy_) deactivate(object);
    std::vector<GameObject*> all;
    object.visit([&](GameObject& o) { all.push_back(&o); });
    // Reverse walk order takes children before their parents, and each object loses its components
    // last to first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = *it;
        while (!o->components_.empty()) deleteComponent(*o, *o->components_.back());
        // Once the id is gone, a queued destroy for this descendant is skipped instead of reaching
        // freed memory.
        byId_.erase(o->id_);
    }
    auto& from =
        object.parent_ ? object.parent_->children_ : (object.isTemplate_ ? templates_ : roots_);
    // Erasing the owner frees the object with its subtree; the reference is dead after this.
    from.erase(
        std::remove_if(from.begin(), from.end(), [&](auto& c) { return c.get() == &object; }),
        from.end());
}

void World::flushDestruction() {
    // Callbacks run by a deletion may destroy more, so this repeats until both queues stay empty.
    // Each queue is moved out first, so new entries never disturb the list being walked.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& [id, comp] : comps) {
            GameObject* o = objectById(id);
            if (!o) continue;
            auto& list = o->components_;
            // A plain copy: clang before 16 lets no lambda capture a structured binding.
            const auto doomed = comp;
            // The stored pointer is only compared, not followed, until it is found among its
            // owner's components.
            if (std::any_of(list.begin(), list.end(), [&](auto& c) { return c.get() == doomed; }))
                deleteComponent(*o, *comp);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (std::uint64_t id : objs)
            if (GameObject* o = objectById(id)) deleteObject(*o);
    }
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                      behaviours_.end());
}

// ---------------------------------------------------------------- lookup

GameObject* World::find(std::string_view path) const {
    const auto slash = path.find('/');
    // "A/B/C" splits into the root name "A" and the rest "B/C"; without a slash the whole path is
    // the root name.
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : roots_) {
        if (r->name_ != rootName || r->pendingDestroy_) continue;
        if (slash == std::string_view::npos) return r.get();
        // If the rest is not found under this root, the search goes on to the next root of the
        // same name.
        if (GameObject* g = r->find(rest)) return g;
    }
    // "Name[n]": the n-th root of that name, for copies named like their template.
    const auto nth = GameObject::nthStep(rootName);
    if (!nth) return nullptr;
    // The countdown sits last in the condition, so only live roots with the right name use it up:
    // "Box[2]" passes two of them and takes the third.
    std::size_t n = nth->n;
    for (auto& r : roots_)
        if (r->name_ == nth->name && !r->pendingDestroy_ && n-- == 0)
            return slash == std::string_view::npos ? r.get() : r->find(rest);
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (auto& r : roots_) {
        r->visit([&](GameObject& o) {
            // The walk does not stop at a hit, so !found keeps the first match. Objects that are
            // inactive in the hierarchy do not count.
            if (!found && o.tag_ == tag && o.activeInHierarchy_) found = &o;
        });
        if (found) break;
    }
    return found;
}

GameObject* World::objectById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Component* World::findComponent(std::string_view typeName) const {
    // Scripts and the event log ask for the same few classes every frame.
    if (foundVersion_ != structureVersion_) {
        foundComponents_.clear();
        foundVersion_ = structureVersion_;
    }
    for (const auto& [name, component] : foundComponents_)
        if (name == typeName) return component;
    Component* found = nullptr;
    for (auto& r : roots_) {
        r->visit([&](GameObject& o) {
            if (!found) found = o.componentByType(typeName);
        });
        if (found) break;
    }
    // A failed search is remembered as null too, so asking for an absent class walks the scene
    // once per structure version.
    foundComponents_.emplace_back(std::string(typeName), found);
    return found;
}

// ---------------------------------------------------------------- scene and frame

void World::loadScene() {
    if (!builder_) {
        std::fprintf(stderr, "World: no scene builder set\n");
        return;
    }
    // While this is above zero, createObject and instantiate hold back enterScene.
    ++loading_;
    builder_(*this);
    --loading_;
    // Every object exists before any creation step runs.
    std::vector<GameObject*> roots;
    // Roots already in the scene are passed over, so a second load does not repeat their creation
    // steps.
    for (auto& r : roots_)
        if (!r->inScene_) roots.push_back(r.get());
    // One list for all roots makes each pass below cover the whole new scene, so awake() in one
    // root can rely on the others being attached.
    std::vector<GameObject*> entered;
    for (GameObject* r : roots)
        r->visit([&](GameObject& o) {
            o.inScene_ = true;
            byId_[o.id_] = &o;
            o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
            entered.push_back(&o);
        });
    for (GameObject* o : entered)
        for (auto& c : o->components_) {
            c->onAttached();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) registerBehaviour(*b);
        }
    for (GameObject* o : entered)
        if (o->activeInHierarchy_)
            for (auto& c : o->components_) c->onActiveChanged(true);
    for (GameObject* o : entered)
        if (o->activeInHierarchy_)
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) wake(*b);
}

void World::unloadScene() {
    structureChanged();
    // Systems are told first, while the objects they may refer to still exist.
    for (EngineSystem* s : systems_) s->onSceneUnloading(*this);
    scheduler_.stopAll();
    // Every behaviour is disabled before any object goes: its last step may still reach
    // objects of other roots. (Index loop: such a step may even make a root.)
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->inScene_ && roots_[i]->activeInHierarchy_) deactivate(*roots_[i]);
    while (!roots_.empty()) deleteObject(*roots_.back());
    // Templates go too, since the scene builder runs again on a reload.
    templates_.clear();
    byId_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    watchedChanges_.clear();
}

void World::notifyApplicationPause(bool paused) {
    // A callback may add behaviours and reallocate the list, so a copy is walked. It is a local
    // one because runFrame may be in the middle of walking snapshot_.
    const std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot)
        if (b && b->awoken_ && !b->pendingDestroy_) b->onApplicationPause(paused);
}

void World::notifyApplicationQuit() {
    const std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot)
        if (b && b->awoken_ && !b->pendingDestroy_) b->onApplicationQuit();
}

void World::addSystem(EngineSystem& system) { systems_.push_back(&system); }

void World::removeSystem(EngineSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

float World::physicsStepFraction() const {
    const double step = clock_.physicsStep();
    if (!(step > 0)) return 1.0f;
    // With a step of 0.02 and 0.005 owed the result is 0.25. The clamp matters because the
    // tolerance in runFrame can leave the owed time slightly below zero.
    return float(std::clamp(physicsOwed_ / step, 0.0, 1.0));
}

void World::runFrame(double unscaledDelta) {
    assert(!inFrame_ && "runFrame is not re-entrant");
    inFrame_ = true;
    clock_.beginFrame(unscaledDelta);

    // Objects made before this frame start before anything reaches them, input included.
    runPendingStarts();
    for (EngineSystem* s : systems_) s->onInput(*this);

    // Time that does not fill a step stays owed: with a 0.02 step, a 0.05 frame runs two steps and
    // carries 0.01 over.
    physicsOwed_ += clock_.frameDelta();
    const double step = clock_.physicsStep();
    // The tolerance keeps 60 Hz frames on a 50 Hz step from drifting by rounding.
    while (physicsOwed_ >= step - 1e-7) {
        physicsOwed_ -= step;
        clock_.setInPhysicsStep(true);
        runPendingStarts();
        for (EngineSystem* s : systems_) s->onBeforePhysicsStep(*this);
        // destroy() only marks, so a behaviour destroyed during the walk still exists and is
        // skipped by its flag.
        snapshot_.assign(behaviours_.begin(), behaviours_.end());
        for (Behaviour* b : snapshot_)
            if (b && b->started_ && !b->pendingDestroy_ && b->isActiveAndEnabled())
                b->fixedUpdate();
        for (EngineSystem* s : systems_) s->onPhysicsStep(*this);
        scheduler_.resume(WaitKind::PhysicsStep);
        clock_.setInPhysicsStep(false);
    }

    // Covers behaviours made by input or physics callbacks, so that they start before their first
    // update, and frames in which no physics step ran.
    runPendingStarts();
    {
        snapshot_.assign(behaviours_.begin(), behaviours_.end());
        for (Behaviour* b : snapshot_)
            if (b && b->started_ && !b->pendingDestroy_ && b->isActiveAndEnabled()) b->update();
    }
    scheduler_.resume(WaitKind::NextFrame);
    scheduler_.resume(WaitKind::Seconds);

    for (EngineSystem* s : systems_) s->onAnimate(*this);
    for (EngineSystem* s : systems_) s->onRender(*this);

    // These sequences run before the flush, so they can still reach objects destroyed during this
    // frame.
    scheduler_.resume(WaitKind::EndOfFrame);
    flushDestruction();

    if (reloadRequested_) {
        // Cleared before loading, so a reload requested by the new scene's creation steps is kept
        // for the end of the next frame.
        reloadRequested_ = false;
        unloadScene();
        loadScene();
    }
    inFrame_ = false;
}

}  // namespace engine
