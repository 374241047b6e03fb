#pragma once
// "third": the shooting arena. A closed square yard walled by buildings, the hero in the middle,
// three waves of army men; each wave's judge (EnemyCount) brings on the next once no army man
// stands, and the last shows the arena-cleared panel. The wanted level is at five stars two
// seconds in and never clears here, so army men from the police pool keep coming from the
// pavement round the yard, out of the camera's view.
namespace vc {
class Scene;
}

namespace content::missions {

void build_third(vc::Scene& scene);

}  // namespace content::missions
