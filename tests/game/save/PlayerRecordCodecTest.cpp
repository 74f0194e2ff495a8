/*
 * Tests the save codec on bytes in memory, from three sides. Records are encoded and decoded
 * again; the encoder's output is compared with files that NrbfFile builds independently and with
 * literal bytes at fixed offsets; and the decoder is given files with a single part changed, cut
 * short or filled with noise. Nearly all cases start from distinctRecord, whose differing values
 * reveal a field read from the wrong place. Refusals are mostly checked by their message too, so
 * that a file turned down for an unrelated reason does not pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "SaveTestData.h"
#include "game/save/PlayerRecordCodec.h"

namespace tumbleseat::test {
namespace {

using tumbleseat::decodePlayerRecord;
using tumbleseat::encodePlayerRecord;
using tumbleseat::PlayerRecord;

// Copies n bytes from offset at as text; at + n must not go past the end of b.
std::string str(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// ---- round trips ----

TEST(PlayerRecordCodec, RoundTripsEveryMember) {
    std::vector<PlayerRecord> records{PlayerRecord{}, distinctRecord()};
    // One-hot booleans: a swap between two flags cannot hide behind equal values.
    for (int i = 0; i < 6; ++i) {
        PlayerRecord r = distinctRecord();
        bool* flags[] = {&r.recOn,        &r.soundOn,        &r.unlockSeen,
                         &r.userWantedAd, &r.userSharedGame, &r.understoodKickWarning};
        // With i = 1 only soundOn is true, so reading it into unlockSeen would change two fields
        // and fail the comparison.
        for (int k = 0; k < 6; ++k) *flags[k] = (k == i);
        records.push_back(r);
    }
    PlayerRecord withString = distinctRecord();
    // The accented letters and the tick take several bytes each in UTF-8, so a length counted in
    // characters would cut the string short.
    withString.savedPromotedGame = "Ünïcödé ✓ game";
    records.push_back(withString);

    for (const PlayerRecord& r : records) {
        auto decoded = decodePlayerRecord(encodePlayerRecord(r));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(*decoded.record, r);
    }
}

// A round trip cannot see a mistake that encoder and decoder share, such as two swapped names.
// This compares with a file built without the encoder.
TEST(PlayerRecordCodec, EncoderWritesTheLayoutSpelledOutMemberByMember) {
    EXPECT_EQ(encodePlayerRecord(distinctRecord()), canonicalFile(distinctRecord()).build());
}

// Offsets follow from the field sizes: the header is one kind byte and four int32, 17 bytes in
// all. Each string here is shorter than 128 bytes, so its length takes one byte.
TEST(PlayerRecordCodec, AnchorBytesOfAKnownRecord) {
    const Bytes b = encodePlayerRecord(distinctRecord());
    // Header: kind 0, root id 1, header id -1, version 1.0.
    const Bytes header{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GT(b.size(), 200u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 17), header);
    // Library record: kind 12, id 2, then a 70-byte name.
    EXPECT_EQ(b[17], 12);
    EXPECT_EQ(Bytes(b.begin() + 18, b.begin() + 22), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(b[22], 70);
    EXPECT_EQ(str(b, 23, 70),
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Class record: kind 5, object id 1, the class name, 22 members, the first name.
    EXPECT_EQ(b[93], 5);
    EXPECT_EQ(Bytes(b.begin() + 94, b.begin() + 98), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(b[98], 15);
    EXPECT_EQ(str(b, 99, 15), "main+PlayerData");
    EXPECT_EQ(Bytes(b.begin() + 114, b.begin() + 118), (Bytes{22, 0, 0, 0}));
    EXPECT_EQ(b[118], 7);
    EXPECT_EQ(str(b, 119, 7), "O928628");
    // Tail: ticks, coins, six flags, ObjectNull, MessageEnd.
    const std::size_t n = b.size();
    // Counted from the end: 8 bytes of ticks, 4 of coins, 6 flags and 2 closing records make 20.
    EXPECT_EQ(Bytes(b.end() - 20, b.end() - 12), le<std::int64_t>(638'512'345'678'901'234LL));
    EXPECT_EQ(Bytes(b.end() - 12, b.end() - 8), (Bytes{0x00, 0x00, 0x39, 0x42}));  // 46.25f
    EXPECT_EQ(Bytes(b.end() - 8, b.end()), (Bytes{1, 0, 1, 0, 0, 1, 10, 11}));
    // Header 17, library record 76, class start 25, names 186 (21 of 8 bytes and one of 18),
    // binary types 22, primitive types 21, library id 4, values 71 and the end record 1 add up to
    // 423.
    EXPECT_EQ(n, 423u);
}

TEST(PlayerRecordCodec, FindsMembersByNameInAnyOrder) {
    NrbfFile f = canonicalFile(distinctRecord());
    // Names, types and values are all written from this list, so they move together and the file
    // stays consistent; only a decoder that relies on position would fail.
    std::reverse(f.members.begin(), f.members.end());
    auto decoded = decodePlayerRecord(f.build());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(*decoded.record, distinctRecord());
}

TEST(PlayerRecordCodec, AcceptsWhatOtherWritersVaryIn) {
    NrbfFile f = canonicalFile(distinctRecord());
    f.find("savedPromotedGame")->value = objectString(3, "hey");
    f.libraryName = "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    f.libraryId = 7;
    // The class record has to name the same library id as the library record; changing only one of
    // them is refused, as the ClassNamesOtherLibrary case shows.
    f.classLibraryId = 7;
    f.headerId = 0;
    auto decoded = decodePlayerRecord(f.build());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.record->savedPromotedGame, "hey");
    EXPECT_EQ(decoded.record->bestScore, 1001);
}

// ---- refusals ----

struct BrokenCase {
    // Doubles as the gtest case name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    // Edits the parts before build() turns them into bytes, so lengths and counts follow the
    // change unless the case overrides them.
    std::function<void(NrbfFile&)> breakFile;
    const char* expectedError;  // a part of the message that names the fault

    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }
};

class PlayerRecordRefusal : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(PlayerRecordRefusal, NamesTheFault) {
    NrbfFile f = canonicalFile(distinctRecord());
    GetParam().breakFile(f);
    auto decoded = decodePlayerRecord(f.build());
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error.find(GetParam().expectedError), std::string::npos) << decoded.error;
}

Member i32Member(const char* name, std::int32_t v) { return {name, kPrimitive, kI32, le(v)}; }

// Each entry changes a valid file and gives a part of the message it must cause. In
// CountBeyondNames the count says 23 but 22 names follow, so the decoder takes the first binary
// type byte, 0, for the length of one more name and finds an empty one. RepeatedMember keeps the
// count at 22, so only a check for duplicates can catch it.
const BrokenCase kBrokenCases[] = {
    {"WrongVersion", [](NrbfFile& f) { f.major = 2; }, "format version 2.0"},
    {"NonPositiveRoot", [](NrbfFile& f) { f.rootId = 0; }, "root object id"},
    {"UnknownRecordKind", [](NrbfFile& f) { f.libraryKind = 99; }, "found record kind 99"},
    {"ClassBeforeLibrary", [](NrbfFile& f) { f.libraryKind = 5; }, "expected the library record"},
    {"EmptyLibraryName", [](NrbfFile& f) { f.libraryName.clear(); }, "library name is empty"},
    {"ClassIdIsNotRoot", [](NrbfFile& f) { f.objectId = 7; }, "not the root id"},
    {"WrongClassName", [](NrbfFile& f) { f.className = "main+Other"; }, "class 'main+Other'"},
    {"ClassNamesOtherLibrary", [](NrbfFile& f) { f.classLibraryId = 5; }, "names library 5"},
    {"WrongPrimitiveType",
     [](NrbfFile& f) {
         *f.find("O739671") = {"O739671", kPrimitive, kI64, le<std::int64_t>(5)};
     },
     "'O739671' is Int64, expected Int32"},
    {"CoinsAsDouble",
     [](NrbfFile& f) {
         *f.find("O857463") = {"O857463", kPrimitive, 6, le(46.25)};
     },
     "Double, expected Single"},
    {"WrongMemberType",
     [](NrbfFile& f) {
         *f.find("O928628") = {"O928628", kString, 0, Bytes{10}};
     },
     "'O928628' is String, expected Primitive"},
    {"StringMemberAsClass", [](NrbfFile& f) { f.find("savedPromotedGame")->binaryType = 2; },
     "is Object, expected String"},
    {"ExtraMember", [](NrbfFile& f) { f.members.push_back(i32Member("O000000", 1)); },
     "unexpected member 'O000000'"},
    {"MissingMember", [](NrbfFile& f) { f.members.erase(f.members.begin() + 20); },
     "'O938643' is missing"},
    {"RepeatedMember", [](NrbfFile& f) { f.members[20] = f.members[19]; }, "appears twice"},
    {"CountBeyondNames", [](NrbfFile& f) { f.memberCount = 23; }, "unexpected member ''"},
    {"HugeMemberCount", [](NrbfFile& f) { f.memberCount = 1'000'000; }, "member count 1000000"},
    {"BadUtf8InName",
     [](NrbfFile& f) {
         // C0 AF is an overlong form, which UTF-8 forbids. The literal is split because a hex
         // escape runs on through following digits and would swallow 8628.
         f.members[0].name =
             "O92\xC0\xAF"
             "8628";
     },
     "member name is not valid UTF-8"},
    {"SurrogateInClassName", [](NrbfFile& f) { f.className = "main+\xED\xA0\x80"; },
     "not valid UTF-8"},
    {"HugeStringLength",
     [](NrbfFile& f) {
         // Record kind 6, id 3, then a length of 2^31 - 1: well formed as a number, but far over
         // the limit. It must be refused from the length alone, since no such text follows.
         f.find("savedPromotedGame")->value = {6, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07};
     },
     "more than the limit"},
    {"SixByteLength",
     [](NrbfFile& f) {
         // The fifth length byte starts at bit 28, where a 31-bit length has room for three more
         // bits; 0x7F sets seven.
         f.find("savedPromotedGame")->value = {6, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0};
     },
     "not a valid 31-bit length"},
    {"StringPastTheEnd",
     [](NrbfFile& f) {
         // The length announces 100 bytes and only two follow. Without the trailer the file stops
         // right after them.
         f.find("savedPromotedGame")->value = {6, 3, 0, 0, 0, 100, 'a', 'b'};
         f.trailer.clear();
     },
     "file ends inside a string value"},
    {"StringTooLong",
     [](NrbfFile& f) {
         // 5000 bytes keep the file well below its 65536-byte limit, so it is the limit on a
         // single string that must refuse this.
         f.find("savedPromotedGame")->value = objectString(3, std::string(5000, 'x'));
     },
     "5000 bytes long"},
    {"StringReusesAnId",
     [](NrbfFile& f) { f.find("savedPromotedGame")->value = objectString(1, "x"); },
     "not a fresh id"},
    {"StringAsReference",
     [](NrbfFile& f) {
         f.find("savedPromotedGame")->value = {9, 1, 0, 0, 0};
     },
     "a reference, not accepted"},
    {"UnknownValueRecord", [](NrbfFile& f) { f.find("savedPromotedGame")->value = {0x42}; },
     "record kind 66"},
    {"BooleanNotZeroOrOne", [](NrbfFile& f) { f.find("O847205")->value = {2}; }, "not 0 or 1"},
    {"NanCoins", [](NrbfFile& f) { f.find("O857463")->value = le(std::nanf("")); }, "not finite"},
    {"NoMessageEnd", [](NrbfFile& f) { f.trailer.clear(); }, "file ends inside the message end"},
    {"WrongEndRecord", [](NrbfFile& f) { f.trailer = {10}; }, "expected the message end"},
    {"TrailingGarbage",
     [](NrbfFile& f) {
         f.trailer = {11, 0, 0};
     },
     "2 bytes after the message end"},
    {"Oversized", [](NrbfFile& f) { f.trailer = Bytes(70'000, 11); },
     "more than the limit of 65536"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlayerRecordRefusal, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PlayerRecordCodec, RefusesEveryTruncation) {
    const Bytes good = encodePlayerRecord(distinctRecord());
    for (std::size_t n = 0; n < good.size(); ++n) {
        // The span shows the decoder just the first n bytes without copying. n runs from 0, an
        // empty file, to one byte short of the whole.
        auto decoded = decodePlayerRecord(std::span(good.data(), n));
        ASSERT_FALSE(decoded.ok()) << "accepted a file cut at " << n;
        EXPECT_NE(decoded.error.find("file ends inside"), std::string::npos)
            << "cut at " << n << ": " << decoded.error;
    }
}

TEST(PlayerRecordCodec, RefusesAWrongHeaderAndGarbage) {
    Bytes b = encodePlayerRecord(distinctRecord());
    b[0] = 1;
    EXPECT_NE(decodePlayerRecord(b).error.find("expected the serialization header"),
              std::string::npos);

    // The fixed seed gives the same 200 inputs, of 1 to 600 bytes each, on every run, so a failure
    // can be repeated.
    std::mt19937 rng(1234);
    for (int i = 0; i < 200; ++i) {
        Bytes junk(1 + rng() % 600);
        for (auto& x : junk) x = static_cast<std::uint8_t>(rng());
        EXPECT_FALSE(decodePlayerRecord(junk).ok());
    }
}

TEST(PlayerRecordCodec, EveryStructuralByteIsChecked) {
    // Flipping the top bit of any byte must be refused, except in the bytes that carry free
    // values: the header id (bytes 5-8) and the 13 int32, the int64 and the single values,
    // which end just before the six flags, ObjectNull and MessageEnd.
    const Bytes good = encodePlayerRecord(distinctRecord());
    const std::size_t valuesEnd = good.size() - 8;
    // For the 423-byte file the values occupy bytes 351 to 414: 52 for the int32s, 8 for the ticks
    // and 4 for the coins.
    const std::size_t valuesBegin = valuesEnd - (13 * 4 + 8 + 4);
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes b = good;
        // In a name this turns one ASCII byte into a lone byte above 0x7F, which is never valid
        // UTF-8. In the coins 46.25 stays finite whichever of its four bytes is changed, so those
        // files must still be accepted.
        b[i] ^= 0x80;
        const bool freeValue = (i >= 5 && i < 9) || (i >= valuesBegin && i < valuesEnd);
        EXPECT_EQ(decodePlayerRecord(b).ok(), freeValue) << "byte " << i;
    }
}

}  // namespace
}  // namespace tumbleseat::test
