// The window in a browser: the page's canvas with a WebGL 2 context. The browser's own events
// (touch, mouse, keys, the page hidden or shown, its size) are queued as they arrive and handed
// out at the next poll, as SDL's queue is on the desktop. The page's Back (its history) reaches
// the game through tumbleseat_web_back().
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/window/FingerSlots.h"
#include "platform/window/Window.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// Phones report pixel ratios of 3 and more; past 2 the fill rate costs frames and the eye sees
// no difference on a game of flat colours.
constexpr double kMaxPixelRatio = 2.0;

std::vector<WindowEvent>& pending() {
    static std::vector<WindowEvent> events;
    return events;
}

void push(WindowEventType type, int id = 0, float x = 0, float y = 0) {
    WindowEvent ev;
    ev.type = type;
    ev.pointerId = id;
    ev.x = x;
    ev.y = y;
    pending().push_back(ev);
}

double pixelRatio() { return std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio); }

}  // namespace

struct Window::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    FingerSlots fingers;
    PixelSize css;
    PixelSize pixels;

    ~Impl() {
        emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
        emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
        if (context) emscripten_webgl_destroy_context(context);
        pending().clear();
    }

    // The canvas's backing store follows its laid-out size at the capped pixel ratio.
    void fitCanvas() {
        double w = 0;
        double h = 0;
        emscripten_get_element_css_size(kCanvas, &w, &h);
        css = {static_cast<int>(w), static_cast<int>(h)};
        const double ratio = pixelRatio();
        pixels = {std::max(1, static_cast<int>(w * ratio)),
                  std::max(1, static_cast<int>(h * ratio))};
        emscripten_set_canvas_element_size(kCanvas, pixels.width, pixels.height);
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const auto x = static_cast<float>(t.targetX);
            const auto y = static_cast<float>(t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                push(WindowEventType::PointerDown, self->fingers.press(t.identifier), x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                const int slot = self->fingers.find(t.identifier);
                if (slot >= 0) push(WindowEventType::PointerMove, slot, x, y);
            } else {
                // A cancelled touch (a system gesture took it) ends like a lift where it was.
                const int slot = self->fingers.release(t.identifier);
                if (slot >= 0) push(WindowEventType::PointerUp, slot, x, y);
            }
        }
        // Taken: no scroll, zoom, pull-to-refresh or mouse events made up from the touch.
        return EM_TRUE;
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        const auto x = static_cast<float>(e->targetX);
        const auto y = static_cast<float>(e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (e->button != 0) return EM_FALSE;
            self->mouseDown = true;
            push(WindowEventType::PointerDown, kMousePointerId, x, y);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            // A hovering mouse is not a touch: only drags move the pointer.
            if (!self->mouseDown) return EM_FALSE;
            push(WindowEventType::PointerMove, kMousePointerId, x, y);
        } else {
            if (e->button != 0 || !self->mouseDown) return EM_FALSE;
            self->mouseDown = false;
            push(WindowEventType::PointerUp, kMousePointerId, x, y);
        }
        return EM_TRUE;
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
        const std::string_view code = e->code;
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        if (code == "Space") {
            if (!e->repeat) push(down ? WindowEventType::SpaceDown : WindowEventType::SpaceUp);
        } else if (code == "Escape") {
            if (down && !e->repeat) push(WindowEventType::Back);
        } else if (code == "Enter" || code == "NumpadEnter") {
            if (down && !e->repeat) push(WindowEventType::Confirm);
        } else if (code == "KeyM") {
            if (down && !e->repeat) push(WindowEventType::SoundKey);
        } else {
            return EM_FALSE;
        }
        return EM_TRUE;
    }

    // A hidden page (another tab, the phone locked) is a window without focus.
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (e->hidden) {
            self->fingers.clear();
            self->mouseDown = false;
            push(WindowEventType::FocusLost);
        } else {
            push(WindowEventType::FocusGained);
        }
        return EM_FALSE;
    }

    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
        auto* self = static_cast<Impl*>(data);
        self->fitCanvas();
        WindowEvent ev;
        ev.type = WindowEventType::Resized;
        ev.width = self->css.width;
        ev.height = self->css.height;
        pending().push_back(ev);
        return EM_FALSE;
    }

    bool mouseDown = false;
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string* error) {
    auto impl = std::make_unique<Impl>();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = config.msaaSamples > 0 ? EM_TRUE : EM_FALSE;
    // Screenshots read the canvas back after drawing.
    attributes.preserveDrawingBuffer = EM_TRUE;
    impl->context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (impl->context <= 0) {
        const std::string message = "this browser gives no WebGL 2 context";
        std::fprintf(stderr, "window: %s\n", message.c_str());
        if (error) *error = message;
        return nullptr;
    }
    emscripten_webgl_make_context_current(impl->context);
    impl->fitCanvas();

    void* self = impl.get();
    emscripten_set_touchstart_callback(kCanvas, self, true, Impl::onTouch);
    emscripten_set_touchmove_callback(kCanvas, self, true, Impl::onTouch);
    emscripten_set_touchend_callback(kCanvas, self, true, Impl::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, self, true, Impl::onTouch);
    emscripten_set_mousedown_callback(kCanvas, self, true, Impl::onMouse);
    // Moves and the release are followed past the canvas's edge, as a desktop window does.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, Impl::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, Impl::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, Impl::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, Impl::onKey);
    emscripten_set_visibilitychange_callback(self, true, Impl::onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, Impl::onResize);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::pollEvents(std::vector<WindowEvent>& out) {
    std::vector<WindowEvent>& events = pending();
    out.insert(out.end(), events.begin(), events.end());
    events.clear();
}

// The browser presents the canvas when the frame's callback returns.
void Window::swapBuffers() {}

PixelSize Window::windowSize() const { return impl_->css; }

PixelSize Window::drawableSize() const { return impl_->pixels; }

float Window::pixelScale() const {
    if (impl_->css.width <= 0) return 1.0f;
    return static_cast<float>(impl_->pixels.width) / static_cast<float>(impl_->css.width);
}

// The page fills the screen already; the browser's fullscreen needs a gesture the game has not.
bool Window::setFullscreen(bool) { return false; }

bool Window::isFullscreen() const { return false; }

// requestAnimationFrame paces every frame.
bool Window::vsyncEnabled() const { return true; }

std::string Window::glDescription() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

}  // namespace engine

// The page's Back (a history step) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void tumbleseat_web_back() {
    engine::push(engine::WindowEventType::Back);
}
