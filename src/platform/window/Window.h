#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/WindowEvent.h"

namespace engine {

/// How to open the game window. Sizes are window pixels (logical points on high-DPI screens).
struct WindowConfig {
    std::string title = "Tumbleseat";
    int width = 540;  ///< portrait 9:16 by default
    int height = 960;
    bool fullscreen = false;  ///< desktop-resolution fullscreen
    bool resizable = true;
    bool vsync = true;  ///< adaptive vsync first, then plain vsync, else off
    bool hidden = false;
    /// Multisample count for the default framebuffer; falls back to none when refused. None by
    /// default: the renderer smooths edges itself, and a software rasteriser pays for every
    /// sample (a slower frame, a slower start and the buffers' memory) without showing them.
    int msaaSamples = 0;
};

/// A width and height in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

/// The SDL window with its OpenGL 3.3 core context. Owns both; destroying the Window
/// destroys the context, so destroy every GL user (the Renderer) first. Single-threaded:
/// use it from the thread that created it.
class Window {
public:
    /// Opens the window and makes its GL context current. Returns null, with a message on
    /// stderr (and in *error when given), if SDL video or the GL context cannot be set up.
    static std::unique_ptr<Window> create(const WindowConfig& config = {},
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Drains SDL's queue and appends the translated events to `out` in arrival order.
    /// Events the game does not use are dropped.
    void pollEvents(std::vector<WindowEvent>& out);

    /// Presents the frame. The back buffer is undefined afterwards: read pixels before.
    void swapBuffers();

    /// Size in window pixels (the coordinate space of pointer events).
    PixelSize windowSize() const;
    /// Size of the GL drawable in real pixels; size the viewport and the interface from it.
    PixelSize drawableSize() const;
    /// Drawable pixels per window pixel (1 on ordinary screens, 2 on most high-DPI ones).
    float pixelScale() const;

    /// Switches between windowed and desktop fullscreen. Returns false if SDL refused.
    bool setFullscreen(bool on);
    bool isFullscreen() const;
    /// Whether a swap interval other than 0 was accepted.
    bool vsyncEnabled() const;
    /// The GL renderer and version strings, for logs.
    std::string glDescription() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
