#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace engine {

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

UiFrame canvasFrame(const Canvas& canvas, const Display& display) {
    UiFrame f;
    f.local = {Vec2(0.0f), canvas.size(display)};
    return f;
}

UiSpace canvasSpace(const Canvas& canvas, const Display& display) {
    return {canvas.scaleFactor(display), canvas.size(display)};
}

UiFrame childFrame(const UiFrame& parent, const Widget& w, Vec2 scale) {
    const WidgetRect& p = parent.local;
    const Vec2 size = (w.anchorMax - w.anchorMin) * p.size + w.sizeDelta;
    // The pivot sits at the same fraction of the anchor box as of the widget itself, so
    // stretched anchors with no margin give exactly the anchor box whatever the pivot.
    const Vec2 anchorRef = p.min + glm::mix(w.anchorMin, w.anchorMax, w.pivot) * p.size;
    const Vec2 pivotInParent = anchorRef + w.anchoredPosition;
    UiFrame f;
    f.offset = parent.offset + parent.scale * pivotInParent;
    f.scale = parent.scale * scale;
    f.local = {-w.pivot * size, size};
    return f;
}

namespace {

// Frame of `object` given the root canvas found above it (null: none).
UiFrame frameBelow(const GameObject& object, const Canvas* root, const Display& display) {
    if (root && &root->object() == &object) return canvasFrame(*root, display);
    UiFrame parent;
    if (object.parent() && root) parent = frameBelow(*object.parent(), root, display);
    const Widget* w = object.getComponent<Widget>();
    if (!w) return parent;
    return childFrame(parent, *w, Vec2(object.localScale()));
}

}  // namespace

UiFrame parentFrameOf(const GameObject& object, const Display& display) {
    const Canvas* root = rootCanvasOf(object);
    if (!root || &root->object() == &object || !object.parent()) return {};
    return frameBelow(*object.parent(), root, display);
}

UiFrame frameOf(const GameObject& object, const Display& display) {
    return frameBelow(object, rootCanvasOf(object), display);
}

WidgetRect toCanvasRect(const UiFrame& f) {
    // A negative scale mirrors the rectangle; keep min as the lowest corner.
    const Vec2 a = f.offset + f.scale * f.local.min;
    const Vec2 b = f.offset + f.scale * f.local.max();
    const Vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

WidgetRect toScreenRect(const WidgetRect& c, const UiSpace& s) {
    const float k = s.scaleFactor;
    return {Vec2(c.min.x * k, (s.canvasSize.y - c.max().y) * k), c.size * k};
}

}  // namespace engine
