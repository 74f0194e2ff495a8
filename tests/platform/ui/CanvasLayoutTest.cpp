/*
 * Tests how a widget's anchors, pivot, position, size delta and scale turn into a rectangle, and
 * how a canvas picks the factor between its own units and display pixels. The table-driven part
 * builds each widget through the fixture, under a parent where the case has one, and compares its
 * screen rectangle with worked-out pixels. The scale tests use a bare Canvas, while the widget
 * size tests share the fixture's world, canvas and display. Unless a test sets another display,
 * the numbers rest on 540x960 pixels showing 1080x1920 canvas units, so one unit is half a pixel.
 */
#include <optional>

#include "UiFixture.h"
#include "platform/ui/UiHitTest.h"

namespace engine::test {
namespace {

struct Layout {
    // Anchors and pivot are fractions of a rectangle, with (0, 0) at the bottom left and (1, 1) at
    // the top right. Position and size delta are in canvas units, not pixels.
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Defaults to 1 so that a case can leave the scale out of its braces.
    Vec3 scale{1.0f};
};

struct LayoutCase {
    const char* name;
    // When empty, null is passed as the parent, and the expected numbers are then measured against
    // the whole canvas.
    std::optional<Layout> parent;
    Layout layout;
    WidgetRect screen;  // expected, screen pixels, origin top-left
};

class CanvasLayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CanvasLayoutTest, ScreenRectFollowsAnchorsPivotAndScale) {
    const LayoutCase& c = GetParam();
    GameObject* parent = nullptr;
    if (c.parent) {
        const Layout& p = *c.parent;
        parent = &widget("Parent", p.anchorMin, p.anchorMax, p.pivot, p.position, p.sizeDelta);
        parent->setLocalScale(p.scale);
    }
    const Layout& l = c.layout;
    GameObject& o = widget("W", l.anchorMin, l.anchorMax, l.pivot, l.position, l.sizeDelta, parent);
    o.setLocalScale(l.scale);

