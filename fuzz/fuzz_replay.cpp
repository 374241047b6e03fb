// Input recordings: any bytes read as a recording or give one message naming the file; a
// recording read writes back to text that reads the same.
#include "FuzzInput.h"
#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vc::InputRecording r;
    const std::string error = vc::InputRecording::parse(fuzz_text(data, size), "run.rec", r);
    if (!error.empty()) {
        if (error.rfind("run.rec: ", 0) != 0) fuzz_fault();
        return 0;
    }
    std::string text = r.header_text();
    for (const vc::InputEvent& e : r.events) text += vc::InputRecording::event_line(e);
    vc::InputRecording again;
    if (!vc::InputRecording::parse(text, "run.rec", again).empty()) fuzz_fault();
    std::string twice = again.header_text();
    for (const vc::InputEvent& e : again.events) twice += vc::InputRecording::event_line(e);
    if (twice != text) fuzz_fault();
    return 0;
}
