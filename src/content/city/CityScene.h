#pragma once
// "first": the city the hero mode is played in, laid out from data/city.json (see CityLayout):
// ground, streets with lane markings, raised pavements, crossings, buildings tagged "Buildings"
// whose street faces are climbable walls tagged "wall" under flat roofs, the lane loops and
// pavement loops (`Path_maker`) whose nodes carry small volumes on their own layers, street-prop
// zones with their loose "props", parked cars, the hero with the population manager riding on
// it, a sun, sky and fog. The navigation surface is built from the scene's static volumes when
// the scene is loaded.
#include <string>

namespace vc {
class Engine;
class Scene;
}  // namespace vc

namespace content::city {

struct CityValues;
struct CityLayout;

// The scene from the game's data file; a bad file leaves the scene empty (the executable
// refuses to start it: see city_data_problem).
void build_first(vc::Scene& scene);
// The same from given values (tests, benchmarks).
void build_city(vc::Scene& scene, const CityValues& values);
// Empty when data/city.json is sound, else its one message naming the file and the fault.
std::string city_data_problem();
// One line for headless runs: active cars, pedestrians, police, explosions and the counters.
std::string city_summary(vc::Engine& engine);

}  // namespace content::city
