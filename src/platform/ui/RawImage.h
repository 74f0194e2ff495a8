#pragma once
#include <cstdint>

#include "platform/ui/Graphic.h"

namespace engine {

/// A rectangle showing a texture the renderer handed out (a screenshot thumbnail, a video
/// frame), multiplied by the colour.
class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    const char* typeName() const override { return "RawImage"; }
    void describe(Fields& f) override {
        describeGraphic(f);
        f.addGetter("texture", [this] { return FieldValue(std::int64_t(texture)); });
    }
    /// The renderer's texture id; 0 is none (the colour alone is drawn).
    std::uint32_t texture = 0;
};

}  // namespace engine
