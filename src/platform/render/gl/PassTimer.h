#pragma once

#include "GlApi.h"

#include <array>

#include "platform/render/Renderer.h"

namespace engine {

/// GPU time of each render pass, from timer queries. Results are read a few frames late, so
/// that asking never stalls the pipeline; until they arrive, and on contexts without timer
/// queries (OpenGL ES without EXT_disjoint_timer_query), nothing is known. Needs a current GL
/// context for its whole life.
class PassTimer {
public:
    PassTimer();
    ~PassTimer();
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    /// Starts timing `pass` of this frame; at most one pass is timed at a time.
    void begin(RenderPass pass);
    /// Ends the pass begin() started.
    void end();
    /// Closes this frame's queries and reads the oldest frame's when they are ready.
    void endFrame();
    bool supported() const { return supported_; }
    /// Milliseconds per pass of the newest frame read, and whether any frame was read yet.
    const std::array<float, kRenderPassCount>& milliseconds() const { return milliseconds_; }
    bool known() const { return known_; }

private:
    // Frames in flight: the queries of a frame are read this many frames later.
    static constexpr int kFrames = 3;
    struct Frame {
        std::array<GLuint, kRenderPassCount> queries{};
        std::array<bool, kRenderPassCount> used{};
        bool pending = false;
    };
    bool collect(Frame& frame);

    bool supported_ = false;
    std::array<Frame, kFrames> frames_{};
    int current_ = 0;
    int running_ = -1;
    std::array<float, kRenderPassCount> milliseconds_{};
    bool known_ = false;
};

}  // namespace engine
