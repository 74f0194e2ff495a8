#include "gl/PassTimer.h"

namespace engine {

PassTimer::PassTimer() {
    // Timer queries are core in desktop OpenGL 3.3; OpenGL ES has them only as an extension.
    supported_ = glIsDesktop() || glHasExtension("GL_EXT_disjoint_timer_query");
    if (!supported_) return;
    for (Frame& f : frames_) glGenQueries(kRenderPassCount, f.queries.data());
}

PassTimer::~PassTimer() {
    if (!supported_) return;
    for (Frame& f : frames_) glDeleteQueries(kRenderPassCount, f.queries.data());
}

void PassTimer::begin(RenderPass pass) {
    if (!supported_ || running_ >= 0) return;
    Frame& f = frames_[static_cast<std::size_t>(current_)];
    const auto p = static_cast<std::size_t>(pass);
    // A frame still waiting for its results keeps its queries: this frame goes untimed.
    if (f.pending) return;
    glBeginQuery(GL_TIME_ELAPSED, f.queries[p]);
    f.used[p] = true;
    running_ = static_cast<int>(p);
}

void PassTimer::end() {
    if (running_ < 0) return;
    glEndQuery(GL_TIME_ELAPSED);
    // A software rasteriser runs the whole frame tile by tile, every pass in each tile before
    // the next, so a query that shares its batch with other passes spans nearly all of them;
    // handing each pass over on its own makes its time its own.
    glFlush();
    running_ = -1;
}

bool PassTimer::collect(Frame& f) {
    for (std::size_t p = 0; p < f.queries.size(); ++p) {
        if (!f.used[p]) continue;
        // The unsigned query: OpenGL ES has no signed one.
        GLuint ready = 0;
        glGetQueryObjectuiv(f.queries[p], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) return false;
    }
    for (std::size_t p = 0; p < f.queries.size(); ++p) {
        GLuint64 nanoseconds = 0;
        if (f.used[p]) glGetQueryObjectui64v(f.queries[p], GL_QUERY_RESULT, &nanoseconds);
        milliseconds_[p] = static_cast<float>(static_cast<double>(nanoseconds) * 1e-6);
        f.used[p] = false;
    }
    f.pending = false;
    known_ = true;
    return true;
}

void PassTimer::endFrame() {
    if (!supported_) return;
    end();
    Frame& f = frames_[static_cast<std::size_t>(current_)];
    for (bool used : f.used) f.pending = f.pending || used;
    current_ = (current_ + 1) % kFrames;
    // The oldest frame is the next to be reused: read it now if its results are in.
    Frame& oldest = frames_[static_cast<std::size_t>(current_)];
    if (oldest.pending) collect(oldest);
}

}  // namespace engine
