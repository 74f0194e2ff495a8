/*
 * Flattens the active canvases into a list of draw items in screen pixels. collectUiNodes supplies
 * the nodes back to front, with layout, tints and press squash worked out; each visible graphic on
 * a node becomes one item, begun by baseItem and completed by the branch for its class.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

UiDrawItem baseItem(const UiNode& n, const Graphic& g, UiDrawKind kind) {
    UiDrawItem item;
    item.kind = kind;
    item.rect = n.screenRect;
    // Scales about the pressed button's centre, not the graphic's own, so a label moves in with
    // its button: with centre x 100 and scale 0.95, a left edge at 60 goes to 62 and a width of 80
    // to 76.
    item.rect.min = n.pressCentre + (item.rect.min - n.pressCentre) * n.pressScale;
    item.rect.size *= n.pressScale;
    item.color = g.color * n.buttonTint;
    item.dimmed = n.dimmed;
    item.objectId = n.object->id();
    return item;
}

// Alpha is tested after the button tint, so a tint with zero alpha hides the graphic too.
bool visible(const UiNode& n, const Graphic& g) {
    return g.enabled && g.color.a * n.buttonTint.a > 0.0f && n.screenRect.size.x > 0.0f &&
           n.screenRect.size.y > 0.0f;
}

}  // namespace

std::vector<UiDrawItem> collectUiDrawList(World& world, const Display& display) {
    std::vector<UiDrawItem> items;
    for (const UiNode& n : collectUiNodes(world, display)) {
        // Lengths along y follow the vertical scale, so a label squashed by an animation
        // shrinks its lines with it.
        const float lengthScale = n.pixelScale.y * n.pressScale.y;
        for (const Graphic* g : n.object->getComponents<Graphic>()) {
            if (!visible(n, *g)) continue;
            if (const auto* img = dynamic_cast<const ImageWidget*>(g)) {
                UiDrawItem item = baseItem(n, *g, UiDrawKind::Rect);
                item.cornerRadius = img->cornerRadius * lengthScale;
                item.fadeInward = img->fadeInward * lengthScale;
                items.push_back(std::move(item));
            } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
                UiDrawItem item = baseItem(n, *g, UiDrawKind::RawImage);
                item.texture = raw->texture;
                items.push_back(std::move(item));
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                if (text->text.empty()) continue;
                UiDrawItem item = baseItem(n, *g, UiDrawKind::Text);
                item.text = text->text;
                // A 48 px line at pixel scale 0.5 under a 0.9 press comes out at 21.6.
                item.fontSize = text->fontSize * lengthScale;
                item.alignment = text->alignment;
                item.verticalAlignment = text->verticalAlignment;
                item.bold = text->bold;
                item.outline = text->outline;
                // baseItem tints only the fill; without this the ring of a dimmed label would keep
                // its full colour.
                item.outlineColor = text->outlineColor * n.buttonTint;
                item.outlineWidth = text->outlineWidth * lengthScale;
                items.push_back(std::move(item));
            }
        }
    }
    return items;
}

}  // namespace engine
