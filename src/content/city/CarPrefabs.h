#pragma once
// Templates of the city's cars: five traffic models of distinct shapes and colours and a police
// car. Each has, under its root (body, car component, engine and horn sound): "Body" with the
// visuals and the body volume tagged "AI_Cars" ("Five_Star" for the police), "Wheel_Meshes" with
// four steering pivots and wheel visuals, "Wheel_Colliders" with four wheel volumes and their
// `wheel_script`s, "Exploded_objects_parent" with the loose wreck parts, the smoke, the impact
// sparks, the seat, the driver's door, the entry trigger (its child 1 is the stand place beside
// the door), the obstacle sensor and the centre of mass. Traffic cars seat a copy of the
// "driver" character, police cars a "police" officer.
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace content::city {

// Traffic models, by index (0 .. kCarModels-1): "hatchback", "sedan", "van", "taxi", "pickup".
const std::vector<vc::Prefab>& traffic_car_prefabs();
const vc::Prefab& police_car_prefab();
// A traffic model standing parked: no driver, no traffic mode.
vc::Prefab parked_car_prefab(int model);

}  // namespace content::city
