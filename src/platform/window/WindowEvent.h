#pragma once

#include <cstdint>

namespace engine {

/// What happened in the window since the last poll. Plain data: no SDL type leaks out.
enum class WindowEventType : std::uint8_t {
    PointerDown,          ///< mouse left button pressed or a finger touched the screen
    PointerMove,          ///< the held mouse button or a touching finger moved
    PointerUp,            ///< mouse left button released or a finger lifted
    Back,                 ///< Escape on desktop, the phone's back button
    SpaceDown,            ///< space, or a controller's face button, pressed (no key repeats)
    SpaceUp,              ///< that key or button released
    FocusLost,            ///< keyboard/input focus left the window
    FocusGained,          ///< input focus came back
    QuitRequested,        ///< the user closed the window
    WillEnterBackground,  ///< the app is about to be suspended: save now
    Terminating,          ///< the system is killing the app: save now, there is no later
    Resized,              ///< the window changed size; query the drawable size again
    Confirm,              ///< Enter, or a game controller's Start: the default control of a screen
    SoundKey,             ///< M: the sound switch
};

/// Pointer id used for the mouse; fingers use their slot index 0, 1, 2, ... (lowest free
/// slot when the finger touched down, released on lift).
inline constexpr int kMousePointerId = -1;

/// One translated window event.
struct WindowEvent {
    WindowEventType type = WindowEventType::QuitRequested;
    /// Pointer events: kMousePointerId or the finger's slot index.
    int pointerId = 0;
    /// Pointer events: position in window pixels, origin top-left. Multiply by
    /// Window::pixelScale() to get drawable (screen) pixels on high-DPI displays.
    float x = 0.0f;
    float y = 0.0f;
    /// Resized: the new window size in window pixels.
    int width = 0;
    int height = 0;
};

}  // namespace engine
