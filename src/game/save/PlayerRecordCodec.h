#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/PlayerRecord.h"

namespace tumbleseat {

// The save file is one object of the class `main+PlayerData` in the .NET binary object-graph
// format (what BinaryFormatter writes), so that the file stays readable by the tools and builds
// that wrote it before.
//
// Records written, in order:
//   SerializationHeader  root id 1, header id -1, version 1.0
//   BinaryLibrary        id 2, kPlayerRecordLibraryName
//   ClassWithMembersAndTypes
//                        object id 1, "main+PlayerData", the 22 stored names in declaration
//                        order, Primitive x21 + String, primitive types Int32 x13, Int64,
//                        Single, Boolean x6, library id 2
//   the 21 primitive values, little-endian
//   ObjectNull (or a BinaryObjectString with object id 3 when savedPromotedGame is set)
//   MessageEnd
//
// The library name is the full name of the assembly that defines the class. BinaryFormatter
// resolves the class through it when reading, and a game's main code assembly is called
// "Assembly-CSharp" with no version or key, so that is what we write; the cross-check test
// compiles its C# reader into an assembly of that name.

/// Library name written in the BinaryLibrary record.
inline constexpr std::string_view kPlayerRecordLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
/// Class name written in the class record.
inline constexpr std::string_view kPlayerRecordClassName = "main+PlayerData";
/// Files larger than this are refused unread; a real save is about 450 bytes.
inline constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;
/// Longest accepted savedPromotedGame value, in UTF-8 bytes.
inline constexpr std::size_t kMaxStoredStringBytes = 4096;

/// Serialises `record` as described above. Deterministic: equal records give equal bytes.
std::vector<std::uint8_t> encodePlayerRecord(const PlayerRecord& record);

/// The result of `decodePlayerRecord`: a record, or a message saying what is wrong and at which
/// byte offset.
struct PlayerRecordDecodeResult {
    std::optional<PlayerRecord> record;
    std::string error;

    bool ok() const { return record.has_value(); }
};

/// Reads a save file strictly. This is not a general deserialiser: it only knows this one
/// record, creates nothing the file names, and refuses anything else: a file over
/// kMaxSaveFileBytes, a wrong header or version, record kinds other than those listed above,
/// a class other than kPlayerRecordClassName, a missing, unknown or repeated member, a member
/// of the wrong binary or primitive type, a boolean other than 0 or 1, non-finite stored coins,
/// strings past the end of the file, over their length caps or not valid UTF-8, references to
/// other objects, and bytes after MessageEnd. Members are matched by stored name in any order.
/// Any library name is accepted (builds differ in version), but the class must name the
/// library that the file declared.
PlayerRecordDecodeResult decodePlayerRecord(std::span<const std::uint8_t> bytes);

}  // namespace tumbleseat
