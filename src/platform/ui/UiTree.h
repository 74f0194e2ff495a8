#pragma once
/// The walk over every active canvas in draw order, shared by hit testing and the draw list
/// (internal to the interface layer).
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class GameObject;
class World;
struct Display;

/// An active object that has a place on a canvas: the canvas object or an object with a Widget.
struct UiNode {
    GameObject* object = nullptr;
    /// Screen pixels, origin top-left, y down.
    WidgetRect screenRect;
    /// Scale from reference to screen pixels of the node, per axis (canvas scale times the
    /// objects' scales).
    Vec2 pixelScale{1.0f};
    /// Product of the tints of the buttons on the path from the canvas (1 when none applies).
    Color buttonTint{1.0f};
    /// Some button on that path is switched off.
    bool dimmed = false;
    /// A pressed button on that path draws squashed about its centre (screen pixels) by this
    /// factor per axis; hit testing ignores it, so a press never slips off its own button.
    Vec2 pressCentre{0.0f};
    Vec2 pressScale{1.0f};
};

/// Nodes in draw order: canvases by ascending sort order (ties in scene order), then parents
/// before children and siblings in order. The last node is the topmost.
std::vector<UiNode> collectUiNodes(World& world, const Display& display);

}  // namespace engine
