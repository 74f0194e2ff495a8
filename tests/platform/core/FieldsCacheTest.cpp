// Field lists kept for readers that ask every frame: they read the live instance, are made once
// while the scene's structure holds, and a change of structure never leaves one pointing at a
// deleted component.
#include "CoreFixture.h"

using coretest::CoreTest;

namespace engine::test {
namespace {

class Counted : public ComponentOf<Counted> {
public:
    const char* typeName() const override { return "Counted"; }
    void describe(Fields& f) override {
        ++describes;
        f.add("value", value);
    }
    int value = 0;
    int describes = 0;
};

class FieldsCacheTest : public CoreTest {
protected:
    void SetUp() override {
        build([this](World& w) {
            first = &w.createObject("holder").addComponent<Counted>();
            first->value = 1;
        });
        runFrames(1);
    }
    std::int64_t read(const Component& c) {
        const Fields::Getter* getter = cache.of(c).field("value");
        return getter ? std::get<std::int64_t>((*getter)()) : -1;
    }
    FieldsCache cache;
    Counted* first{};
};

TEST_F(FieldsCacheTest, DescribesOnceWhileTheStructureHoldsAndReadsTheLiveValue) {
    EXPECT_EQ(read(*first), 1);
    first->value = 5;
    runFrames(3);
    EXPECT_EQ(read(*first), 5);
    EXPECT_EQ(first->describes, 1);
    world.createObject("newcomer");
    EXPECT_EQ(read(*first), 5);
    EXPECT_EQ(first->describes, 2) << "made again after the structure changed";
}

TEST_F(FieldsCacheTest, ANewcomerAfterADeletionIsDescribedAfresh) {
    EXPECT_EQ(read(*first), 1);
    world.destroy(first->object());
    runFrames(1);
    // The newcomer may take the deleted component's address: its own list must be read.
    Counted& second = world.createObject("holder").addComponent<Counted>();
    second.value = 9;
    EXPECT_EQ(read(second), 9);
    EXPECT_EQ(second.describes, 1);
}

}  // namespace
}  // namespace engine::test
