#pragma once
#include <string>

#include "platform/core/Component.h"

namespace engine {

/// Shows a video clip on a screen widget; the clip is named, and the front-end decides how a
/// named clip is shown.
class VideoPlayer : public ComponentOf<VideoPlayer> {
public:
    const char* typeName() const override { return "VideoPlayer"; }
    void describe(Fields& f) override { f.add("clip", clip); }
    std::string clip;
};

}  // namespace engine
