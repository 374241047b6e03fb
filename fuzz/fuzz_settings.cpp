// The player's settings file: any text gives settings (over the defaults) and warnings, and the
// settings written back read the same.
#include <vector>

#include "FuzzInput.h"
#include "platform/render/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> warnings;
    const vc::Settings s = vc::Settings::parse(fuzz_text(data, size), "settings", warnings);
    const std::string text = s.to_text();
    std::vector<std::string> again_warnings;
    const vc::Settings again = vc::Settings::parse(text, "settings", again_warnings);
    if (again.to_text() != text) fuzz_fault();
    return 0;
}
