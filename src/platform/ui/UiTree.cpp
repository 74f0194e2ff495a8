#include "platform/ui/UiTree.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace engine {

namespace {

// The pressed button a node sits in, if any.
struct Press {
    Vec2 centre{0.0f};
    Vec2 scale{1.0f};
};

struct Walk {
    UiSpace space;
    std::vector<UiNode>& out;

    void visit(GameObject& o, const UiFrame& parentFrame, Color tint, bool dimmed, bool isRoot,
               Press press) {
        if (!o.activeInHierarchy()) return;
        UiFrame frame = parentFrame;
        const Widget* w = o.getComponent<Widget>();
        if (!isRoot && w) frame = childFrame(parentFrame, *w, Vec2(o.localScale()));
        const WidgetRect screen = toScreenRect(toCanvasRect(frame), space);
        if (const Button* b = o.getComponent<Button>()) {
            if (!b->interactable) {
                tint *= b->disabledTint;
                dimmed = true;
            } else if (b->pressed()) {
                tint *= b->pressedTint;
                // A small squash, wider than tall, as a finger pushes it in.
                press = {screen.center(), Vec2(0.95f, 0.9f)};
            }
        }
        if (isRoot || w) {
            UiNode n;
            n.object = &o;
            n.screenRect = screen;
            n.pressCentre = press.centre;
            n.pressScale = press.scale;
            n.pixelScale = glm::abs(frame.scale) * space.scaleFactor;
            n.buttonTint = tint;
            n.dimmed = dimmed;
            out.push_back(n);
        }
        for (std::size_t i = 0; i < o.childCount(); ++i)
            visit(*o.child(i), frame, tint, dimmed, false, press);
    }
};

// The walk below looks at every active object of the scene for each press and each frame
// drawn: the exact class is compared (Canvas is final), far cheaper than a cast.
Canvas* canvasOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (typeid(*c) == typeid(Canvas) && !c->pendingDestroy())
            return static_cast<Canvas*>(c.get());
    return nullptr;
}

// Root canvases of active objects, in scene order.
void findCanvases(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = canvasOn(o)) {
        out.push_back(c);
        return;  // canvases below it only group widgets
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) findCanvases(*o.child(i), out);
}

}  // namespace

std::vector<UiNode> collectUiNodes(World& world, const Display& display) {
    std::vector<Canvas*> canvases;
    for (auto& root : world.roots()) findCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiNode> nodes;
    for (Canvas* c : canvases) {
        Walk walk{canvasSpace(*c, display), nodes};
        walk.visit(c->object(), canvasFrame(*c, display), Color(1.0f), false, true, Press{});
    }
    return nodes;
}

}  // namespace engine
