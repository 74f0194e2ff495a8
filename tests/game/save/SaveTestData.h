#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/save/PlayerRecord.h"

namespace tumbleseat::test {

using Bytes = std::vector<std::uint8_t>;

/// A record where every member holds a different value with different bytes, so a member read
/// into the wrong field, or bytes read at the wrong offset, show up.
inline tumbleseat::PlayerRecord distinctRecord() {
    tumbleseat::PlayerRecord r;
    r.bestScore = 1001;
    r.bestScoreStairs = -2002;
    r.bestScoreBounce = 3003;
    r.bestScoreBottle = std::numeric_limits<std::int32_t>::max();
    r.bestScoreKick = std::numeric_limits<std::int32_t>::min();
    r.watchColors = 5;
    r.watchBanners = 10;
    r.watchFullScreens = 15;
    r.rated = 1;
    r.lastUnlockedChair = 17;
    r.extraAttempts = -3;
    r.viewedPromotedGames = 2;
    r.lastUnlockedChairColor = 39;
    r.freeCoinsStartTicks = 638'512'345'678'901'234LL;
    r.storedCoins = 46.25f;
    r.recOn = true;
    r.unlockSeen = false;
    r.userWantedAd = true;
    r.soundOn = false;
    r.userSharedGame = false;
    r.understoodKickWarning = true;
    return r;
}

/// Bytes of a little-endian value.
template <class T>
Bytes le(T v) {
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

/// A length-prefixed string as the format writes it.
inline Bytes lps(const std::string& s) {
    Bytes out;
    auto n = static_cast<std::uint32_t>(s.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        out.push_back(n ? (b | 0x80) : b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

/// One member as it appears in a file: name, binary type, primitive type (for primitives)
/// and the value bytes.
struct Member {
    std::string name;
    std::uint8_t binaryType;
    std::uint8_t primitive;
    Bytes value;
};

constexpr std::uint8_t kPrimitive = 0, kString = 1;
constexpr std::uint8_t kBool = 1, kI32 = 8, kI64 = 9, kSingle = 11;

/// Builds a file record by record, written independently of the game's encoder, so tests can
/// vary any one part of a valid file.
struct NrbfFile {
    std::int32_t rootId = 1, headerId = -1, major = 1, minor = 0;
    std::uint8_t libraryKind = 12;
    std::int32_t libraryId = 2;
    std::string libraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::int32_t objectId = 1;
    std::string className = "main+PlayerData";
    std::optional<std::int32_t> memberCount;  // defaults to members.size()
    std::vector<Member> members;
    std::int32_t classLibraryId = 2;
    Bytes trailer{11};

    Member* find(const std::string& name) {
        for (auto& m : members)
            if (m.name == name) return &m;
        return nullptr;
    }

    Bytes build() const {
        Bytes b{0};
        append(b, le(rootId));
        append(b, le(headerId));
        append(b, le(major));
        append(b, le(minor));
        b.push_back(libraryKind);
        append(b, le(libraryId));
        append(b, lps(libraryName));
        b.push_back(5);
        append(b, le(objectId));
        append(b, lps(className));
        append(b, le(memberCount.value_or(static_cast<std::int32_t>(members.size()))));
        for (const auto& m : members) append(b, lps(m.name));
        for (const auto& m : members) b.push_back(m.binaryType);
        for (const auto& m : members)
            if (m.binaryType == kPrimitive) b.push_back(m.primitive);
        append(b, le(classLibraryId));
        for (const auto& m : members) append(b, m.value);
        append(b, trailer);
        return b;
    }
};

/// The file BinaryFormatter writes for `r` with a null string, spelled out member by member.
inline NrbfFile canonicalFile(const tumbleseat::PlayerRecord& r) {
    auto i32 = [](const char* n, std::int32_t v) { return Member{n, kPrimitive, kI32, le(v)}; };
    auto b = [](const char* n, bool v) {
        return Member{n, kPrimitive, kBool, Bytes{v ? std::uint8_t{1} : std::uint8_t{0}}};
    };
    NrbfFile f;
    f.members = {
        i32("O928628", r.bestScore),
        i32("O739671", r.bestScoreStairs),
        i32("O924624", r.bestScoreBounce),
        i32("O924626", r.bestScoreBottle),
        i32("O749654", r.bestScoreKick),
        i32("O983162", r.watchColors),
        i32("O592741", r.watchBanners),
        i32("O473829", r.watchFullScreens),
        i32("O386275", r.rated),
        i32("O691643", r.lastUnlockedChair),
        i32("O582956", r.extraAttempts),
        i32("O495814", r.viewedPromotedGames),
        i32("O582645", r.lastUnlockedChairColor),
        Member{"O729547", kPrimitive, kI64, le(r.freeCoinsStartTicks)},
        Member{"O857463", kPrimitive, kSingle, le(r.storedCoins)},
        b("O814736", r.recOn),
        b("O392483", r.unlockSeen),
        b("O728518", r.userWantedAd),
        b("O847205", r.soundOn),
        b("O485921", r.userSharedGame),
        b("O938643", r.understoodKickWarning),
        Member{"savedPromotedGame", kString, 0, Bytes{10}},
    };
    return f;
}

/// A BinaryObjectString record.
inline Bytes objectString(std::int32_t id, const std::string& s) {
    Bytes b{6};
    append(b, le(id));
    append(b, lps(s));
    return b;
}

}  // namespace tumbleseat::test
