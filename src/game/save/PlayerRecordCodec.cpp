/*
 * Converts a PlayerRecord to and from the byte layout described in the header, with
 * kPlayerRecordMembers as the one table that drives both directions. Encoding appends to a Writer
 * in a single pass: header, library, class description, values, end mark. Decoding moves a Reader
 * through the same sequence, but maps the file's member order to table indices first and then uses
 * that mapping for types and values. Reader keeps the first failure and turns later reads into
 * no-ops, so decodePlayerRecord can test at step boundaries. A record reaches the caller after the
 * last byte has been accepted, so a failed decode yields a message and no partial data.
 */
#include "game/save/PlayerRecordCodec.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "game/save/PlayerRecordLayout.h"

namespace tumbleseat {

namespace {

// Record kinds, binary types and primitive types of the format that this record uses.
enum RecordKind : std::uint8_t {
    kSerializationHeader = 0,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    // The writer emits no references; the value is named so that readValue can explain why it
    // refuses one.
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
enum BinaryType : std::uint8_t { kBinaryPrimitive = 0, kBinaryString = 1 };
enum PrimitiveType : std::uint8_t {
    kPrimBoolean = 1,
    kPrimInt32 = 8,
    kPrimInt64 = 9,
    kPrimSingle = 11,
};

// Ids share one number space within a file, so root, library and string object must differ. The
// class record repeats the root id, which is how the header points at it.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
// One fixed id is enough while the table has a single string member. A second string member would
// need an id of its own, and readValue would have to treat this one as taken.
constexpr std::int32_t kStringObjectId = 3;
// Caps on names; the real ones are under 80 bytes.
constexpr std::size_t kMaxNameBytes = 1024;
// Enough to tell "extra members" from garbage without reading thousands of names.
constexpr std::int32_t kMaxMemberCount = 64;

// Writer::raw and Reader::raw copy the host's bytes unchanged, so the host order has to be the
// file's order.
static_assert(std::endian::native == std::endian::little,
              "the save format is little-endian; add byte swaps for this target");

struct StoredType {
    BinaryType binary;
    PrimitiveType primitive;  // meaningful for kBinaryPrimitive only
};

// Maps a field to its type codes by the position of its alternative in PlayerRecordField.
// Reordering the alternatives there would silently change the types written and expected here, and
// the names in storedTypeName, which is indexed the same way.
StoredType storedType(const PlayerRecordField& field) {
    switch (field.index()) {
        case 0:
            return {kBinaryPrimitive, kPrimInt32};
        case 1:
            return {kBinaryPrimitive, kPrimInt64};
        case 2:
            return {kBinaryPrimitive, kPrimSingle};
        case 3:
            return {kBinaryPrimitive, kPrimBoolean};
        default:
            // The zero primitive is a filler: both the encoder and the decoder test the binary
            // type first and skip the primitive byte for strings.
            return {kBinaryString, static_cast<PrimitiveType>(0)};
    }
}

// Used for error text, so it must accept whatever byte the file holds: values past the table are
// printed as numbers.
std::string binaryTypeName(std::uint8_t t) {
    static constexpr std::array<const char*, 8> names{"Primitive",   "String",        "Object",
                                                      "SystemClass", "Class",         "ObjectArray",
                                                      "StringArray", "PrimitiveArray"};
    return t < names.size() ? names[t] : "unknown binary type " + std::to_string(t);
}

std::string primitiveTypeName(std::uint8_t t) {
    // The position in the table is the type code, so the parenthesised entries must stay to keep
    // the others aligned: Int32 is at 8 and Single at 11, matching PrimitiveType.
    static constexpr std::array<const char*, 19> names{
        "(0)",    "Boolean", "Byte",   "Char",  "(4)",    "Decimal",  "Double",
        "Int16",  "Int32",   "Int64",  "SByte", "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    return t < names.size() ? names[t] : "unknown primitive type " + std::to_string(t);
}

// ---- writing ----

class Writer {
public:
    void byte(std::uint8_t b) { out_.push_back(b); }
    // Callers spell out T, because its size decides how many bytes are written: a bare literal
    // would take the type of the literal, not that of the stored field.
    template <class T>
    void raw(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::array<std::uint8_t, sizeof(T)> b{};
        std::memcpy(b.data(), &value, sizeof(T));
        out_.insert(out_.end(), b.begin(), b.end());
    }
    void string(std::string_view s) {
        // Length prefix: 7 bits per byte, low bits first, high bit set on all but the last.
        auto n = static_cast<std::uint32_t>(s.size());
        // A length of 300 is 2 * 128 + 44: the first pass writes 44 with the high bit set (0xAC)
        // and leaves n at 2, the second writes 0x02 and stops. Testing at the end of the loop
        // makes an empty string write its single zero byte.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            byte(n != 0 ? static_cast<std::uint8_t>(b | 0x80) : b);
        } while (n != 0);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Gives the buffer away, so it has to be the last call on a Writer.
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// ---- reading ----

bool validUtf8(std::string_view s) {
    // Decodes each sequence to its code point so that range rules can be checked as well as byte
    // patterns. For E2 82 AC the lead byte gives 2, the next makes 0x82 and the last 0x20AC, which
    // is above the three-byte minimum and accepted.
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the inner loop, which indexes the continuation bytes without a further
        // bounds check.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length. A code point below the minimum was written longer than
        // needed: C0 80 decodes to 0, under 0x80, and is refused. Surrogates and values above
        // 0x10FFFF are refused too.
        static constexpr std::uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Bounds-checked cursor. The first failure is kept; later reads after a failure do nothing,
// so the parser can check once per step.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t offset() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

    void fail(std::string message) { failAt(pos_, std::move(message)); }
    // For checks made after a value has been consumed: the caller saves the offset beforehand, so
    // the message points at the value's start instead of the byte after it. The fixed prefix keeps
    // error_ non-empty, which is what failed() tests.
    void failAt(std::size_t at, std::string message) {
        if (error_.empty())
            error_ = "save file: " + message + " (at byte " + std::to_string(at) + ")";
    }

    // Returns 0 on failure, which is also a legitimate value (the header's record kind, for one),
    // so callers must ask failed() before trusting the result.
    std::uint8_t byte(const char* what) {
        std::uint8_t b = 0;
        if (need(1, what)) b = bytes_[pos_++];
        return b;
    }

    template <class T>
    T raw(const char* what) {
        T value{};
        if (need(sizeof(T), what)) {
            std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
            pos_ += sizeof(T);
        }
        return value;
    }

    std::string string(const char* what, std::size_t maxBytes) {
        const std::size_t start = pos_;
        std::uint32_t length = 0;
        // Reverses Writer::string: AC 02 gives 44 | (2 << 7) = 300. A fifth byte with its
        // continuation bit set is above 0x07 and is refused, so the loop ends within five bytes
        // and the shift never goes past 28.
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = byte(what);
            if (failed()) return {};
            // The fifth byte may only carry the top 3 bits of a 31-bit length.
            if (shift == 28 && b > 0x07) {
                failAt(start, std::string("length of ") + what + " is not a valid 31-bit length");
                return {};
            }
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Checked before need() and before the string is allocated, so an absurd length is
        // reported as too long rather than as a truncated file.
        if (length > maxBytes) {
            failAt(start, std::string(what) + " is " + std::to_string(length) +
                              " bytes long, more than the limit of " + std::to_string(maxBytes));
            return {};
        }
        if (!need(length, what)) return {};
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        if (!validUtf8(s)) {
            failAt(start, std::string(what) + " is not valid UTF-8");
            return {};
        }
        pos_ += length;
        return s;
    }

private:
    bool need(std::size_t n, const char* what) {
        if (failed()) return false;
        // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could
        // overflow for a huge n.
        if (bytes_.size() - pos_ < n) {
            fail(std::string("file ends inside ") + what);
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Returns -1 for a name that is not in the table; the caller must test for it before using the
// result as an index.
int memberIndex(std::string_view name) {
    for (std::size_t i = 0; i < kPlayerRecordMembers.size(); ++i)
        if (kPlayerRecordMembers[i].storedName == name) return static_cast<int>(i);
    return -1;
}

std::string quoted(std::string_view s) {
    // Appended piecewise: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string out("'");
    out.append(s).append("'");
    return out;
}

// Reads one member value into `record`. `takenIds` are the object and library ids already in
// use, which a string object may not reuse.
void readValue(Reader& in, const PlayerRecordMember& member, PlayerRecord& record,
               std::array<std::int32_t, 2> takenIds) {
    const std::size_t at = in.offset();
    std::visit(
        [&](auto ptr) {
            using T = std::remove_reference_t<decltype(record.*ptr)>;
            // bool and float are arithmetic types as well, so their branches must precede the
            // general one; otherwise the 0-or-1 and finiteness checks would be skipped.
            if constexpr (std::is_same_v<T, bool>) {
                std::uint8_t b = in.byte("a boolean value");
                if (!in.failed() && b > 1)
                    in.failAt(at, "boolean " + quoted(member.storedName) + " holds " +
                                      std::to_string(b) + ", not 0 or 1");
                record.*ptr = (b == 1);
            } else if constexpr (std::is_same_v<T, float>) {
                float v = in.raw<float>("a single value");
                if (!in.failed() && !std::isfinite(v))
                    in.failAt(at, "stored coins " + quoted(member.storedName) + " is not finite");
                record.*ptr = v;
            } else if constexpr (std::is_arithmetic_v<T>) {
                record.*ptr = in.raw<T>("an integer value");
            } else {
                // If this read fails, kind is 0 and matches neither accepted kind, and the last
                // branch then keeps quiet so that the end-of-file message stands.
                std::uint8_t kind = in.byte("a string member");
                if (kind == kObjectNull) {
                    record.*ptr = std::nullopt;
                } else if (kind == kBinaryObjectString) {
                    std::int32_t id = in.raw<std::int32_t>("a string object id");
                    // With the ids this codec writes, root 1 and library 2 are taken and the
                    // string's 3 passes.
                    if (!in.failed() && (id <= 0 || id == takenIds[0] || id == takenIds[1]))
                        in.failAt(at,
                                  "string object id " + std::to_string(id) + " is not a fresh id");
                    record.*ptr = in.string("a string value", kMaxStoredStringBytes);
                } else if (!in.failed()) {
                    in.failAt(at, "string member " + quoted(member.storedName) +
                                      " is record kind " + std::to_string(kind) +
                                      (kind == kMemberReference ? " (a reference, not accepted)"
                                                                : ", expected a string or null"));
                }
            }
        },
        member.field);
}

}  // namespace

std::string_view storedTypeName(const PlayerRecordField& field) {
    static constexpr std::array<std::string_view, 5> names{"int32", "int64", "single", "boolean",
                                                           "string"};
    return names[field.index()];
}

std::vector<std::uint8_t> encodePlayerRecord(const PlayerRecord& record) {
    Writer out;
    out.byte(kSerializationHeader);
    out.raw<std::int32_t>(kRootId);
    out.raw<std::int32_t>(kHeaderId);
    out.raw<std::int32_t>(1);  // major version
    out.raw<std::int32_t>(0);  // minor version

    out.byte(kBinaryLibrary);
    out.raw<std::int32_t>(kLibraryId);
    out.string(kPlayerRecordLibraryName);

    out.byte(kClassWithMembersAndTypes);
    out.raw<std::int32_t>(kRootId);
    out.string(kPlayerRecordClassName);
    out.raw<std::int32_t>(static_cast<std::int32_t>(kPlayerRecordMembers.size()));
    // The format stores the class description in columns: all names, then all binary types, then
    // the primitive types. All three loops walk the table in the same order, since position is
    // what ties a type to its name.
    for (const auto& m : kPlayerRecordMembers) out.string(m.storedName);
    for (const auto& m : kPlayerRecordMembers) out.byte(storedType(m.field).binary);
    for (const auto& m : kPlayerRecordMembers) {
        StoredType t = storedType(m.field);
        // Strings have no entry in this column, so 22 members give 21 bytes here. Writing a filler
        // would shift everything after it.
        if (t.binary == kBinaryPrimitive) out.byte(t.primitive);
    }
    out.raw<std::int32_t>(kLibraryId);

    for (const auto& m : kPlayerRecordMembers) {
        std::visit(
            [&](auto ptr) {
                // Primitive values carry no tag or name; a reader knows their width from the type
                // columns alone. The string member is the exception and starts with a record kind.
                const auto& value = record.*ptr;
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.byte(value ? 1 : 0);
                } else if constexpr (std::is_arithmetic_v<T>) {
                    out.raw<T>(value);
                } else if (value) {
                    // The test above asks whether the optional is set, not whether the text is
                    // empty, so an empty string is stored as a string object and comes back
                    // distinct from null.
                    out.byte(kBinaryObjectString);
                    out.raw<std::int32_t>(kStringObjectId);
                    out.string(*value);
                } else {
                    out.byte(kObjectNull);
                }
            },
            m.field);
    }
    out.byte(kMessageEnd);
    return out.take();
}

PlayerRecordDecodeResult decodePlayerRecord(std::span<const std::uint8_t> bytes) {
    PlayerRecordDecodeResult result;
    if (bytes.size() > kMaxSaveFileBytes) {
        result.error = "save file: " + std::to_string(bytes.size()) +
                       " bytes, more than the limit of " + std::to_string(kMaxSaveFileBytes);
        return result;
    }
    Reader in(bytes);
    // Leaves result.record unset, so ok() is false for each exit that goes through here.
    auto finish = [&]() {
        result.error = in.error();
        return result;
    };
    // Returns false both for a wrong kind and for a failure that happened earlier, so a caller
    // needs just this one test.
    auto expectRecord = [&](std::uint8_t kind, const char* what) {
        const std::size_t at = in.offset();
        std::uint8_t got = in.byte(what);
        if (!in.failed() && got != kind)
            in.failAt(at, std::string("expected ") + what + " (record kind " +
                              std::to_string(kind) + "), found record kind " + std::to_string(got));
        return !in.failed();
    };

    // Header. Writers set the header id as they like (.NET and mono both write -1), so it is
    // not checked.
    if (!expectRecord(kSerializationHeader, "the serialization header")) return finish();
    // The root id is taken from the file instead of being compared with 1; the later id checks are
    // relative to it.
    const std::int32_t rootId = in.raw<std::int32_t>("the header");
    in.raw<std::int32_t>("the header");
    const std::int32_t major = in.raw<std::int32_t>("the header");
    const std::int32_t minor = in.raw<std::int32_t>("the header");
    if (in.failed()) return finish();
    // The two checks can run back to back without a test between them, because the Reader keeps
    // the first message.
    if (major != 1 || minor != 0)
        in.fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                ", expected 1.0");
    if (rootId <= 0) in.fail("root object id " + std::to_string(rootId) + " is not positive");
    if (in.failed()) return finish();

    if (!expectRecord(kBinaryLibrary, "the library record")) return finish();
    const std::int32_t libraryId = in.raw<std::int32_t>("the library record");
    const std::string libraryName = in.string("the library name", kMaxNameBytes);
    if (in.failed()) return finish();
    if (libraryId <= 0 || libraryId == rootId)
        in.fail("library id " + std::to_string(libraryId) + " is not a fresh positive id");
    if (libraryName.empty()) in.fail("the library name is empty");
    if (in.failed()) return finish();

    // Class record.
    if (!expectRecord(kClassWithMembersAndTypes, "the class record")) return finish();
    const std::int32_t objectId = in.raw<std::int32_t>("the class record");
    if (!in.failed() && objectId != rootId)
        in.fail("class object id " + std::to_string(objectId) + " is not the root id " +
                std::to_string(rootId));
    const std::size_t classNameAt = in.offset();
    const std::string className = in.string("the class name", kMaxNameBytes);
    if (!in.failed() && className != kPlayerRecordClassName)
        in.failAt(classNameAt,
                  "class " + quoted(className) + ", expected " + quoted(kPlayerRecordClassName));
    const std::size_t countAt = in.offset();
    const std::int32_t count = in.raw<std::int32_t>("the member count");
    // Bounds the name loop before it starts. Counts from 1 to 64 pass even when they are not 22,
    // so that the loops below can name the member that is extra or missing.
    if (!in.failed() && (count <= 0 || count > kMaxMemberCount))
        in.failAt(countAt, "member count " + std::to_string(count) + " is out of range");
    if (in.failed()) return finish();

    // Stored position -> index in kPlayerRecordMembers.
    std::vector<int> order;
    std::array<bool, kPlayerRecordMembers.size()> seen{};
    // Refusing unknown and repeated names here, and missing ones below, makes `order` a
    // permutation of the table's indices. A file that lists O814736 first gets order[0] = 15, so
    // its first type byte must be Boolean and its first value is read as one byte.
    for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
        const std::size_t at = in.offset();
        std::string name = in.string("a member name", kMaxNameBytes);
        if (in.failed()) break;
        int index = memberIndex(name);
        if (index < 0) {
            in.failAt(at, "unexpected member " + quoted(name));
        } else if (seen[index]) {
            in.failAt(at, "member " + quoted(name) + " appears twice");
        } else {
            seen[index] = true;
            order.push_back(index);
        }
    }
    if (in.failed()) return finish();
    // Catches a count that was too small: 21 distinct known names get through the loop above and
    // leave one entry of `seen` false.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            in.fail("member " + quoted(kPlayerRecordMembers[i].storedName) + " is missing");
            return finish();
        }
    }

