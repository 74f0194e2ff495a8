/*
 * Makes interface widgets from a Place, which holds anchors, offset and size. The Place helpers
 * only compute such values; group turns one into an object with a Widget, and the rest build on
 * it: panel adds an image, label a text, and button is a panel with an optional click handler and
 * caption.
 */
#include "scene/UiKit.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat::ui {

Place at(float ax, float ay, float w, float h, float dx, float dy) {
    return {{ax, ay}, {ax, ay}, {dx, dy}, {w, h}};
}

// With the anchors at the parent's corners the size is added to the parent's own, so a margin of
// 10 gives -20 and leaves 10 free on each side.
Place fill(float margin) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * margin, -2 * margin}}; }

Place across(float ay, float h, float margin) {
    return {{0, ay}, {1, ay}, {0, 0}, {-2 * margin, h}};
}

Place spanning(float fx0, float fx1, float ay, float h) {
    return {{fx0, ay}, {fx1, ay}, {0, 0}, {0, h}};
}

engine::GameObject& group(engine::World& w, engine::GameObject& parent, const char* name,
                          const Place& p) {
    engine::GameObject& o = w.createObject(name, &parent);
    auto& widget = o.addComponent<engine::Widget>();
    widget.anchorMin = p.anchorMin;
    widget.anchorMax = p.anchorMax;
    widget.anchoredPosition = p.position;
    widget.sizeDelta = p.size;
    return o;
}

engine::GameObject& panel(engine::World& w, engine::GameObject& parent, const char* name,
                          const Place& p, engine::Color colour, float radius) {
    engine::GameObject& o = group(w, parent, name, p);
    auto& image = o.addComponent<engine::ImageWidget>();
    image.color = colour;
    image.cornerRadius = radius;
    return o;
}

engine::Text& label(engine::World& w, engine::GameObject& parent, const char* name, const Place& p,
                    const std::string& text, float fontSize, engine::Color colour) {
    engine::GameObject& o = group(w, parent, name, p);
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    // Keeps a caption from catching the press meant for the button under it.
    t.raycastTarget = false;
    return t;
}

engine::GameObject& button(engine::World& w, engine::GameObject& parent, const char* name,
                           const Place& p, engine::Color colour, const std::string& caption,
                           std::function<void()> onClick, float fontSize) {
    // The radius is 0.3 of the shorter side: a 200 by 60 button gets 18. It reads p.size, which is
    // the real size when the anchors coincide, as from at().
    engine::GameObject& o = panel(w, parent, name, p, colour, std::min(p.size.x, p.size.y) * 0.3f);
    auto& b = o.addComponent<engine::Button>();
    if (onClick) b.addOnClick(std::move(onClick));
    // The ui:: is needed because the parameter caption hides the function of that name.
    if (!caption.empty()) ui::caption(w, o, caption, fontSize);
    return o;
}

engine::Text& caption(engine::World& w, engine::GameObject& button, const std::string& text,
                      float fontSize) {
    return label(w, button, "Caption", fill(), text, fontSize);
}

}  // namespace tumbleseat::ui
