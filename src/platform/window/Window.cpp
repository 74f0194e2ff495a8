/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into the game's
 * own events. create() gathers the handles in an Impl and gives it to a Window only once the
 * context is current; if a later step fails, the Impl's destructor undoes what was set up.
 * Afterwards pollEvents() passes queued events one by one to translate(), which appends at most
 * one WindowEvent for each and updates the finger slots and controller list. Size queries ask SDL
 * afresh, while fullscreen and vsync answers come from flags in the Impl.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/window/FingerSlots.h"

namespace engine {

// Keeps the SDL types out of the header. The handles start null so that the destructor can also
// run on a half-built Impl when create() gives up.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
    // True only if SDL accepted a swap interval of -1 or 1; when false, the desktop runFrameLoop()
    // sleeps out the rest of each frame.
    bool vsync = false;
    FingerSlots fingers;
    // Owned handles: a controller has to stay open for its button events to arrive.
    std::vector<SDL_GameController*> controllers;

    // Runs from dependent to owner: controllers before their subsystem, the context before its
    // window, and SDL's video last.
    ~Impl() {
        for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    void translate(const SDL_Event& e, std::vector<WindowEvent>& out);
};

namespace {

// Reads SDL_GetError() at once, before the cleanup that follows in create() can make SDL calls
// that replace the message. The result is false in every case; callers in create() return null
// themselves.
bool fail(std::string* error, const std::string& what) {
    const std::string message = what + ": " + SDL_GetError();
    std::fprintf(stderr, "window: %s\n", message.c_str());
    if (error) *error = message;
    return false;
}

// SDL reads these when a window and its context are made, so they must be set before
// SDL_CreateWindow(). The reset drops whatever an earlier attempt asked for.
void requestGlAttributes(int msaaSamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

WindowEvent pointerEvent(WindowEventType type, int id, float x, float y) {
    WindowEvent ev;
    ev.type = type;
    ev.pointerId = id;
    ev.x = x;
    ev.y = y;
    return ev;
}

WindowEvent simpleEvent(WindowEventType type) {
    WindowEvent ev;
    ev.type = type;
    return ev;
}

}  // namespace

// Appends nothing for events the game does not use. Events must come in arrival order, because a
// finger's motion and lift are looked up in the slots that its touch-down filled.
void Window::Impl::translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches synthesise mouse clicks too; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            out.push_back(pointerEvent(e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown
                                                                     : WindowEventType::PointerUp,
                                       kMousePointerId, static_cast<float>(e.button.x),
                                       static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            // A hovering mouse is not a touch: only drags move the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            out.push_back(pointerEvent(WindowEventType::PointerMove, kMousePointerId,
                                       static_cast<float>(e.motion.x),
                                       static_cast<float>(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse-made touches would duplicate the mouse's own pointer events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int w = 0;
            int h = 0;
            // SDL gives finger positions as fractions of the window, mouse positions in window
            // pixels. Scaling by the window size puts both in one space: 0.5 across a 540 wide
            // window becomes 270.
            SDL_GetWindowSize(window, &w, &h);
            const float x = e.tfinger.x * static_cast<float>(w);
            const float y = e.tfinger.y * static_cast<float>(h);
            if (e.type == SDL_FINGERDOWN) {
                out.push_back(pointerEvent(WindowEventType::PointerDown,
                                           fingers.press(e.tfinger.fingerId), x, y));
            } else if (e.type == SDL_FINGERMOTION) {
                // A finger without a slot, such as one still held after focus loss cleared the
                // slots, gives -1 and is dropped, so no move comes without a known touch-down.
                const int slot = fingers.find(e.tfinger.fingerId);
                if (slot >= 0)
                    out.push_back(pointerEvent(WindowEventType::PointerMove, slot, x, y));
            } else {
                // The slot is freed here but its index is still returned, so the PointerUp carries
                // the same id as the PointerDown.
                const int slot = fingers.release(e.tfinger.fingerId);
                if (slot >= 0) out.push_back(pointerEvent(WindowEventType::PointerUp, slot, x, y));
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes the system send more key-downs; letting them through would turn
            // one press into many.
            if (e.key.repeat) return;
            // Scancodes name physical key positions, so the bindings stay in place whatever the
            // keyboard layout: SoundKey is the key where M sits on a US layout.
            const SDL_Scancode code = e.key.keysym.scancode;
            if (code == SDL_SCANCODE_SPACE) {
                out.push_back(simpleEvent(e.type == SDL_KEYDOWN ? WindowEventType::SpaceDown
                                                                : WindowEventType::SpaceUp));
            } else if (e.type == SDL_KEYDOWN &&
                       (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK)) {
                out.push_back(simpleEvent(WindowEventType::Back));
            } else if (e.type == SDL_KEYDOWN &&
                       (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) {
                out.push_back(simpleEvent(WindowEventType::Confirm));
            } else if (e.type == SDL_KEYDOWN && code == SDL_SCANCODE_M) {
                out.push_back(simpleEvent(WindowEventType::SoundKey));
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, as SDL_GameControllerOpen() expects, not
            // the instance id that button events carry. A controller that cannot be opened is
            // skipped.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers.push_back(c);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The face buttons are the finger; B and Back are the back key, Start confirms.
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Only the face buttons report their release, since holding them matters as it does
            // for space; Back and Confirm have no matching up event.
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                case SDL_CONTROLLER_BUTTON_X:
                case SDL_CONTROLLER_BUTTON_Y:
                    out.push_back(
                        simpleEvent(down ? WindowEventType::SpaceDown : WindowEventType::SpaceUp));
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK:
                    if (down) out.push_back(simpleEvent(WindowEventType::Back));
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    if (down) out.push_back(simpleEvent(WindowEventType::Confirm));
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Lifts may never arrive once focus is gone, and a kept slot would stay taken.
                    // No PointerUp is sent for the fingers dropped here, so FocusLost has to end
                    // their touches for the receiver.
                    fingers.clear();
                    out.push_back(simpleEvent(WindowEventType::FocusLost));
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(simpleEvent(WindowEventType::FocusGained));
                    return;
                // SDL sends this for size changes made by the program as well as by the user, so a
                // fullscreen switch that alters the size is reported too.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowEvent ev = simpleEvent(WindowEventType::Resized);
                    ev.width = e.window.data1;
                    ev.height = e.window.data2;
                    out.push_back(ev);
                    return;
                }
                default:
                    return;
            }
        case SDL_QUIT:
            out.push_back(simpleEvent(WindowEventType::QuitRequested));
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(simpleEvent(WindowEventType::WillEnterBackground));
            return;
        case SDL_APP_TERMINATING:
            out.push_back(simpleEvent(WindowEventType::Terminating));
            return;
        default:
            return;
    }
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string* error) {
    // The phone's back button must reach the game instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(error, "SDL video init failed");
        return nullptr;
    }
    // A game controller is a nicety: the game plays without the subsystem. Controllers
    // plugged in at start arrive as device-added events too.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "window: no game controllers: %s\n", SDL_GetError());
    // From here on, returning null destroys the Impl, which also shuts the subsystems down again.
    auto impl = std::make_unique<Impl>();

    // High-DPI support lets the drawable have more pixels than the window has units, which is why
    // windowSize() and drawableSize() can differ.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    int width = config.width, height = config.height;
    if (config.fullscreen) {
        // Made at the desktop's size from the start: without a window manager nobody resizes
        // a fullscreen window, and one made at the windowed size shows in a corner.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        SDL_DisplayMode desktop;
        // Display 0 is asked for its size; if the query fails or gives an empty size, the
        // configured width and height stand.
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }

    // Multisampling is a nicety: retry without it before giving up.
    for (const int samples : {config.msaaSamples, 0}) {
        // The sample count is part of the window's pixel format, so each attempt needs a new
        // window as well as a new context.
        requestGlAttributes(samples);
        impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) break;
        if (impl->window) SDL_DestroyWindow(impl->window);
        // Null again, so that neither the check after the loop nor the destructor touches the
        // destroyed window.
        impl->window = nullptr;
        // With 4 samples configured the loop tries 4, then 0; with 0 configured it stops here
        // instead of repeating the same attempt.
        if (samples == 0) break;
    }
    // A window that got no context was destroyed in the loop, so a window left here has its
    // context too.
    if (!impl->window) {
        fail(error, "cannot open a window with an OpenGL 3.3 core context");
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) {
        fail(error, "cannot make the GL context current");
        return nullptr;
    }
    impl->fullscreen = config.fullscreen;
    if (config.vsync) {
        // The swap interval applies to the current context, so this must follow
        // SDL_GL_MakeCurrent(). Interval 1 is tried only when adaptive sync (-1) is refused.
        impl->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Adds to `out` without clearing it, so a caller that reuses the vector must empty it between
// polls.
void Window::pollEvents(std::vector<WindowEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->translate(e, out);
}

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window); }

PixelSize Window::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(impl_->window, &size.width, &size.height);
    return size;
}

PixelSize Window::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(impl_->window, &size.width, &size.height);
    return size;
}

// A 1080 pixel drawable in a 540 wide window gives 2. Only widths are compared, and a window
// without width counts as scale 1 to avoid dividing by zero.
float Window::pixelScale() const {
    const PixelSize logical = windowSize();
    const PixelSize real = drawableSize();
    if (logical.width <= 0) return 1.0f;
    return static_cast<float>(real.width) / static_cast<float>(logical.width);
}

bool Window::setFullscreen(bool on) {
    // The flag below changes only after SDL agrees, so isFullscreen() keeps its old answer when
    // the switch is refused.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "window: fullscreen switch refused: %s\n", SDL_GetError());
        return false;
    }
    impl_->fullscreen = on;
    return true;
}

bool Window::isFullscreen() const { return impl_->fullscreen; }

bool Window::vsyncEnabled() const { return impl_->vsync; }

std::string Window::glDescription() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString() returns null when it fails, for instance without a current context, and
    // building a string from null is undefined; "?" takes its place.
    return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

}  // namespace engine
