#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace engine::test {

/// Records the pointer events its object receives; `handles` decides what it answers.
class PointerRecorder : public BehaviourOf<PointerRecorder> {
public:
    const char* typeName() const override { return "PointerRecorder"; }
    struct Entry {
        char kind;  // 'd'own, 'm'ove (drag), 'u'p
        PointerEvent event;
    };
    bool handles = true;
    std::vector<Entry> log;

    bool onPointerDown(const PointerEvent& e) override { return record('d', e); }
    bool onPointerDrag(const PointerEvent& e) override { return record('m', e); }
    bool onPointerUp(const PointerEvent& e) override { return record('u', e); }

    std::string kinds() const {
        std::string s;
        for (const Entry& e : log) s += e.kind;
        return s;
    }

private:
    bool record(char kind, const PointerEvent& e) {
        log.push_back({kind, e});
        return handles;
    }
};

/// A 540 x 960 headless display, an input system and a 1080 x 1920 canvas.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        world.provide<Display>(&display);
        world.provide<InputSystem>(&input);
        world.addSystem(input);
        canvasObject = &world.createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }

    /// A widget with the given layout (reference pixels, y up) under `parent` (the canvas by
    /// default).
    GameObject& widget(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 position, Vec2 sizeDelta, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent ? parent : canvasObject);
        Widget& w = o.addComponent<Widget>();
        w.anchorMin = anchorMin;
        w.anchorMax = anchorMax;
        w.pivot = pivot;
        w.anchoredPosition = position;
        w.sizeDelta = sizeDelta;
        return o;
    }

    /// A centred image of `size` reference pixels at `position` from the parent's centre.
    GameObject& image(const std::string& name, Vec2 position, Vec2 size,
                      GameObject* parent = nullptr) {
        GameObject& o = widget(name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size, parent);
        o.addComponent<ImageWidget>();
        return o;
    }

    /// A full-screen transparent image with a recorder: the game's play area.
    PointerRecorder& playArea() {
        GameObject& o =
            widget("PlayArea", Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
        o.addComponent<ImageWidget>().color = Color(0.0f);
        return o.addComponent<PointerRecorder>();
    }

    /// A button with a counter of its clicks.
    Button& button(const std::string& name, Vec2 position, Vec2 size, int& clicks,
                   GameObject* parent = nullptr) {
        Button& b = image(name, position, size, parent).addComponent<Button>();
        b.addOnClick([&clicks] { ++clicks; });
        return b;
    }

    void frame() { world.runFrame(1.0 / 60.0); }

    Display display;  // 540 x 960
    InputSystem input;
    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

/// Screen pixels of the display centre, and of reference points given from the canvas centre
/// (y up), for a 1080 x 1920 canvas on 540 x 960.
inline Vec2 screenOf(Vec2 fromCentreRef) {
    return Vec2(270.0f + fromCentreRef.x * 0.5f, 480.0f - fromCentreRef.y * 0.5f);
}

}  // namespace engine::test
