#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ui/InputSystem.h"

namespace tumbleseat {

/// Writes a run's input as an automation script that replays it exactly, headless: the seed
/// and the local clock at the start, the screen's size, every pointer event and key on the
/// frame it was queued for, and the length of every frame (runs of equal frames as one line).
class Recorder {
public:
    /// Writes to `out` (not owned).
    explicit Recorder(std::FILE* out) : out_(out) {}

    /// The first line: the seed and the local clock's reading at the start.
    void begin(std::uint64_t seed, std::int64_t localTicks);
    /// An event the front end queued (pixels, origin top-left).
    void input(const engine::InputSystem::Queued& event);
    /// A command that changes the run outside its input (`clock +10`, `timescale 0.2`), as
    /// the script wrote it; it goes in before the next frame.
    void command(const std::string& line);
    /// A frame is about to run for `seconds` on a screen of `width` x `height` pixels.
    void frame(double seconds, int width, int height);
    /// Writes the frames still counted; false when the file could not be written.
    bool finish();

private:
    void flushFrames();
    std::FILE* out_;
    double runSeconds_ = 0;
    long runFrames_ = 0;
    int width_ = -1, height_ = -1;
};

}  // namespace tumbleseat
