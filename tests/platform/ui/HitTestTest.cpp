#include "UiFixture.h"
#include "platform/ui/UiHitTest.h"

namespace engine::test {
namespace {

using HitTestTest = UiFixture;

// All the widgets below overlap at the screen centre.
const Vec2 kCentrePx{270, 480};

TEST_F(HitTestTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& first = image("First", Vec2(0), {400, 400});
    GameObject& second = image("Second", Vec2(0), {400, 400});
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &second);

    GameObject& child = image("Child", Vec2(0), {100, 100}, &first);
    // The child is drawn after its parent but before the parent's later sibling.
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &second);
    second.setActive(false);
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &child);
    // Outside the child, its parent is hit.
    EXPECT_EQ(raycastUi(world, display, screenOf({150, 0})), &first);
    // Outside everything: nothing.
    EXPECT_EQ(raycastUi(world, display, screenOf({300, 0})), nullptr);
}

TEST_F(HitTestTest, LaterCanvasesBySortOrderAreOnTop) {
    image("Under", Vec2(0), {400, 400});
    canvas->sortOrder = 5;  // made first, yet drawn last
    GameObject& otherCanvas = world.createObject("Other");
    otherCanvas.addComponent<Canvas>().sortOrder = 1;
    GameObject& over = image("Over", Vec2(0), {400, 400}, &otherCanvas);

    EXPECT_NE(raycastUi(world, display, kCentrePx), &over);
    canvas->sortOrder = 0;
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &over);
}

TEST_F(HitTestTest, OnlyActiveRaycastTargetsAreHit) {
    GameObject& below = image("Below", Vec2(0), {400, 400});

    GameObject& inactive = image("Inactive", Vec2(0), {400, 400});
    inactive.setActive(false);
    GameObject& noTarget = image("NoTarget", Vec2(0), {400, 400});
    noTarget.getComponent<ImageWidget>()->raycastTarget = false;
    GameObject& disabled = image("Disabled", Vec2(0), {400, 400});
    disabled.getComponent<ImageWidget>()->enabled = false;
    GameObject& label = widget("Label", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {400, 400});
    label.addComponent<Text>().text = "Score";  // labels let the pointer through by default
    GameObject& bare = widget("Bare", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {400, 400});
    (void)bare;  // a widget with no graphic is not a target

    EXPECT_EQ(raycastUi(world, display, kCentrePx), &below);

    // A deactivated parent hides its whole subtree.
    GameObject& holder = widget("Holder", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    GameObject& inHolder = image("InHolder", Vec2(0), {400, 400}, &holder);
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &inHolder);
    holder.setActive(false);
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &below);
}

TEST_F(HitTestTest, ButtonsAreTargetsEvenWithoutAGraphicAndWhenSwitchedOff) {
    image("Below", Vec2(0), {400, 400});
    GameObject& b = widget("Button", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {100, 100});
    b.addComponent<Button>().interactable = false;
    EXPECT_EQ(raycastUi(world, display, kCentrePx), &b);
}

TEST_F(HitTestTest, EdgesBelongToOneWidgetOnly) {
    GameObject& left = widget("L", {0, 0}, {0.5f, 1}, Vec2(0.5f), Vec2(0), Vec2(0));
    left.addComponent<ImageWidget>();
    GameObject& right = widget("R", {0.5f, 0}, {1, 1}, Vec2(0.5f), Vec2(0), Vec2(0));
    right.addComponent<ImageWidget>();
    right.getComponent<ImageWidget>()->raycastTarget = false;  // so the later one cannot win
    EXPECT_EQ(raycastUi(world, display, {269.9f, 10}), &left);
    EXPECT_EQ(raycastUi(world, display, {270.0f, 10}), nullptr);
}

}  // namespace
}  // namespace engine::test
