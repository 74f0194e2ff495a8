/*
 * Finds the object under a screen point, and the screen point at the middle of an object. Both use
 * the layout rectangles without the press squash, so they agree while a button is held.
 */
#include "platform/ui/UiHitTest.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widget.h"

namespace engine {

namespace {

// A Button counts even when not interactable, so it still catches the press instead of what lies
// behind it.
bool isRaycastTarget(const GameObject& o) {
    if (o.getComponent<Button>()) return true;
    for (const Graphic* g : o.getComponents<Graphic>())
        if (g->enabled && g->raycastTarget) return true;
    return false;
}

}  // namespace

GameObject* raycastUi(World& world, const Display& display, Vec2 px) {
    const std::vector<UiNode> nodes = collectUiNodes(world, display);
    // Nodes come in draw order, so the first match from the end is the topmost.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->screenRect.contains(px) && isRaycastTarget(*it->object)) return it->object;
    return nullptr;
}

std::optional<Vec2> widgetCenter(const GameObject& object) {
    const Canvas* root = rootCanvasOf(object);
    const Widget* w = object.getComponent<Widget>();
    // The canvas object passes without a Widget because frameOf gives it the canvas's own frame.
    if (!root || (!w && &root->object() != &object)) {
        std::fprintf(stderr, "widgetCenter: '%s' is not a widget on a canvas\n",
                     object.path().c_str());
        return std::nullopt;
    }
    const Display& display = uiDisplay(object.world());
    const UiSpace space = canvasSpace(*root, display);
    return toScreenRect(toCanvasRect(frameOf(object, display)), space).center();
}

}  // namespace engine
