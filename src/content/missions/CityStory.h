#pragma once
// What the story adds to the city "first": the mission chain at spots spread over the city, and
// the wanted level beside the population manager with its star image on the story's canvas.
namespace vc {
class Scene;
}
namespace content::city {
struct CityLayout;
}

namespace content::missions {

void build_city_story(vc::Scene& scene, const city::CityLayout& city, float street_width);

}  // namespace content::missions
