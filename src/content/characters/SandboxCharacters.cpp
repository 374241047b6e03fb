#include "content/characters/SandboxCharacters.h"

namespace content::characters {

void populate_sandbox(vc::Scene&) {}

}  // namespace content::characters
