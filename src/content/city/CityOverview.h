#pragma once
// The scene "city_above": the city "first" as it is built for play, seen from high above the
// hero at a steep angle, for checking the look of streets, roofs and traffic by eye and in a
// screenshot test.
namespace vc {
class Scene;
}

namespace content::city {

void build_city_above(vc::Scene& scene);

}  // namespace content::city
