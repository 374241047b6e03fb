#pragma once
// Writes and reads one NrbfRecord in the MS-NRBF binary format, as .NET writes a single object:
//   SerializationHeaderRecord (root id 1), BinaryLibrary (id 2),
//   ClassWithMembersAndTypes (object id 1; members typed Primitive or String),
//   the member values inline (strings as BinaryObjectString records, ids 3, 4, ...),
//   MessageEnd.
// Little-endian integers and IEEE floats; LengthPrefixedString with a 7-bit varint length and
// UTF-8 bytes. The reader is strict and bounded: it accepts exactly that shape, checks every
// length against the bytes left before allocating, and refuses anything else (truncation,
// foreign records, unsupported member types, trailing bytes) with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/serial/NrbfRecord.h"

namespace vc {

struct NrbfReadResult {
    std::optional<NrbfRecord> record;
    std::string error;  // why the bytes were refused; empty when record is set
    bool ok() const { return record.has_value(); }
};

class NrbfFormat {
public:
    static constexpr std::size_t kMaxMembers = 1024;
    static constexpr std::size_t kMaxBytes = 1 << 20;  // far above any save record

    // Empty and `out` filled, or why the record cannot be written (empty or repeated names,
    // texts that are not UTF-8, too many members).
    static std::string encode(const NrbfRecord& record, std::vector<std::uint8_t>& out);
    static NrbfReadResult decode(std::span<const std::uint8_t> bytes);
};

}  // namespace vc
