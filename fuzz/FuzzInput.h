#pragma once
// The bytes libFuzzer hands a target, as the text a loader reads.
#include <cstddef>
#include <cstdint>
#include <string>

inline std::string fuzz_text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fault found: the loader broke a promise (not a crash, which the sanitizers catch).
[[noreturn]] inline void fuzz_fault() {
    __builtin_trap();
}
