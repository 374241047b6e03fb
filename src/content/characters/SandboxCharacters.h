#pragma once
// The city characters placed in the sandbox scene, with their pavement loop.
namespace vc {
class Scene;
}

namespace content::characters {
void populate_sandbox(vc::Scene& scene);
}
