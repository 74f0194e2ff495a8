// References that outlive what they refer to: they read null, never a freed object, and never
// a newcomer made after it.
#include "CoreFixture.h"
#include "platform/core/Ref.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Other;

namespace engine::test {
namespace {

class RefTest : public CoreTest {
protected:
    void SetUp() override {
        build([this](World& w) {
            holder = &w.createObject("holder");
            copy = &w.createObject("copy", holder);
            copy->addComponent<Other>();
            prefab = &w.createTemplate("template");
            prefab->addComponent<Other>();
        });
        runFrames(1);
    }
    GameObject *holder{}, *copy{}, *prefab{};
};

TEST_F(RefTest, AnObjectReadsNullOnceDeletedAtTheEndOfItsFrame) {
    ObjectRef ref = copy;
    ComponentRef<Other> part = copy->getComponent<Other>();
    ASSERT_EQ(ref.get(), copy);
    ASSERT_EQ(part.get(), copy->getComponent<Other>());

    // Destroyed with its parent, as the stack's chairs go with their container.
    world.destroy(*holder);
    EXPECT_EQ(ref.get(), copy) << "still there until the end of the frame";
    runFrames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(part.get(), nullptr);
    EXPECT_FALSE(ref);

    // Objects made after it, at what may be the same address, are not it.
    for (int i = 0; i < 8; ++i)
        world.createObject("copy", world.find("holder")).addComponent<Other>();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(part.get(), nullptr);
}

TEST_F(RefTest, AComponentReadsNullOnceDeletedWhileItsObjectLives) {
    ComponentRef<Other> part = copy->getComponent<Other>();
    world.destroy(*copy->getComponent<Other>());
    runFrames(1);
    EXPECT_EQ(part.get(), nullptr);
    // A new component of the same class on the same object is another component.
    Other& again = copy->addComponent<Other>();
    EXPECT_EQ(part.get(), nullptr);
    EXPECT_EQ(ComponentRef<Other>(&again).get(), &again);
}

TEST_F(RefTest, ACopyOfATemplateIsANewObjectWithNewComponents) {
    GameObject& first = world.instantiate(*prefab);
    ObjectRef ref = first;
    ComponentRef<Other> part = first.getComponent<Other>();
    GameObject& second = world.instantiate(first);
    EXPECT_NE(second.id(), first.id());
    EXPECT_NE(second.getComponent<Other>()->id(), first.getComponent<Other>()->id());
    world.destroy(first);
    runFrames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(part.get(), nullptr);
}

TEST_F(RefTest, EverythingReadsNullAfterASceneReload) {
    ObjectRef ref = copy;
    ComponentRef<Other> part = copy->getComponent<Other>();
    ObjectRef unset;
    world.reloadScene();
    runFrames(1);
    ASSERT_NE(world.find("holder/copy"), nullptr) << "the new scene has its own";
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(part.get(), nullptr);
    EXPECT_EQ(unset.get(), nullptr);
}

}  // namespace
}  // namespace engine::test
