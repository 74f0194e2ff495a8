#include "app/window/WindowApp.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>

#include "app/GameSession.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "app/script/Recorder.h"
#include "app/window/FrameStats.h"
#include "app/window/SystemLeaks.h"
#include "platform/drawing/FrameBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/sound/MixerSoundOutput.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/Window.h"

namespace tumbleseat {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Draws the scene at the world's render phase of every frame.
class RenderSystem : public engine::EngineSystem {
public:
    RenderSystem(engine::Renderer& r, engine::Window& w, Runtime& rt)
        : renderer_(r), window_(w), runtime_(rt) {}
    void onRender(engine::World& world) override {
        const auto t0 = Clock::now();
        const engine::PixelSize size = window_.drawableSize();
        buildRenderFrame(world, runtime_.display(), frame_);
        renderer_.draw(frame_, size.width, size.height);
        seconds_ = secondsSince(t0);
    }
    double lastSeconds() const { return seconds_; }

private:
    engine::Renderer& renderer_;
    engine::Window& window_;
    Runtime& runtime_;
    engine::RenderFrame frame_;
    double seconds_ = 0;
};

// A run in the window: events, a frame, the picture on screen.
class WindowHost : public HeadlessHost {
public:
    WindowHost(GameSession& session, engine::Window& w, engine::Renderer& r,
               Clock::time_point programStart)
        : HeadlessHost(session.runtime(), session.playArea()),
          session_(session),
          window_(w),
          renderer_(r),
          render_(r, w, session.runtime()),
          scripted_(session.scripted()),
          programStart_(programStart) {
        runtime_.world().addSystem(render_);
        setRecorder(session.recorder());
        syncDisplay();
    }
    ~WindowHost() override { runtime_.world().removeSystem(render_); }

    bool frame() override {
        events_.clear();
        window_.pollEvents(events_);
        for (const auto& e : events_) handle(e);
        if (closed_) return false;
        const auto t0 = Clock::now();
        double dt = 1.0 / 60.0;
        if (!scripted_) {
            dt = lastFrame_ ? secondsSince(*lastFrame_) : 1.0 / 60.0;
            lastFrame_ = t0;
        }
        // Without focus the game holds still; only the picture is kept up.
        if (focused_) {
            // A recording keeps every frame's length, so a replay steps the same game time.
            if (Recorder* r = recorder())
                r->frame(dt, runtime_.display().width, runtime_.display().height);
            runtime_.world().runFrame(dt);
        }
        const double total = secondsSince(t0);
        const auto s0 = Clock::now();
        window_.swapBuffers();
        stats_.firstFramePresented(secondsSince(programStart_));
        const double render = render_.lastSeconds() + secondsSince(s0);
        // A frame whose passes were timed runs slower than a player's: it counts for the pass
        // times alone.
        const engine::RenderStats& drawn = renderer_.lastStats();
        if (!drawn.passesTimed) stats_.add(std::max(0.0, total - render_.lastSeconds()), render);
        stats_.addPasses(drawn);
        return !runtime_.world().quitRequested();
    }

    StepResult screenshot(const std::string& file) override {
        if (auto why = session_.refuseOutput(file)) return {false, "refused: " + *why};
        const engine::Image image = renderer_.readPixels();
        if (const engine::StorageStatus written = engine::savePng(file, image); !written)
            return {false, written.message()};
        return {true,
                "written " + std::to_string(image.width) + "x" + std::to_string(image.height)};
    }
    bool advanceLocalClock(double) override { return false; }
    engine::Clock* scriptClock() override { return nullptr; }
    bool frameOf(double) override { return frame(); }
    const FrameStats& stats() const { return stats_; }
    bool closed() const { return closed_; }

private:
    void syncDisplay() {
        const auto size = window_.drawableSize();
        runtime_.display().width = size.width;
        runtime_.display().height = size.height;
        scale_ = window_.pixelScale();
    }