    const WidgetRect r = o.getComponent<Widget>()->screenRect(display);
    EXPECT_NEAR(r.min.x, c.screen.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, c.screen.min.y, 1e-3f);
    EXPECT_NEAR(r.size.x, c.screen.size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, c.screen.size.y, 1e-3f);
}

const Vec2 kCentre{0.5f};

// NestedStretch, traced: the parent is 1080 - 80 = 1000 wide and 400 high with its bottom at 100,
// so it covers x 40 to 1040 and y 100 to 500. The child loses 40 on each axis about its centre,
// leaving 960x360 with its left at 60 and its top at 480. Halved and flipped to a top-left origin,
// that is min (30, (1920 - 480) / 2 = 720) and size (480, 180). The lambda turns case names into
// test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, CanvasLayoutTest,
    ::testing::Values(
        LayoutCase{
            "Stretch", {}, {Vec2(0), Vec2(1), kCentre, Vec2(0), Vec2(0)}, {Vec2(0), {540, 960}}},
        // Negative size delta on stretched anchors is a margin: 50 left/right, 100 top/bottom.
        LayoutCase{"StretchMargin",
                   {},
                   {Vec2(0), Vec2(1), kCentre, Vec2(0), {-100, -200}},
                   {{25, 50}, {490, 860}}},
        // The pivot decides where the size delta goes: all to the top and right here.
        LayoutCase{"StretchMarginLowerLeftPivot",
                   {},
                   {Vec2(0), Vec2(1), Vec2(0), Vec2(0), {-100, -200}},
                   {{0, 100}, {490, 860}}},
        LayoutCase{"Centre",
                   {},
                   {kCentre, kCentre, kCentre, Vec2(0), {200, 100}},
                   {{220, 455}, {100, 50}}},
        // Layout y points up: a positive offset moves the widget towards the top of the screen.
        LayoutCase{"CentreOffsetUp",
                   {},
                   {kCentre, kCentre, kCentre, {100, 200}, {200, 100}},
                   {{270, 355}, {100, 50}}},
        LayoutCase{
            "TopLeft", {}, {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}}, {{10, 15}, {100, 50}}},
        LayoutCase{"BottomRight",
                   {},
                   {{1, 0}, {1, 0}, {1, 0}, {-20, 30}, {200, 100}},
                   {{430, 895}, {100, 50}}},
        LayoutCase{
            "TopBand", {}, {{0, 1}, {1, 1}, {0.5f, 1}, Vec2(0), {0, 300}}, {Vec2(0), {540, 150}}},
        LayoutCase{"NestedCorner",
                   Layout{kCentre, kCentre, kCentre, Vec2(0), {400, 400}},
                   {{1, 1}, {1, 1}, {1, 1}, Vec2(0), {100, 50}},
                   {{320, 380}, {50, 25}}},
        LayoutCase{"NestedStretch",
                   Layout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-80, 400}},
                   {Vec2(0), Vec2(1), kCentre, Vec2(0), {-40, -40}},
                   {{30, 720}, {480, 180}}},
        LayoutCase{"ScaledAboutPivot",
                   {},
                   {kCentre, kCentre, kCentre, Vec2(0), {200, 100}, Vec3(2, 2, 1)},
                   {{170, 430}, {200, 100}}},
        // A child of a scaled parent is placed and sized in the parent's scaled space.
        LayoutCase{"ScaledParent",
                   Layout{kCentre, kCentre, kCentre, Vec2(0), {400, 400}, Vec3(0.5f)},
                   {{1, 1}, {1, 1}, {1, 1}, Vec2(0), {100, 50}},
                   {{295, 430}, {25, 12.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    Display display;
    // 0 follows the width alone, 1 the height alone, and values between blend the two ratios.
    float match;
    float scale;
};

// Ratios are taken against 1080x1920, so a square 1080 display gives 1 by width and 1080 / 1920 =
// 0.5625 by height. The blend is sqrt(1 * 0.5625) = 0.75; a plain average, 0.78125, would fail.
TEST(CanvasScale, FollowsTheDisplayByWidthHeightOrBlend) {
    const ScaleCase cases[] = {
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{1080, 1920}, 0.5f, 1.0f},
        {{1080, 1080}, 0.0f, 1.0f},
        {{1080, 1080}, 1.0f, 0.5625f},
        {{1080, 1080}, 0.5f, 0.75f},  // geometric mean of 1 and 0.5625
    };
    for (const ScaleCase& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(c.display), c.scale, 1e-5f)
            << c.display.width << "x" << c.display.height << " match " << c.match;
        // Size and factor must undo each other: at 0.75 the square display measures 1440x1440
        // units, and 1440 * 0.75 = 1080.
        const Vec2 size = canvas.size(c.display);
        EXPECT_NEAR(size.x * c.scale, float(c.display.width), 1e-2f);
        EXPECT_NEAR(size.y * c.scale, float(c.display.height), 1e-2f);
    }
}

TEST(CanvasScale, FittingWithinTakesTheSmallerRatioAndGrowsTheOtherSide) {
    const struct {
        Display display;
        float scale;
        Vec2 size;
    } cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1280, 720}, 0.375f, {3413.33f, 1920}},  // landscape: by the height
        {{540, 1260}, 0.5f, {1080, 2520}},        // a tall phone: by the width
        {{1920, 1080}, 0.5625f, {3413.33f, 1920}},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        canvas.fitWithin = true;
        // For 540x1260 a 0.3 blend of 0.5 and 0.65625 would give about 0.54 instead of the
        // expected 0.5.
        canvas.matchWidthOrHeight = 0.3f;  // ignored
        EXPECT_NEAR(canvas.scaleFactor(c.display), c.scale, 1e-5f) << c.display.width;
        EXPECT_NEAR(canvas.size(c.display).x, c.size.x, 0.01f) << c.display.width;
        EXPECT_NEAR(canvas.size(c.display).y, c.size.y, 0.01f) << c.display.width;
    }
}

TEST(CanvasScale, EmptyDisplayFallsBackToOne) {
    Canvas canvas;
    // Both ratios are 0 here, which is no use as a factor to divide by, so exactly 1 is expected.
    EXPECT_EQ(canvas.scaleFactor(Display{0, 0}), 1.0f);
}

