// Templates and their copies: deep, with behaviours and their values, awoken at once.
#include <glm/gtc/epsilon.hpp>

#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::entriesEndingWith;
using coretest::indexOf;
using coretest::Log;
using coretest::Recorder;

namespace engine::test {
namespace {

// Builds one small template tree and checks what copying it gives: objects that own their values,
// answer to lookups and wake inside the instantiate call. SetUp makes the tree and a turned holder
// before the tests run. The tests then read the Recorder counters for what happened to one
// behaviour, and the shared log for the order across several. The last test needs copies made
// inside a scene builder, so it sets up a World and a log of its own.
class TemplateTest : public CoreTest {
protected:
    // Template "T" (tag, layer, value 7) with child "C" holding "D" (value 3), made inactive.
    void SetUp() override {
        build([this](World& w) {
            tmpl = &w.createTemplate("T");
            tmpl->setTag("Chair");
            tmpl->setLayer(4);
            tmpl->setLocalScale(Vec3(0.5f));
            tmpl->addComponent<Recorder>(&log, "T").value = 7;
            GameObject& c = w.createObject("C", tmpl);  // a child of a template is a template
            c.setLocalPosition({0, 1, 0});
            GameObject& d = w.createObject("D", &c);
            d.addComponent<Recorder>(&log, "D").value = 3;
            inactive = &w.createObject("E", tmpl);
            // E is switched off by its own flag, so its copy has to stay asleep even when the copy
            // of T around it is active.
            inactive->setActive(false);
            inactive->addComponent<Recorder>(&log, "E");
            holder = &w.createObject("holder");
            // The holder stands away from the origin and is turned, so a world pose wrongly taken
            // as local would land near x = 10 instead of x = 1.
            holder->setLocalPosition({10, 0, 0});
            holder->setLocalEulerAngles({0, 90, 0});
        });
    }
    GameObject *tmpl{}, *inactive{}, *holder{};
};

TEST_F(TemplateTest, TemplatesAreNeverSteppedNorFound) {
    runFrames(10);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_TRUE(tmpl->child(0)->isTemplate());
    EXPECT_EQ(world.find("T"), nullptr);
    EXPECT_EQ(world.findComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.findWithTag("Chair"), nullptr);
}

TEST_F(TemplateTest, CopyIsDeepWithComponentValues) {
    GameObject& copy = world.instantiate(*tmpl);
    ASSERT_NE(&copy, tmpl);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(world.find("T"), &copy);
    EXPECT_EQ(copy.tag(), "Chair");
    EXPECT_EQ(copy.layer(), 4);
    EXPECT_EQ(copy.localScale(), Vec3(0.5f));
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.find("C/D")->name(), "D");
    EXPECT_NE(copy.find("C/D"), tmpl->find("C/D"));
    EXPECT_EQ(copy.find("C")->localPosition(), Vec3(0, 1, 0));
    EXPECT_FALSE(copy.find("E")->activeSelf()) << "own activity is copied";

    Recorder* top = copy.getComponent<Recorder>();
    Recorder* deep = copy.find("C/D")->getComponent<Recorder>();
    ASSERT_TRUE(top && deep);
    EXPECT_EQ(top->value, 7);
    EXPECT_EQ(deep->value, 3);
    // Equal values alone would not show this: a copied behaviour must point back at its new owner,
    // not at the object in the template.
    EXPECT_EQ(&top->object(), &copy);
    EXPECT_EQ(&deep->object(), copy.find("C/D"));

    // Copies and the template are independent afterwards.
    top->value = 100;
    // Both directions are tried: the 100 must not reach the template, so the next copy reads 8,
    // and the 8 must not reach the earlier copy.
    tmpl->getComponent<Recorder>()->value = 8;
    EXPECT_EQ(world.instantiate(*tmpl).getComponent<Recorder>()->value, 8);
    EXPECT_EQ(top->value, 100);
}

TEST_F(TemplateTest, CopyAwakesInsideInstantiateAndStartsBeforeFirstUpdate) {
    runFrames(2);
    GameObject& copy = world.instantiate(*tmpl);
    EXPECT_EQ(entriesEndingWith(log, ".awake"), (Log{"T.awake", "D.awake"}))
        << "the inactive child E waits for its activation";
    EXPECT_TRUE(entriesEndingWith(log, ".start").empty());
    runFrames(1);
    EXPECT_LT(indexOf(log, "T.start"), indexOf(log, "T.update"));
    EXPECT_LT(indexOf(log, "D.start"), indexOf(log, "D.update"));
    EXPECT_EQ(copy.getComponent<Recorder>()->starts, 1);
    EXPECT_EQ(tmpl->getComponent<Recorder>()->awakes, 0) << "the template itself never wakes";
}

TEST_F(TemplateTest, CopyAtWorldPoseUnderParent) {
    const Vec3 pos(1, 2, 3);
    // A turn about y leaves C's offset on the y axis, so only T's scale shows in it: (0, 1, 0)
    // times 0.5 gives (0, 0.5, 0).
    const Quat rot = eulerToQuat({0, 30, 0});
    GameObject& copy = world.instantiate(*tmpl, pos, rot, holder);
    EXPECT_EQ(copy.parent(), holder);
    EXPECT_EQ(holder->child(0), &copy);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(copy.position(), pos, 1e-4f)));
    EXPECT_NEAR(std::abs(glm::dot(copy.rotation(), rot)), 1.0f, 1e-5f);
    // The child follows at its local offset, turned with the copy.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(copy.find("C")->position(), pos + Vec3(0, 0.5f, 0), 1e-4f)));

    // Under an inactive parent the copy exists but does not wake until activated.
    holder->setActive(false);
    // The first copy has already logged its awakes, which would fail the empty check below.
    log.clear();
    GameObject& hidden = world.instantiate(*tmpl, holder);
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_TRUE(log.empty());
    holder->setActive(true);
    EXPECT_EQ(hidden.getComponent<Recorder>()->awakes, 1);
}

TEST_F(TemplateTest, CopyOfALiveObjectIsAFreshObject) {
    GameObject& first = world.instantiate(*tmpl);
    runFrames(3);  // awoken, started, updated
    log.clear();
    GameObject& second = world.instantiate(first);
    Recorder* r = second.getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    // The source already counts one awake, so a copy that took its counters along would read 2.
    EXPECT_EQ(r->awakes, 1) << "its creation step runs for the copy too";
    runFrames(2);
    EXPECT_EQ(r->starts, 1);
    EXPECT_EQ(r->updates, 2) << "the copy is stepped like any object";
    EXPECT_EQ(second.find("C/D")->getComponent<Recorder>()->updates, 2);
}

TEST_F(TemplateTest, CopiesMadeWhileBuildingWakeWithTheScene) {
    World w2;
    Log log2;
    Recorder* copied = nullptr;
    w2.setSceneBuilder([&](World& w) {
        GameObject& t = w.createTemplate("t");
        t.addComponent<Recorder>(&log2, "t");
        copied = w.instantiate(t).getComponent<Recorder>();
        EXPECT_EQ(copied->awakes, 0) << "no creation step before the scene is complete";
        w.createObject("after");
        // The hook is set after "after" exists but before the copy wakes. Finding that later
        // object shows that waking waits for the whole scene, not just for the copy.
        copied->onAwake = [&](Recorder& self) { EXPECT_NE(self.world().find("after"), nullptr); };
    });
    w2.loadScene();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->awakes, 1);
}

}  // namespace
}  // namespace engine::test