    for (int index : order) {
        const std::size_t at = in.offset();
        std::uint8_t t = in.byte("the member types");
        const StoredType want = storedType(kPlayerRecordMembers[index].field);
        if (!in.failed() && t != want.binary)
            in.failAt(at, "member " + quoted(kPlayerRecordMembers[index].storedName) + " is " +
                              binaryTypeName(t) + ", expected " + binaryTypeName(want.binary));
    }
    for (int index : order) {
        const StoredType want = storedType(kPlayerRecordMembers[index].field);
        // Nothing may be read for a string member, as the file has no byte for it in this column.
        if (want.binary != kBinaryPrimitive) continue;
        const std::size_t at = in.offset();
        std::uint8_t p = in.byte("the primitive types");
        if (!in.failed() && p != want.primitive)
            in.failAt(at, "member " + quoted(kPlayerRecordMembers[index].storedName) + " is " +
                              primitiveTypeName(p) + ", expected " +
                              primitiveTypeName(want.primitive));
    }
    const std::int32_t classLibrary = in.raw<std::int32_t>("the class record");
    if (!in.failed() && classLibrary != libraryId)
        in.fail("class names library " + std::to_string(classLibrary) +
                ", but the file declares library " + std::to_string(libraryId));
    if (in.failed()) return finish();

    PlayerRecord record;
    // Follows the file's order, not the table's. The type columns have already been matched, so
    // each field's C++ type gives the right width for its value.
    for (int index : order) {
        readValue(in, kPlayerRecordMembers[index], record, {rootId, libraryId});
        if (in.failed()) return finish();
    }

    if (!expectRecord(kMessageEnd, "the message end")) return finish();
    if (!in.atEnd()) {
        in.fail(std::to_string(bytes.size() - in.offset()) + " bytes after the message end");
        return finish();
    }
    // Setting the record is what turns ok() true, so it waits until the end mark and the file's
    // length have been checked.
    result.record = std::move(record);
    return result;
}

}  // namespace tumbleseat
