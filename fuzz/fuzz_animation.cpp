// Animation-controller files: any text gives a controller or one message naming the file.
#include "FuzzInput.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/animation/StateBehaviour.h"

namespace {
struct NoBehaviour : vc::StateBehaviour {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vc::StateBehaviourTable table = [] {
        vc::StateBehaviourTable t;
        t.add<NoBehaviour>("hit_reaction_end_behavior");
        return t;
    }();
    const vc::AnimatorControllerLoad load =
        vc::AnimatorControllerFile::parse(fuzz_text(data, size), "hero.json", &table);
    if (!load.ok() && load.error.rfind("hero.json", 0) != 0) fuzz_fault();
    return 0;
}
