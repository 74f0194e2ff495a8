/*
 * Computes a widget's rectangle in local, canvas and screen space from its anchors, and sets its
 * size by working back to sizeDelta. Nothing is cached: each call walks up the parents again, so a
 * changed field shows in the next result.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace engine {

void Widget::describe(Fields& f) {
    // The getters capture this, so they must not run after the widget is destroyed.
    f.addGetter("size", [this] {
        const Vec2 s = rect().size;
        return FieldValue(Vec3(s, 0.0f));
    });
    f.addGetter("anchoredPosition", [this] { return FieldValue(Vec3(anchoredPosition, 0.0f)); });
}

void Widget::stretchToParent() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    sizeDelta = Vec2(0.0f);
    anchoredPosition = Vec2(0.0f);
}

WidgetRect Widget::rect(const Display& display) const {
    // The canvas object's rectangle is the canvas itself, whatever its own widget says.
    if (const Canvas* root = rootCanvasOf(object()); root && &root->object() == &object())
        return canvasFrame(*root, display).local;
    // The scale passed here does not matter: childFrame keeps it out of the local rectangle.
    return childFrame(parentFrameOf(object(), display), *this, Vec2(1.0f)).local;
}

WidgetRect Widget::rect() const { return rect(uiDisplay(world())); }

void Widget::setSizeWithCurrentAnchors(Axis axis, float size, const Display& display) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Vec2 parentSize = parentFrameOf(object(), display).local.size;
    // Inverts the size formula in childFrame: for a parent 1000 wide, anchors 0.25 to 0.75 and
    // size 600, sizeDelta becomes 100.
    sizeDelta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
}

void Widget::setSizeWithCurrentAnchors(Axis axis, float size) {
    setSizeWithCurrentAnchors(axis, size, uiDisplay(world()));
}

WidgetRect Widget::canvasRect(const Display& display) const {
    return toCanvasRect(frameOf(object(), display));
}

WidgetRect Widget::screenRect(const Display& display) const {
    const Canvas* root = rootCanvasOf(object());
    const UiSpace space = root ? canvasSpace(*root, display) : UiSpace{};
    return toScreenRect(canvasRect(display), space);
}

}  // namespace engine
