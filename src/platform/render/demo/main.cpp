// Screenshot and start-up timing tool for the renderer. `--minimal` opens the same window
// and only clears it, to compare start-up against the bare SDL + GL minimum.
#include <epoxy/gl.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <vector>

#include "demo/DemoScene.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses a steady clock, so a change of the system time cannot bend the figures.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before the arguments are parsed, so the start-up times printed below include parsing
    // as well as window and renderer creation.
    const auto start = Clock::now();
    CLI::App app{"Tumbleseat renderer demo"};
    bool minimal = false;
    bool fullscreen = false;
    int frames = 0;
    int width = 540;
    int height = 960;
    std::string screenshot;
    std::vector<float> tint{0.5f, 0.5f, 0.5f};
    app.add_flag("--minimal", minimal, "only clear the window (start-up baseline)");
    app.add_flag("--fullscreen", fullscreen, "desktop fullscreen");
    app.add_option("--frames", frames, "frames to draw, 0 until the window closes");
    app.add_option("--width", width, "window width in window pixels");
    app.add_option("--height", height, "window height in window pixels");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    // expected(3) makes the parser refuse any other number of values, which is what lets the loop
    // index tint[0] to tint[2] unchecked.
    app.add_option("--tint", tint, "sky tint R G B in 0..1 (0.5 0.5 0.5 is untinted)")->expected(3);
    // The macro returns from main itself on a parse error or --help, before any window is opened.
    CLI11_PARSE(app, argc, argv);

    engine::WindowConfig config;
    config.title = minimal ? "Tumbleseat (clear only)" : "Tumbleseat renderer demo";
    config.width = width;
    config.height = height;
    config.fullscreen = fullscreen;
    auto window = engine::Window::create(config);
    if (!window) return 1;
    std::printf("window + context: %.1f ms (%s)\n", msSince(start),
                window->glDescription().c_str());

    // Declared after the window so that the early returns, which destroy locals in reverse order,
    // also drop the renderer while the GL context still exists.
    std::unique_ptr<engine::Renderer> renderer;
    if (!minimal) {
        renderer = engine::Renderer::create();
        if (!renderer) return 1;
        std::printf("renderer ready: %.1f ms\n", msSince(start));
    }

    std::vector<engine::WindowEvent> events;
    engine::TextureId thumbnail = engine::kNoTexture;
    bool running = true;
    const auto loopStart = Clock::now();
    int drawn = 0;
    double drawMs = 0;
    // Zero or a negative count leaves only `running` to end the loop.
    for (; running && (frames <= 0 || drawn < frames); ++drawn) {
        // Emptied first so the loop below cannot act on an event from an earlier pass.
        events.clear();
        window->pollEvents(events);
        for (const auto& e : events) {
            if (e.type == engine::WindowEventType::QuitRequested ||
                e.type == engine::WindowEventType::Back) {
                // Only the loop condition looks at this, so the current pass still draws, presents
                // and counts its frame.
                running = false;
            }
        }
        // Read again for every frame, so the viewport follows a resized window.
        const engine::PixelSize size = window->drawableSize();
        const auto frameStart = Clock::now();
        if (minimal) {
            glViewport(0, 0, size.width, size.height);
            glClearColor(0.55f, 0.75f, 0.92f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            const float t = std::chrono::duration<float>(Clock::now() - loopStart).count();
            renderer->draw(engine::demo::buildDemoFrame(t, size.width, size.height, thumbnail,
                                                        {tint[0], tint[1], tint[2], 1.0f}),
                           size.width, size.height);
            // The share card shows a capture of the first frame, as the game-over panel does.
            if (drawn == 0) thumbnail = renderer->textureFromScreen();
        }
        // With --frames 3 this holds when drawn is 2. Without a positive count it never holds, so
        // a screenshot needs --frames.
        const bool last = frames > 0 && drawn + 1 == frames;
        if (last && !screenshot.empty()) {
            // Waits for the GPU to finish the frame. The capture has to come before swapBuffers,
            // after which the back buffer's contents are undefined.
            glFinish();
            if (renderer) {
                if (!engine::savePng(screenshot, renderer->readPixels())) return 1;
            }
        }
        // Stops before the swap, so waiting for the display is left out of the per-frame figure
        // but still counts in the overall rate.
        drawMs += msSince(frameStart);
        window->swapBuffers();
        if (drawn == 0) std::printf("first frame presented: %.1f ms\n", msSince(start));
    }
    if (drawn > 0) {
        // For example, 120 frames with 240 ms of drawing in a 2000 ms loop print 2.00 ms per frame
        // and 60.0 fps.
        std::printf("%d frames, %.2f ms per frame submitted, %.1f fps overall\n", drawn,
                    drawMs / drawn, drawn / (msSince(loopStart) / 1000.0));
        if (renderer) {
            const auto& s = renderer->lastStats();
            std::printf("last frame: %d draw calls, %d meshes, %d particles, %d ui items\n",
                        s.drawCalls, s.meshInstances, s.particles, s.uiItems);
        }
    }
    renderer.reset();  // before the window takes the GL context down
    return 0;
}
