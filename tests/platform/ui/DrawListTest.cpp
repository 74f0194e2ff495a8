/*
 * Tests the flat list of draw items collected from the world's canvases: its order, what is left
 * out, and the screen-space values each item carries. Each test builds widgets through the
 * fixture, collects the list for the fixture's display and checks the items by index, so the order
 * of creation matters. The button tests also queue pointer input and run a frame before collecting
 * again, since the pressed look depends on delivered input. Sizes are given in canvas units and
 * come out halved in pixels.
 */
#include "UiFixture.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiHitTest.h"

namespace engine::test {
namespace {

using DrawListTest = UiFixture;

// Reduces a list to its object ids in draw order, so that order and omissions can be checked with
// one comparison.
std::vector<std::uint64_t> ids(const std::vector<UiDrawItem>& items) {
    std::vector<std::uint64_t> out;
    for (const UiDrawItem& i : items) out.push_back(i.objectId);
    return out;
}

TEST_F(DrawListTest, OrderIsCanvasSortThenParentsBeforeChildrenThenSiblings) {
    GameObject& back = world.createObject("Back");
    back.addComponent<Canvas>().sortOrder = -1;  // made after the main canvas, drawn first
    GameObject& backdrop = image("Backdrop", Vec2(0), {100, 100}, &back);

    GameObject& a = image("A", Vec2(0), {400, 400});
    GameObject& a1 = image("A1", Vec2(0), {100, 100}, &a);
    GameObject& a2 = image("A2", Vec2(0), {100, 100}, &a);
    GameObject& b = image("B", Vec2(0), {400, 400});
    // An object with no widget passes its children through.
    GameObject& group = world.createObject("Group", &b);
    GameObject& b1 = image("B1", Vec2(0), {100, 100}, &group);

    // The walk is depth first: A's children come before A's sibling B, and B1 takes its place
    // under B although Group itself yields no item.
    EXPECT_EQ(
        ids(collectUiDrawList(world, display)),
        (std::vector<std::uint64_t>{backdrop.id(), a.id(), a1.id(), a2.id(), b.id(), b1.id()}));
}

TEST_F(DrawListTest, InvisibleGraphicsAreLeftOut) {
    playArea();  // fully transparent
    GameObject& off = image("Off", Vec2(0), {100, 100});
    off.getComponent<ImageWidget>()->enabled = false;
    GameObject& hidden = image("Hidden", Vec2(0), {100, 100});
    hidden.setActive(false);
    GameObject& empty = widget("Empty", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {100, 100});
    // Active and enabled, but its string is left unset, so there is nothing to draw.
    empty.addComponent<Text>();
    // A height of zero covers no pixels, even though the width is 100.
    image("Flat", Vec2(0), {100, 0});
    GameObject& shown = image("Shown", Vec2(0), {100, 100});

    const auto items = collectUiDrawList(world, display);
    // Comparing the whole list, and not just looking for the shown image, makes any unwanted item
    // fail the test.
    EXPECT_EQ(ids(items), std::vector<std::uint64_t>{shown.id()});
}

TEST_F(DrawListTest, ItemsCarryScreenSizesAndTheirGraphicsSettings) {
    GameObject& img = image("Img", Vec2(0), {200, 100});
    img.getComponent<ImageWidget>()->cornerRadius = 40;
    img.getComponent<ImageWidget>()->color = Color(1, 0, 0, 1);

    GameObject& raw = widget("Thumb", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {300, 500});
    raw.addComponent<RawImage>().texture = 7;

    GameObject& label = widget("Label", {0, 1}, {1, 1}, {0.5f, 1}, Vec2(0), {0, 200});
    Text& text = label.addComponent<Text>();
    text.text = "New Best Score!\nPrevious Best: 12";
    // Font size, corner radius and outline width are canvas units like the rectangle, so they
    // scale with it: 64 becomes 32, 40 becomes 20 and 6 becomes 3.
    text.fontSize = 64;
    text.alignment = HorizontalAlignment::Left;
    text.verticalAlignment = VerticalAlignment::Top;
    text.outlineWidth = 6;

    const auto items = collectUiDrawList(world, display);
    // An assert, because the checks below index the list.
    ASSERT_EQ(items.size(), 3u);

    EXPECT_EQ(items[0].kind, UiDrawKind::Rect);
    EXPECT_EQ(items[0].rect.min, Vec2(220, 455));
    EXPECT_EQ(items[0].rect.size, Vec2(100, 50));
    EXPECT_EQ(items[0].cornerRadius, 20.0f);
    EXPECT_EQ(items[0].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(items[0].dimmed);

    EXPECT_EQ(items[1].kind, UiDrawKind::RawImage);
    EXPECT_EQ(items[1].texture, 7u);

    EXPECT_EQ(items[2].kind, UiDrawKind::Text);
    EXPECT_EQ(items[2].text, text.text);
    EXPECT_EQ(items[2].rect.min, Vec2(0, 0));
    EXPECT_EQ(items[2].rect.size, Vec2(540, 100));
    EXPECT_EQ(items[2].fontSize, 32.0f);
    EXPECT_EQ(items[2].outlineWidth, 3.0f);
    EXPECT_EQ(items[2].alignment, HorizontalAlignment::Left);
    EXPECT_EQ(items[2].verticalAlignment, VerticalAlignment::Top);
    // Neither flag is set above, so these two lines pin what a Text yields when only its outline
    // width is given.
    EXPECT_TRUE(items[2].bold);
    EXPECT_TRUE(items[2].outline);
}

TEST_F(DrawListTest, SwitchedOffButtonIsDimmedWithItsLabelAndPressedOneIsTinted) {
    int clicks = 0;
    Button& b = button("Button", Vec2(0), {400, 200}, clicks);
    b.object().getComponent<ImageWidget>()->color = Color(0.2f, 0.4f, 1.0f, 1.0f);
    GameObject& label =
        widget("Label", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), &b.object());
    label.addComponent<Text>().text = "Play";
    // Drawn after the button but not inside it, which shows that the tint ends with the button's
    // own subtree.
    GameObject& sibling = image("Sibling", {0, 500}, {100, 100});

    b.interactable = false;
    auto items = collectUiDrawList(world, display);
    ASSERT_EQ(items.size(), 3u);
    // The tint multiplies the graphic's own colour instead of replacing it.
    EXPECT_EQ(items[0].color, Color(0.2f, 0.4f, 1.0f, 1.0f) * b.disabledTint);
    EXPECT_TRUE(items[0].dimmed);
    EXPECT_EQ(items[1].color, b.disabledTint);  // the white label dims with its button
    EXPECT_TRUE(items[1].dimmed);
    EXPECT_EQ(items[2].objectId, sibling.id());
    EXPECT_EQ(items[2].color, Color(1.0f));
    EXPECT_FALSE(items[2].dimmed);

    b.interactable = true;
    input.pointerDown(screenOf({0, 0}));
    // Input is only queued until a frame runs; collecting the list before that would still show
    // the button at rest.
    frame();
    items = collectUiDrawList(world, display);
    EXPECT_EQ(items[0].color, Color(0.2f, 0.4f, 1.0f, 1.0f) * b.pressedTint);
    EXPECT_FALSE(items[0].dimmed);
    // Slid off: drawn as at rest again.
    input.pointerMove(screenOf({0, 700}));
    // The pointer is still down here. The tint goes because the pointer left the button, not
    // because of a release.
    frame();
    items = collectUiDrawList(world, display);
    EXPECT_EQ(items[0].color, Color(0.2f, 0.4f, 1.0f, 1.0f));
}

// A pressed button draws squashed about its own centre, with what it holds; the press is
// still read against the button's full size, so a finger near its edge does not slip off.
TEST_F(DrawListTest, PressedButtonSquashesAboutItsCentreButKeepsItsHitArea) {
    int clicks = 0;
    Button& b = button("Button", Vec2(0), {400, 200}, clicks);
    GameObject& label =
        widget("Label", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), &b.object());
    label.addComponent<Text>().text = "Play";
    // Baseline taken before the press; every later size is compared with it.
    const auto rest = collectUiDrawList(world, display);
    ASSERT_EQ(rest.size(), 2u);

