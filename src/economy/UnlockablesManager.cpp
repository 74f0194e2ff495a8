/*
 * Sells chair colours in a fixed order and keeps the chair, its copies and the pulsing offers in
 * step with main's coins and lastUnlockedChairColor. The swatch at that index gives the colour to
 * wear, and the lock at the index after it is the next offer. start has to find main first,
 * because the offer and buying methods return at once without it. Run and coin events refresh the
 * offer, while buying a chair may withdraw it.
 */
#include "economy/UnlockablesManager.h"

#include <algorithm>

#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Graphic.h"

namespace tumbleseat {

namespace {

// The lock's image that its pulse tints.
constexpr const char* kLockImage = "2";

// A chair's renderer sits on its root (the flicked chair) or on a model child (the kick chair).
engine::MeshRenderer* rendererOf(engine::GameObject* o) {
    if (!o) return nullptr;
    // A renderer on the root wins; after that only direct children are searched, not their
    // descendants.
    if (auto* r = o->getComponent<engine::MeshRenderer>()) return r;
    for (std::size_t i = 0; i < o->childCount(); ++i)
        if (auto* r = o->child(i)->getComponent<engine::MeshRenderer>()) return r;
    return nullptr;
}

engine::Graphic* graphicOf(engine::GameObject* o) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) return g;
    return nullptr;
}

void setPulse(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(on);
}

void whiten(engine::GameObject* o) {
    if (engine::Graphic* g = graphicOf(o)) g->color = engine::Color(1.0f);
}

}  // namespace

engine::GameObject* UnlockablesManager::swatch(int i) const {
    if (!chairColorsGroup || i < 0 || std::size_t(i) >= chairColorsGroup->childCount())
        return nullptr;
    return chairColorsGroup->child(std::size_t(i));
}

engine::GameObject* UnlockablesManager::lockOf(int i) const {
    engine::GameObject* s = swatch(i);
    return s && s->childCount() > 0 ? s->child(0) : nullptr;
}

engine::Color UnlockablesManager::swatchColour(int i) const {
    engine::Graphic* g = graphicOf(swatch(i));
    // White stands in for a missing swatch or graphic, so an index out of range still gives a
    // usable colour.
    return g ? g->color : engine::Color(1.0f);
}

void UnlockablesManager::paintChair(const engine::Color& c) {
    engine::GameObject* chair = targets.chair ? targets.chair() : nullptr;
    if (engine::MeshRenderer* r = rendererOf(chair)) r->material().color = c;
    if (auto* ps = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr)
        ps->startColor = c;
}

void UnlockablesManager::paintCopies(const engine::Color& c) {
    if (engine::MeshRenderer* r = rendererOf(targets.firstSlotModel)) r->material().color = c;
    if (engine::MeshRenderer* r = rendererOf(targets.dabbingChairModel))
        if (r->sharedMaterial()) r->sharedMaterial()->color = c;
}

void UnlockablesManager::start() {
    mainRef = main::find(world());
    if (!mainRef) return;
    // Bounded by the swatches: a save file may hold any number.
    const int unlocked = std::min(mainRef->lastUnlockedChairColor, kLastColour);
    // Swatch 0 is skipped; a stored 3 hides locks 1 to 3, and a stored 50 is cut to 39.
    for (int i = 1; i <= unlocked; ++i)
        if (engine::GameObject* lock = lockOf(i)) lock->setActive(false);
    // This paints the chair, so it has to come before the chair's tint is read for the copies.
    manageUnlockableChairColors();
    engine::MeshRenderer* r = rendererOf(targets.chair ? targets.chair() : nullptr);
    paintCopies(r ? r->tint() : swatchColour(mainRef->lastUnlockedChairColor));
}

void UnlockablesManager::manageUnlockableChairColors() {
    if (!mainRef) return;
    main& m = *mainRef;
    if (m.getCoinsQuantity() >= kColourPrice && m.lastUnlockedChairColor < kLastColour) {
        setPulse(&object(), true);
        setPulse(lockOf(m.lastUnlockedChairColor + 1), true);
    }
    paintChair(swatchColour(m.lastUnlockedChairColor));
}

void UnlockablesManager::unlockChairColor() {
    if (!mainRef) return;
    main& m = *mainRef;
    if (m.getCoinsQuantity() < kColourPrice || m.lastUnlockedChairColor >= kLastColour) return;
    // The lock is picked before the index moves: going from 3 to 4 hides lock 4, while the pulse
    // further down goes to lock 5 if at least 20 coins remain.
    if (engine::GameObject* lock = lockOf(m.lastUnlockedChairColor + 1)) lock->setActive(false);
    m.lastUnlockedChairColor += 1;
    m.buyChairColor(kColourPrice);
    const engine::Color c = swatchColour(m.lastUnlockedChairColor);
    paintChair(c);
    paintCopies(c);
    if (m.getCoinsQuantity() >= kColourPrice && m.lastUnlockedChairColor < kLastColour)
        setPulse(lockOf(m.lastUnlockedChairColor + 1), true);
    if (colourUnlocked) colourUnlocked(m.lastUnlockedChairColor);
}

void UnlockablesManager::onChairBought() {
    if (!mainRef) return;
    main& m = *mainRef;
    // There is nothing to withdraw once index 39 is sold, and with 20 coins or more the offer
    // still stands.
    if (m.lastUnlockedChairColor > kLastColour - 1 || m.getCoinsQuantity() >= kColourPrice) return;
    // No colour is affordable any more: the offers stop pulsing.
    setPulse(&object(), false);
    if (engine::GameObject* lock = lockOf(m.lastUnlockedChairColor + 1)) {
        setPulse(lock, false);
        // Disabling the animator can leave the image at whatever tint the pulse had reached, so
        // the colour is put back to white here.
        whiten(lock->find(kLockImage));
    }
    whiten(&object());
}

void UnlockablesManager::onColourReward() {
    // The reward colour is only painted on; lastUnlockedChairColor does not change, so no swatch
    // is used up.
    const engine::Color c = world().random().colorHSV(0, 1, 1, 1, 0.5f, 1);
    engine::GameObject* chair = targets.rewardChair ? targets.rewardChair() : nullptr;
    if (engine::MeshRenderer* r = rendererOf(chair)) r->material().color = c;
    if (auto* ps = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr)
        ps->startColor = c;
    if (targets.chairModel && targets.chairModel() == 0)
        if (engine::MeshRenderer* r = rendererOf(targets.firstSlotModel)) r->material().color = c;
}

}  // namespace tumbleseat
