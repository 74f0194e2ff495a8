#pragma once
#include <string>

#include "platform/core/Component.h"

namespace engine {

/// Text shown in the 3D world at its object's pose (a sign above a platform, for example).
class Text3D : public ComponentOf<Text3D> {
public:
    const char* typeName() const override { return "Text3D"; }
    void describe(Fields& f) override {
        f.add("text", text);
        f.add("color", color);
    }
    std::string text;
    /// Height of a line in metres.
    float size = 0.5f;
    Color color{1, 1, 1, 1};
};

}  // namespace engine
