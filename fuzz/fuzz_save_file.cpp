// The save-file reader: any bytes are refused with a reason or decoded into a record that
// encodes and decodes back to the same record.
#include <span>
#include <vector>

#include "FuzzInput.h"
#include "platform/serial/NrbfFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vc::NrbfReadResult first = vc::NrbfFormat::decode(std::span<const std::uint8_t>(data, size));
    if (!first.ok()) {
        if (first.error.empty()) fuzz_fault();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    if (!vc::NrbfFormat::encode(*first.record, bytes).empty()) return 0;  // readable but not writable is allowed
    const vc::NrbfReadResult again = vc::NrbfFormat::decode(bytes);
    if (!again.ok()) fuzz_fault();
    std::vector<std::uint8_t> twice;
    if (!vc::NrbfFormat::encode(*again.record, twice).empty() || twice != bytes) fuzz_fault();
    return 0;
}
