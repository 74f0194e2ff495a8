#include "app/ChairSheet.h"

#include <cstdio>
#include <cstdlib>

#include "app/script/Quote.h"
#include "platform/core/World.h"
#include "platform/drawing/FrameBuilder.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Text3D.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"
#include "scene/Palette.h"
#include "scene/Shapes.h"
#include "scene/chairs/ChairCatalogue.h"

namespace tumbleseat {

namespace {

using engine::Vec3;

// Ten chairs a row, three rows, each on a tile of the island's sand, named under it.
constexpr int kPerRow = 10;
constexpr float kSpacing = 2.0f;
constexpr int kWidth = 2000, kHeight = 1000;

void buildSheet(engine::World& w) {
    const auto& designs = chairDesigns();
    const int rows = int((designs.size() + kPerRow - 1) / kPerRow);
    const float width = kSpacing * kPerRow, depth = kSpacing * float(rows) * 1.3f;
    engine::GameObject& floor = w.createObject("Floor");
    floor.setPosition({width / 2 - kSpacing / 2, -0.05f, -depth / 2 + kSpacing / 2});
    floor.setLocalScale({width + 1, 0.1f, depth + 1});
    floor.addComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                             engine::makeMaterial("Floor", colours::kIsland));
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const ChairDesign& d = designs[i];
        // Chair 0 on the left as the camera sees the row (the camera looks along -z).
        const float x = width - kSpacing - kSpacing * float(i % kPerRow);
        const float z = -kSpacing * 1.3f * float(i / kPerRow);
        engine::GameObject& chair = w.createObject(d.name);
        // Turned a little from the camera, so backs, arms and legs all read.
        chair.setPositionAndRotation({x, 0, z}, engine::eulerToQuat({0, 25, 0}));
        chair.addComponent<engine::MeshRenderer>(chairMeshes(d),
                                                 engine::makeMaterial("Chair", d.colour));
        engine::GameObject& label = w.createObject(std::string(d.name) + " label");
        label.setPosition({x, 0.05f, z + 0.75f});
        // Text faces +z: turned round to read from the camera, and tipped toward it.
        label.setRotation(engine::eulerToQuat({30, 180, 0}));
        auto& text = label.addComponent<engine::Text3D>();
        text.text = std::to_string(i) + " " + d.name;
        text.size = 0.2f;
    }
    engine::GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    const Vec3 centre{width / 2 - kSpacing / 2, 0.5f, -depth / 2 + kSpacing};
    const Vec3 eye = centre + Vec3(0, 10.0f, 15.0f);
    cam.setPositionAndRotation(eye, lookRotation(eye, centre));
    cam.addComponent<engine::Camera>().fieldOfView = 38.0f;
}

}  // namespace

int renderChairSheet(const std::string& pngPath) {
    // Drawing the sheet takes seconds: a file that cannot take it fails before that.
    engine::PngOutput output(pngPath);
    if (!output.status()) return 1;
    // No display is needed: Mesa's offscreen driver gives a real OpenGL context.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowConfig config;
    config.title = "Tumbleseat chair sheet";
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.resizable = false;
    config.vsync = false;
    std::string error;
    auto window = engine::Window::create(config, &error);
    if (!window) {
        std::fprintf(stderr, "chair sheet: no OpenGL context: %s\n", error.c_str());
        return 1;
    }
    auto renderer = engine::Renderer::create();
    if (!renderer) return 1;

    engine::World world;
    engine::Environment environment;
    const engine::PixelSize size = window->drawableSize();
    engine::Display display{size.width, size.height};
    world.provide<engine::Environment>(&environment);
    world.provide<engine::Display>(&display);
    buildSheet(world);
    engine::RenderFrame frame;
    engine::buildRenderFrame(world, display, frame);
    renderer->draw(frame, size.width, size.height);
    const engine::Image image = renderer->readPixels();
    if (!output.save(image)) return 1;
    std::printf("%zu chairs drawn into %s (%dx%d)\n", chairDesigns().size(),
                printable(pngPath).c_str(), image.width, image.height);
    return 0;
}

}  // namespace tumbleseat
