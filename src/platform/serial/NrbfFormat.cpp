/*
 * Writes and reads a small part of the .NET binary format: a single object whose members are
 * Booleans, Int32s, Singles, Doubles or strings. encode checks the whole record first and then
 * lets Writer append header, library, class description, values and end mark in that order. decode
 * walks the same order through Reader, which checks the bounds and keeps the first fault with its
 * byte position. Both sides must change together, since decode accepts no other order of records.
 * An empty error string means success in either direction.
 */
#include "platform/serial/NrbfFormat.h"

#include <bit>
#include <cstring>
#include <set>

namespace vc {

namespace {

// Record types ([MS-NRBF] 2.1.2.1 RecordTypeEnumeration).
enum Record : std::uint8_t {
    // The records encode writes and decode accepts; others are known by name alone, for the error
    // texts.
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MessageEnd = 11,
    BinaryLibrary = 12,
};
// Member kinds (2.1.2.2 BinaryTypeEnumeration) and primitive types (2.1.2.3).
enum Binary : std::uint8_t { BinaryPrimitive = 0, BinaryString = 1 };
enum Primitive : std::uint8_t { PrimBoolean = 1, PrimDouble = 6, PrimInt32 = 8, PrimSingle = 11 };

// The ids encode gives to the object and its library. decode does not insist on them: it takes
// other positive ids and checks that later references match.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// Used in error texts. The table is indexed by the record number, so its order must not change.
const char* record_name(std::uint8_t r) {
    static const char* names[] = {"SerializedStreamHeader",
                                  "ClassWithId",
                                  "SystemClassWithMembers",
                                  "ClassWithMembers",
                                  "SystemClassWithMembersAndTypes",
                                  "ClassWithMembersAndTypes",
                                  "BinaryObjectString",
                                  "BinaryArray",
                                  "MemberPrimitiveTyped",
                                  "MemberReference",
                                  "ObjectNull",
                                  "MessageEnd",
                                  "BinaryLibrary",
                                  "ObjectNullMultiple256",
                                  "ObjectNullMultiple",
                                  "ArraySinglePrimitive",
                                  "ArraySingleObject",
                                  "ArraySingleString"};
    // The table covers 0 to 17; 18 to 20 fall through to the last return.
    if (r < sizeof names / sizeof names[0]) return names[r];
    if (r == 21) return "MethodCall";
    if (r == 22) return "MethodReturn";
    return "an unknown record type";
}

// Decodes one character at a time and refuses what a strict reader would. encode and decode both
// use it, so text that was written can be read back.
bool valid_utf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = p[i];
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The top bits of the first byte give the length, the rest start the code point. C3 A9 has
        // length 2 and starts with 3; the next byte adds six bits, (3 << 6) | 0x29, which is E9.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        // The text stops in the middle of a character.
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            // A following byte has to start with the bits 10.
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

// Appends values to a buffer it does not own, low byte first whatever the machine's own order. It
// checks nothing, so encode has to validate the record before using it.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void byte(std::uint8_t b) { out_.push_back(b); }
    void int32(std::int32_t v) { raw(std::bit_cast<std::uint32_t>(v), 4); }
    void single(float v) { raw(std::bit_cast<std::uint32_t>(v), 4); }
    void float64(double v) { raw(std::bit_cast<std::uint64_t>(v), 8); }
    // LengthPrefixedString: the byte length in 7-bit groups, low group first, high bit = more.
    void text(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        // A length of 300 goes out as AC 02: the low seven bits are 44, marked with the high bit,
        // then 2. The loop runs at least once, so an empty text still gets its zero byte.
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            byte(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

private:
    void raw(std::uint64_t v, int bytes) {
        // The shift picks the bytes from the low end: 1 in four bytes becomes 01 00 00 00.
        for (int i = 0; i < bytes; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

// Reads with every step checked against the end; the first fault stops everything and is kept.
class Reader {
public:
    // Keeps a view and no copy, so the bytes must outlive the Reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t pos() const { return pos_; }
    // Cannot wrap round, because pos_ moves on only after the bytes were found to be there.
    std::size_t left() const { return bytes_.size() - pos_; }

    // Later faults do not replace the first, which is the one that names the cause. Returning
    // false lets callers fail and return in one statement.
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    bool fail_at(std::size_t at, const std::string& what) { return fail("byte " + std::to_string(at) + ": " + what); }

    bool byte(std::uint8_t& b, const char* what) {
        if (!need(1, what)) return false;
        b = bytes_[pos_++];
        return true;
    }
    bool int32(std::int32_t& v, const char* what) {
        std::uint64_t u;
        if (!raw(u, 4, what)) return false;
        v = std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        return true;
    }
    bool single(float& v, const char* what) {
        std::uint64_t u;
        if (!raw(u, 4, what)) return false;
        v = std::bit_cast<float>(static_cast<std::uint32_t>(u));
        return true;
    }
    bool float64(double& v, const char* what) {
        std::uint64_t u;
        if (!raw(u, 8, what)) return false;
        v = std::bit_cast<double>(u);
        return true;
    }
    // Reads a length prefix and that many bytes. Faults are reported at the start of the prefix,
    // and s is usable only when the result is true.
    bool text(std::string& s, const char* what) {
        const std::size_t at = pos_;
        std::uint64_t n = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!byte(b, what)) return false;
            // The fifth group holds the top bits of a 31-bit length and ends the prefix.
            if (i == 4 && (b & 0xF8)) return fail_at(at, std::string("the length of ") + what + " is out of range");
            // Reverses Writer::text: AC 02 gives 44 + (2 << 7) = 300. The fifth group shifts by 28
            // and may hold three bits, 31 in total.
            n |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Compared before the string is filled, so a wrong length costs no memory.
        if (n > left()) {
            return fail_at(at, std::string("the length of ") + what + " (" + std::to_string(n) +
                                   " bytes) passes the end of the data");
        }
        s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        if (!valid_utf8(s)) return fail_at(at, std::string(what) + " is not UTF-8 text");
        return true;
    }
    bool expect_record(std::uint8_t wanted) {
        const std::size_t at = pos_;
        std::uint8_t r;
        // The name of the wanted record doubles as the description if the data ends here.
        if (!byte(r, record_name(wanted))) return false;
        if (r != wanted) {
            return fail_at(at, std::string("expected a ") + record_name(wanted) + " record, found " + record_name(r) +
                                   " (" + std::to_string(r) + ")");
        }
        return true;
    }
    bool expect_int(std::int32_t wanted, const char* what) {
        const std::size_t at = pos_;
        std::int32_t v;
        if (!int32(v, what)) return false;
        if (v != wanted) {
            return fail_at(at, std::string(what) + " is " + std::to_string(v) + ", expected " + std::to_string(wanted));
        }
        return true;
    }

private:
    // The position reported is the end of the data, where the missing bytes should have been.
    bool need(std::size_t n, const char* what) {
        if (left() >= n) return true;
        return fail("truncated at byte " + std::to_string(bytes_.size()) + " while reading " + what);
    }
    // Takes the n bytes together or none: on a shortage pos_ and v stay as they were.
    bool raw(std::uint64_t& v, int n, const char* what) {
        if (!need(static_cast<std::size_t>(n), what)) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += static_cast<std::size_t>(n);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// Returns an empty string on success and otherwise the reason, with out left empty. Nothing is
// written until the checks on names, texts and counts have passed.
std::string NrbfFormat::encode(const NrbfRecord& record, std::vector<std::uint8_t>& out) {
    out.clear();
    if (record.class_name.empty()) return "the record has no class name";
    if (!valid_utf8(record.class_name) || !valid_utf8(record.library_name))
        return "a class or library name is not UTF-8";
    if (record.library_name.empty()) return "the record has no library name";
    if (record.members.size() > kMaxMembers) return "the record has too many members";
    if (record.class_name.size() > kMaxBytes || record.library_name.size() > kMaxBytes)
        return "the record is too large";
    // Duplicate names are refused here because decode refuses them too; the record could be
    // written but not read again.
    std::set<std::string> seen;
    for (const NrbfMember& m : record.members) {
        if (m.name.empty()) return "a member of \"" + record.class_name + "\" has no name";
        if (!valid_utf8(m.name)) return "a member name of \"" + record.class_name + "\" is not UTF-8";
        if (!seen.insert(m.name).second) return "member \"" + m.name + "\" appears twice";
        if (m.name.size() > kMaxBytes) return "the record is too large";
        if (const auto* s = std::get_if<std::string>(&m.value)) {
            // Limits a single text early; the total is measured once everything is written.
            if (s->size() > kMaxBytes) return "the record is too large";
            if (!valid_utf8(*s)) return "the text of member \"" + m.name + "\" is not UTF-8";
        }
    }

    Writer w(out);
    w.byte(SerializedStreamHeader);
    w.int32(kRootId);  // RootId: the class record below
    w.int32(-1);       // HeaderId
    w.int32(1);        // MajorVersion
    w.int32(0);        // MinorVersion

    // The library has to come before the class, which refers to it by id at its end.
    w.byte(BinaryLibrary);
    w.int32(kLibraryId);
    w.text(record.library_name);

    w.byte(ClassWithMembersAndTypes);
    w.int32(kRootId);
    w.text(record.class_name);
    w.int32(static_cast<std::int32_t>(record.members.size()));
    // The description goes column by column and not member by member: first the names, then the
    // kinds, then the primitive codes. Merging these loops would change the format.
    for (const NrbfMember& m : record.members) w.text(m.name);
    for (const NrbfMember& m : record.members) w.byte(m.type() == NrbfType::String ? BinaryString : BinaryPrimitive);
    for (const NrbfMember& m : record.members) {
        switch (m.type()) {
            case NrbfType::Boolean:
                w.byte(PrimBoolean);
                break;
            case NrbfType::Int32:
                w.byte(PrimInt32);
                break;
            case NrbfType::Single:
                w.byte(PrimSingle);
                break;
            case NrbfType::Double:
                w.byte(PrimDouble);
                break;
            case NrbfType::String:
                break;  // String members carry no additional info
        }
    }
    // Ties the class to the library record above.
    w.int32(kLibraryId);

    // Strings are objects with ids of their own, counted on from 3, so they do not clash with the
    // object (1) or the library (2). Two string members get 3 and 4, whatever stands between them.
    std::int32_t next_id = kLibraryId + 1;
    // Values follow in the order of the names, with no tags on the primitives; the reader finds
    // their sizes from the types written before.
    for (const NrbfMember& m : record.members) {
        switch (m.type()) {
            case NrbfType::Boolean:
                w.byte(std::get<bool>(m.value) ? 1 : 0);
                break;
            case NrbfType::Int32:
                w.int32(std::get<std::int32_t>(m.value));
                break;
            case NrbfType::Single:
                w.single(std::get<float>(m.value));
                break;
            case NrbfType::Double:
                w.float64(std::get<double>(m.value));
                break;
            case NrbfType::String:
                // A string value is a whole record with its own type byte and id, unlike the bare
                // primitives.
                w.byte(BinaryObjectString);
                w.int32(next_id++);
                w.text(std::get<std::string>(m.value));
                break;
        }
    }
    w.byte(MessageEnd);
    // Parts that fit one by one can still be too large together, so the finished size is checked
    // as well.
    if (out.size() > kMaxBytes) {
        out.clear();
        return "the record is too large";
    }
    return {};
}

// Reads the records strictly in the order encode writes them and stops at the first fault. The
// record is built aside in rec and handed over at the very end, so a refused input never yields a
// half-filled one.
NrbfReadResult NrbfFormat::decode(std::span<const std::uint8_t> bytes) {
    NrbfReadResult result;
    // Sets the reason and returns the result, so a failing step can refuse in a single statement.
    auto refuse = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (bytes.empty()) return refuse("empty: no serialized data");
    // Measured before parsing, with the same limit encode puts on its output.
    if (bytes.size() > kMaxBytes)
        return refuse("too large for a save record (" + std::to_string(bytes.size()) + " bytes)");

    Reader r(bytes);
    NrbfRecord rec;
    rec.library_name.clear();

    // Header.
    if (!r.expect_record(SerializedStreamHeader)) return refuse(r.error());
    // Kept for later: the class record has to carry this id, and no string may use it again.
    std::int32_t root_id = 0;
    const std::size_t root_at = r.pos();
    if (!r.int32(root_id, "the root id")) return refuse(r.error());
    // This records the fault without returning. The checks on the next line may still run, but the
    // first error is kept and the test after them refuses.
    if (root_id <= 0) r.fail_at(root_at, "the root id " + std::to_string(root_id) + " is not a positive object id");
    r.expect_int(-1, "the header id") && r.expect_int(1, "the major version") && r.expect_int(0, "the minor version");
    if (r.failed()) return refuse(r.error());

    // The library the class comes from.
    std::int32_t library_id = 0;
    // The id comes after the one-byte record type, hence the 1; an error then points at the id
    // itself.
    const std::size_t library_at = r.pos() + 1;
    if (!r.expect_record(BinaryLibrary) || !r.int32(library_id, "the library id") ||
        !r.text(rec.library_name, "the library name")) {
        return refuse(r.error());
    }
    if (library_id <= 0) return refuse("byte " + std::to_string(library_at) + ": the library id is not positive");

    // The class: name, member names, member types.
    if (!r.expect_record(ClassWithMembersAndTypes) || !r.expect_int(root_id, "the class's object id")) {
        return refuse(r.error());
    }
    if (!r.text(rec.class_name, "the class name")) return refuse(r.error());
    if (rec.class_name.empty()) return refuse("the class name is empty");
    std::int32_t count = 0;
    const std::size_t count_at = r.pos();
    if (!r.int32(count, "the member count")) return refuse(r.error());
    // Every member takes at least a name length, a type and a value byte.
    if (count < 0 || static_cast<std::size_t>(count) > kMaxMembers || static_cast<std::size_t>(count) * 3 > r.left()) {
        return refuse("byte " + std::to_string(count_at) + ": a member count of " + std::to_string(count) +
                      " is impossible here");
    }
    // The count has been held against the limit and the bytes left by now, so a wrong one cannot
    // ask for a huge allocation. Ten members, for example, need at least 30 more bytes.
    std::vector<std::string> names(static_cast<std::size_t>(count));
    std::set<std::string> seen;
    for (std::string& name : names) {
        if (!r.text(name, "a member name")) return refuse(r.error());
        if (name.empty()) return refuse("a member of \"" + rec.class_name + "\" has an empty name");
        if (!seen.insert(name).second) return refuse("member \"" + name + "\" appears twice");
    }
    // The kinds stand together, one byte per member, and the primitive codes come after the last
    // of them. That is why two loops are needed.
    std::vector<std::uint8_t> kinds(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = r.pos();
        if (!r.byte(kinds[i], "a member type")) return refuse(r.error());
        if (kinds[i] != BinaryPrimitive && kinds[i] != BinaryString) {
            return refuse("byte " + std::to_string(at) + ": member \"" + names[i] + "\" has member type " +
                          std::to_string(kinds[i]) + ", only primitive and string members are read");
        }
    }
    std::vector<NrbfType> types(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (kinds[i] == BinaryString) {
            // A string has no primitive code in the data; reading one here would shift everything
            // after it.
            types[i] = NrbfType::String;
            continue;
        }
        const std::size_t at = r.pos();
        std::uint8_t prim;
        if (!r.byte(prim, "a primitive type")) return refuse(r.error());
        switch (prim) {
            case PrimBoolean:
                types[i] = NrbfType::Boolean;
                break;
            case PrimInt32:
                types[i] = NrbfType::Int32;
                break;
            case PrimSingle:
                types[i] = NrbfType::Single;
                break;
            case PrimDouble:
                types[i] = NrbfType::Double;
                break;
            default:
                return refuse("byte " + std::to_string(at) + ": member \"" + names[i] + "\" has primitive type " +
                              std::to_string(prim) + ", only Boolean, Int32, Single and Double are read");
        }
    }
    // The class must name the library read above, whatever positive id that had.
    if (!r.expect_int(library_id, "the class's library id")) return refuse(r.error());

    // The values, in member order.
    std::set<std::int32_t> ids{root_id};
    for (std::size_t i = 0; i < names.size(); ++i) {
        NrbfMember m{names[i], {}};
        // The start of this member's value, taken before reading so that errors can point to it.
        const std::size_t at = r.pos();
        switch (types[i]) {
            case NrbfType::Boolean: {
                std::uint8_t b;
                if (!r.byte(b, "a Boolean value")) return refuse(r.error());
                // Only 0 and 1 are accepted; encode writes no other value.
                if (b > 1) {
                    return refuse("byte " + std::to_string(at) + ": Boolean member \"" + names[i] + "\" holds " +
                                  std::to_string(b));
                }
                // The number in emplace picks the variant's alternative by position: 0 bool, 1
                // Int32, 2 Single, 3 Double, 4 string. Reordering the variant means changing
                // these.
                m.value.emplace<0>(b == 1);
                break;
            }
            case NrbfType::Int32: {
                std::int32_t v;
                if (!r.int32(v, "an Int32 value")) return refuse(r.error());
                m.value.emplace<1>(v);
                break;
            }
            case NrbfType::Single: {
                float v;
                if (!r.single(v, "a Single value")) return refuse(r.error());
                // The bits are taken as they are, so NaN and infinity come through; a caller that
                // cannot use them has to test for them.
                m.value.emplace<2>(v);
                break;
            }
            case NrbfType::Double: {
                double v;
                if (!r.float64(v, "a Double value")) return refuse(r.error());
                m.value.emplace<3>(v);
                break;
            }
            case NrbfType::String: {
                std::int32_t id;
                std::string s;
                if (!r.expect_record(BinaryObjectString) || !r.int32(id, "a string's object id")) {
                    return refuse(r.error());
                }
                // insert reports whether the id is new, so a string that repeats the root's id or
                // an earlier string's is refused. The error adds 1 to skip the record type byte.
                if (id <= 0 || !ids.insert(id).second) {
                    return refuse("byte " + std::to_string(at + 1) + ": string object id " + std::to_string(id) +
                                  " is not a new positive id");
                }
                if (!r.text(s, "a string value")) return refuse(r.error());
                m.value.emplace<4>(std::move(s));
                break;
            }
        }
        rec.members.push_back(std::move(m));
    }
    if (!r.expect_record(MessageEnd)) return refuse(r.error());
    // Data after the end mark is refused, so the record must fill the input exactly.
    if (r.left() != 0) {
        return refuse(std::to_string(r.left()) + " bytes after the end record at byte " + std::to_string(r.pos()));
    }
    // Reached only after the last check; error is still empty, which tells the caller the record
    // is valid.
    result.record = std::move(rec);
    return result;
}

}  // namespace vc