using WidgetSizeTest = UiFixture;

TEST_F(WidgetSizeTest, RectIsRelativeToThePivot) {
    GameObject& o = widget("W", kCentre, kCentre, {0.25f, 1.0f}, {30, 40}, {200, 100});
    const WidgetRect r = o.getComponent<Widget>()->rect();
    // The minimum is the pivot fraction times the size, negated: (-0.25 * 200, -1 * 100). The
    // position (30, 40) plays no part.
    EXPECT_EQ(r.min, Vec2(-50, -100));
    EXPECT_EQ(r.size, Vec2(200, 100));
}

TEST_F(WidgetSizeTest, SetSizeWithCurrentAnchorsKeepsAnchorsAndPivotPlace) {
    // A panel stretched over 80% of the width inside a 900-wide parent.
    GameObject& parent = widget("Parent", kCentre, kCentre, kCentre, Vec2(0), {900, 600});
    GameObject& panel =
        widget("Panel", {0.1f, 0.2f}, {0.9f, 0.8f}, kCentre, {15, 0}, {-20, 0}, &parent);
    Widget& w = *panel.getComponent<Widget>();
    // Taken before the resize. The centre can stay put only because the pivot is the centre; with
    // another pivot it would shift.
    const Vec2 centreBefore = w.screenRect(display).center();

    w.setSizeWithCurrentAnchors(Axis::Horizontal, 378.0f);

    EXPECT_NEAR(w.rect().size.x, 378.0f, 1e-3f);
    EXPECT_NEAR(w.rect().size.y, 360.0f, 1e-3f);  // untouched
    EXPECT_EQ(w.anchorMin, Vec2(0.1f, 0.2f));
    EXPECT_EQ(w.anchorMax, Vec2(0.9f, 0.8f));
    // The anchors span 0.8 * 900 = 720, so a width of 378 is stored as a delta of -342.
    EXPECT_NEAR(w.sizeDelta.x, 378.0f - 720.0f, 1e-3f);
    EXPECT_NEAR(w.screenRect(display).center().x, centreBefore.x, 1e-3f);

    w.setSizeWithCurrentAnchors(Axis::Vertical, 50.0f);
    EXPECT_NEAR(w.rect().size.y, 50.0f, 1e-3f);
}

TEST_F(WidgetSizeTest, StretchedSizeFollowsTheProvidedDisplay) {
    GameObject& o = widget("W", Vec2(0), Vec2(1), kCentre, Vec2(0), Vec2(0));
    Widget& w = *o.getComponent<Widget>();
    canvas->matchWidthOrHeight = 0.0f;
    // Changed after the widget was made: rect() takes no display, so it must pick up the current
    // one at the call. Matching by width gives a factor of 1, hence 2400 units of height.
    display = Display{1080, 2400};  // a taller phone: the canvas grows in height
    EXPECT_NEAR(w.rect().size.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(w.rect().size.y, 2400.0f, 1e-3f);
}

TEST_F(WidgetSizeTest, WidgetCentreIsInScreenPixels) {
    GameObject& o = widget("W", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
    // The corner lies at (10, 15) pixels and the size is 100x50, so the centre is (10 + 50, 15 +
    // 25).
    EXPECT_EQ(widgetCenter(o), std::optional<Vec2>(Vec2(60, 40)));
    GameObject& stray = world.createObject("NotUi");
    EXPECT_EQ(widgetCenter(stray), std::nullopt);
}

TEST_F(WidgetSizeTest, ScriptReadsTheSizeField) {
    GameObject& o = widget("W", {0, 0}, {1, 0}, kCentre, Vec2(0), {-80, 300});
    Fields f;
    o.getComponent<Widget>()->describe(f);
    // The field is called through this pointer below, so a missing one has to stop the test here.
    ASSERT_NE(f.field("size"), nullptr);
    // The script sees the resolved size in canvas units, 1080 - 80 by 300, and not the raw size
    // delta or pixels.
    EXPECT_EQ(std::get<Vec3>((*f.field("size"))()), Vec3(1000, 300, 0));
}

}  // namespace
}  // namespace engine::test
