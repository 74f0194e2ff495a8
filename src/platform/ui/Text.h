#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// A text label laid out in its widget's rectangle. Labels do not catch the pointer unless
/// asked (`raycastTarget` is off by default), so a score over the play area lets presses
/// through.
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    const char* typeName() const override { return "Text"; }
    void describe(Fields& f) override {
        describeGraphic(f);
        f.add("text", text);
        f.add("fontSize", fontSize);
    }

    /// UTF-8; '\n' breaks lines.
    std::string text;
    /// Height of a line in reference pixels.
    float fontSize = 48.0f;
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool bold = true;
    /// A ring around the glyphs keeps the label legible over the 3D scene.
    bool outline = true;
    Color outlineColor{0.1f, 0.12f, 0.2f, 0.85f};
    /// Width of the ring in reference pixels.
    float outlineWidth = 4.0f;
};

}  // namespace engine
