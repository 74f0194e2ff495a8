/*
 * Checks the JSON form of a record: an array with one entry per member, in the order of the file.
 * Fixed positions are compared with the distinct values of distinctRecord, so an entry out of
 * place shows up.
 */
#include <gtest/gtest.h>

#include "SaveTestData.h"
#include "game/save/PlayerRecordDump.h"

namespace tumbleseat::test {
namespace {

TEST(PlayerRecordDump, ListsEveryMemberWithItsFieldAndValue) {
    tumbleseat::PlayerRecord r = distinctRecord();
    const nlohmann::json dump = tumbleseat::toJson(r);
    ASSERT_TRUE(dump.is_array());
    ASSERT_EQ(dump.size(), 22u);

    EXPECT_EQ(
        dump[0],
        (nlohmann::json{
            {"member", "O928628"}, {"type", "int32"}, {"field", "bestScore"}, {"value", 1001}}));
    EXPECT_EQ(dump[4]["value"], std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(dump[12]["field"], "lastUnlockedChairColor");
    EXPECT_EQ(dump[13]["member"], "O729547");
    EXPECT_EQ(dump[13]["type"], "int64");
    // This value is above 2^53 and would be rounded if the dump passed it through a double.
    EXPECT_EQ(dump[13]["value"].get<std::int64_t>(), 638'512'345'678'901'234LL);
    EXPECT_EQ(dump[14]["field"], "coins (negated)");
    EXPECT_EQ(dump[14]["value"].get<float>(), 46.25f);
    EXPECT_EQ(dump[18]["field"], "soundOn");
    EXPECT_EQ(dump[18]["value"], false);
    EXPECT_EQ(dump[20]["value"], true);
    EXPECT_EQ(dump[21]["member"], "savedPromotedGame");
    EXPECT_EQ(dump[21]["type"], "string");
    // A string that is not set keeps its entry, with a JSON null as the value.
    EXPECT_TRUE(dump[21]["value"].is_null());

    r.savedPromotedGame = "other";
    EXPECT_EQ(tumbleseat::toJson(r)[21]["value"], "other");
}

}  // namespace
}  // namespace tumbleseat::test