    void handle(const engine::WindowEvent& e) {
        using T = engine::WindowEventType;
        const engine::Vec2 px(e.x * scale_, e.y * scale_);
        auto& input = runtime_.input();
        switch (e.type) {
            case T::PointerDown:
                input.pointerDown(px, e.pointerId);
                break;
            case T::PointerMove:
                input.pointerMove(px, e.pointerId);
                break;
            case T::PointerUp:
                input.pointerUp(px, e.pointerId);
                break;
            case T::Back:
                input.pressKey(engine::Key::Back);
                break;
            case T::Confirm:
                input.pressKey(engine::Key::Confirm);
                break;
            case T::SoundKey:
                input.pressKey(engine::Key::SoundSwitch);
                break;
            case T::SpaceDown:
                // Space also confirms the screen that shows a default control (a retry).
                input.pressKey(engine::Key::Confirm);
                // Space is a finger held on the play area.
                if (auto at = playAreaPoint()) {
                    spaceAt_ = toPixels(*at);
                    input.pointerDown(*spaceAt_, kSpaceFinger);
                }
                break;
            case T::SpaceUp:
                if (spaceAt_) input.pointerUp(*spaceAt_, kSpaceFinger);
                spaceAt_.reset();
                break;
            case T::FocusLost:
                if (scripted_) break;
                // A finger held when the focus went is taken away, not lifted: no throw.
                input.cancelAllPointers();
                spaceAt_.reset();
                focused_ = false;
                runtime_.sound().setPaused(true);
                runtime_.world().notifyApplicationPause(true);
                break;
            case T::FocusGained:
                if (focused_) break;
                focused_ = true;
                lastFrame_.reset();
                runtime_.sound().setPaused(false);
                runtime_.world().notifyApplicationPause(false);
                break;
            case T::WillEnterBackground:
                runtime_.world().notifyApplicationPause(true);
                break;
            case T::QuitRequested:
            case T::Terminating:
                closed_ = true;
                break;
            case T::Resized:
                syncDisplay();
                break;
        }
    }

    static constexpr int kSpaceFinger = 90;
    GameSession& session_;
    engine::Window& window_;
    engine::Renderer& renderer_;
    RenderSystem render_;
    bool scripted_;
    Clock::time_point programStart_;
    bool focused_ = true;
    bool closed_ = false;
    float scale_ = 1;
    std::optional<engine::Vec2> spaceAt_;
    std::optional<Clock::time_point> lastFrame_;
    std::vector<engine::WindowEvent> events_;
    FrameStats stats_;
};

// Everything a run in the window holds. On the heap: in the browser the frame loop goes on
// after runWindow's stack is gone.
struct WindowRun {
    explicit WindowRun(const WindowOptions& o) : options(o), session(o.session) {}
    WindowOptions options;
    // In this order so that they go in the reverse one: the host, the session (its world may
    // still hold the renderer's textures), then the renderer, then the window that holds the
    // renderer's context.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    GameSession session;
    std::optional<WindowHost> host;
    int code = 0;
};

}  // namespace

int runWindow(const WindowOptions& o) {
    const Clock::time_point programStart = Clock::now();
    const auto run = std::make_shared<WindowRun>(o);
    GameSession& session = run->session;
    if (int code = session.prepare()) return code;

    // The sounds are synthesised while the window and its context come up. Most are made on
    // their first play; the music plays from the first frame, so its stream is readied here
    // rather than on the main thread when the scene starts it.
    std::future<SceneAssets> assetsReady = std::async(engine::backgroundLaunch(), [] {
        SceneAssets assets = makeSceneAssets();
        if (assets.music) assets.music->prepare();
        return assets;
    });
    engine::WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fullscreen = o.fullscreen;
    std::string error;
    run->window = engine::Window::create(config, &error);
    if (!run->window) {
        std::fprintf(stderr, "no window: %s (try --headless)\n", error.c_str());
        return 1;
    }
    engine::RendererConfig look;
    look.quality = o.lowQuality ? engine::RendererQuality::Low : engine::RendererQuality::High;
    look.timePasses = o.stats;
    run->renderer = engine::Renderer::create(look);
    if (!run->renderer) {
        std::fprintf(stderr, "no renderer (OpenGL 3.3 is needed)\n");
        return 1;
    }
    auto sound = std::make_unique<engine::MixerSoundOutput>();
    pinLoadedLibraries();
    if (o.mute) sound->setMuted(true);
    const SceneAssets assets = assetsReady.get();
    // A window's player has a browser, a clipboard and a screen to capture.
    engine::Renderer& r = *run->renderer;
    auto systemServices = [&r](Runtime& runtime) {
        runtime.useSystemServices(
            {[&r] { return r.readPixels(); },
             [&r](const engine::Image& image) { return r.createTexture(image); },
             [&r](std::uint32_t id, const engine::Image& image) {
                 return r.updateTexture(id, image);
             },
             [&r](std::uint32_t id) { r.destroyTexture(id); }},
            engine::setSystemClipboard);
    };
    run->code = session.start(assets, std::move(sound), systemServices);
    if (run->code != 0) return run->code;
    WindowHost& host = run->host.emplace(session, *run->window, *run->renderer, programStart);
    if (session.scripted()) run->code = session.runScript(host);
    auto finish = [run] {
        run->code = run->session.finish(run->code);
        if (run->options.stats) run->host->stats().print(stdout);
        return run->code;
    };
    if (session.scripted() && o.exitWhenDone) return finish();
    // A log asked for by name follows the play too, as a script's run would write it.
    const bool logPlay = !o.session.logPath.empty();
    return engine::runFrameLoop(
        *run->window,
        [run, logPlay] {
            const bool more = !run->host->closed() && run->host->frame();
            if (logPlay) run->session.log().poll(run->session.runtime().world());
            return more;
        },
        finish);
}

}  // namespace tumbleseat
