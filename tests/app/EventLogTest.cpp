// The event log's watches: one event a change, and a watched field that follows the scene as
// components come and go (the log keeps each field list between structure changes).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/script/EventLog.h"
#include "platform/core/World.h"

namespace tumbleseat::test {
namespace {

class Counter : public engine::ComponentOf<Counter> {
public:
    explicit Counter(int v = 0) : value(v) {}
    const char* typeName() const override { return "Counter"; }
    void describe(engine::Fields& f) override { f.add("value", value); }
    int value;
};

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setSceneBuilder([this](engine::World& w) {
            counter = &w.createObject("Holder").addComponent<Counter>(1);
        });
        world.loadScene();
        log.watch("value", "Counter.value");
        log.watch("held", "Holder.active");
    }
    void TearDown() override { std::fclose(sink); }

    /// The lines written since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        std::fflush(sink);
        std::fseek(sink, read, SEEK_SET);
        char buf[512];
        while (std::fgets(buf, sizeof buf, sink)) out.emplace_back(buf);
        read = std::ftell(sink);
        return out;
    }

    std::FILE* sink = std::tmpfile();
    long read = 0;
    engine::World world;
    EventLog log{sink};
    Counter* counter = nullptr;
};

TEST_F(EventLogTest, WritesOnceForEachChange) {
    log.poll(world);
    auto first = lines();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0].find(R"("event":"value")"), std::string::npos);
    EXPECT_NE(first[0].find(R"("value":1)"), std::string::npos);
    EXPECT_NE(first[1].find(R"("value":true)"), std::string::npos);
    log.poll(world);
    EXPECT_TRUE(lines().empty());
    counter->value = 4;
    log.poll(world);
    auto changed = lines();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_NE(changed[0].find(R"("value":4)"), std::string::npos);
}

// Whatever a text holds (bytes that are not UTF-8, control bytes, in a value or nested in a
// list), the line is valid JSON with the text quoted as echoed script text is.
TEST_F(EventLogTest, EveryTextIsQuotedIntoValidJson) {
    log.write("share", {{"savedTo", "Spiele/j\xf6rg/Shared"},
                        {"detail", {{"nested", {"\x1b[31m", "plain"}}}}});
    const auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_TRUE(nlohmann::json::accept(written[0])) << written[0];
    const auto line = nlohmann::json::parse(written[0]);
    EXPECT_EQ(line["savedTo"], "Spiele/j\\xf6rg/Shared");
    EXPECT_EQ(line["detail"]["nested"][0], "\\x1b[31m");
    EXPECT_EQ(line["detail"]["nested"][1], "plain");
}

TEST_F(EventLogTest, FollowsAReplacedComponentAndTheObjectsOwnProperties) {
    log.poll(world);
    lines();
    // The watched component goes and another takes its place on a new object.
    world.destroy(*counter);
    world.runFrame(1 / 60.0);
    world.createObject("Other").addComponent<Counter>(9);
    world.find("Holder")->setActive(false);
    log.poll(world);
    const auto after = lines();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0].find(R"("value":9)"), std::string::npos) << after[0];
    EXPECT_NE(after[1].find(R"("value":false)"), std::string::npos) << after[1];
}

}  // namespace
}  // namespace tumbleseat::test
