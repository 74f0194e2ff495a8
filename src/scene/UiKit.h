#pragma once
/// Small helpers that make the scene's interface read as a description: a panel here, a
/// label there, a button that calls this.
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class World;
class Text;
}  // namespace engine

namespace tumbleseat::ui {

/// Where a widget sits: anchors (fractions of the parent), offset and size in reference
/// pixels (1080 x 1920 portrait).
struct Place {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 position{0.0f};
    engine::Vec2 size{100.0f};
};

/// Centred at an anchor point with a size.
Place at(float ax, float ay, float w, float h, float dx = 0, float dy = 0);
/// Stretched over the parent with a margin.
Place fill(float margin = 0);
/// As wide as the parent less a margin on each side, centred at height fraction `ay`, `h`
/// tall: for a row that must follow a parent whose width changes.
Place across(float ay, float h, float margin = 0);
/// Anchored at the fractions `fx` of the parent's width (left and right edge) and centred at
/// height fraction `ay`, `h` tall: keeps its share of a parent's width, and with it a
/// picture's proportions when the parent's width follows the screen's.
Place spanning(float fx0, float fx1, float ay, float h);

/// An empty rectangle (a group).
engine::GameObject& group(engine::World& w, engine::GameObject& parent, const char* name,
                          const Place& p);
/// A coloured rectangle, rounded when `radius` > 0.
engine::GameObject& panel(engine::World& w, engine::GameObject& parent, const char* name,
                          const Place& p, engine::Color colour, float radius = 0);
/// A bold, outlined label; it takes no presses.
engine::Text& label(engine::World& w, engine::GameObject& parent, const char* name, const Place& p,
                    const std::string& text, float fontSize, engine::Color colour = {1, 1, 1, 1});
/// A rounded button with a caption (empty: none).
engine::GameObject& button(engine::World& w, engine::GameObject& parent, const char* name,
                           const Place& p, engine::Color colour, const std::string& caption,
                           std::function<void()> onClick, float fontSize = 56);

/// A button's caption, over the whole button, as its last child so far.
engine::Text& caption(engine::World& w, engine::GameObject& button, const std::string& text,
                      float fontSize);

}  // namespace tumbleseat::ui