    input.pointerDown(screenOf({0, 0}));
    frame();
    const auto pressed = collectUiDrawList(world, display);
    ASSERT_EQ(pressed.size(), 2u);
    // Item 0 is the button and item 1 its label. The label is stretched over the button, so both
    // share a centre and must shrink alike.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(pressed[i].rect.center().x, rest[i].rect.center().x, 1e-3f);
        EXPECT_NEAR(pressed[i].rect.center().y, rest[i].rect.center().y, 1e-3f);
        EXPECT_LT(pressed[i].rect.size.x, rest[i].rect.size.x);
        EXPECT_GT(pressed[i].rect.size.x, 0.9f * rest[i].rect.size.x) << "a small squash";
        EXPECT_LT(pressed[i].rect.size.y / rest[i].rect.size.y,
                  pressed[i].rect.size.x / rest[i].rect.size.x)
            << "flatter than narrower";
    }
    // The glyphs have to shrink too, or the text would no longer fit its squashed rectangle in the
    // same way.
    EXPECT_LT(pressed[1].fontSize, rest[1].fontSize);

    // Just inside the unsquashed edge: still the button, and the release clicks it.
    const Vec2 edge = rest[0].rect.min + Vec2(2.0f, rest[0].rect.size.y * 0.5f);
    // The button is 200x100 pixels with its corner at (170, 430), so this point is (172, 480). It
    // is tested while the button is still pressed and therefore drawn smaller.
    EXPECT_EQ(raycastUi(world, display, edge), &b.object());
    input.pointerMove(edge);
    frame();
    input.pointerUp(edge);
    frame();
    EXPECT_EQ(clicks, 1);
    // The squash lasts only as long as the press, so the full width is back after the release.
    const auto after = collectUiDrawList(world, display);
    EXPECT_FLOAT_EQ(after[0].rect.size.x, rest[0].rect.size.x);
}

TEST_F(DrawListTest, ScriptReadsTheWidgetFields) {
    GameObject& o = image("Button", Vec2(0), {100, 100});
    o.getComponent<ImageWidget>()->color = Color(1, 0, 0, 1);
    o.addComponent<Button>().interactable = false;
    Text& t = o.addComponent<Text>();
    t.text = "Exit?";

    Fields f;
    // All components describe themselves into the same Fields, so a script finds image, button,
    // text and widget values by name in one place.
    for (auto& c : o.components()) c->describe(f);
    // std::get throws if a field holds another type, so these lines check the type as well as the
    // value.
    EXPECT_EQ(std::get<Vec4>((*f.field("color"))()), Vec4(1, 0, 0, 1));
    EXPECT_EQ(std::get<bool>((*f.field("interactable"))()), false);
    EXPECT_EQ(std::get<std::string>((*f.field("text"))()), "Exit?");
    EXPECT_EQ(std::get<Vec3>((*f.field("size"))()), Vec3(100, 100, 0));
}

}  // namespace
}  // namespace engine::test
