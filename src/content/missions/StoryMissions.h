#pragma once
// The story of the city "first": five missions told by the people of the city, each with its
// own save file, reward and objective scripts, on a canvas of its own (MissionUi).
//   01_The_Courier       Marla's parcel: a pick-up, an arrival on foot, back for the reward.
//   02_Ambush_on_Fifth   Dex's tip-off: an ambush, two gangsters set on the hero, mission money.
//   03_Five_Wheels       Vera's order: five cars left in her lot.
//   04_Wheels_of_Iron    Sal's run: a car to the checkpoint, an army scout, then the boss.
//   05_Three_Men         Ozzie's last job: three men who all go for the hero at once.
#include <string>
#include <vector>

#include "content/missions/MissionUi.h"
#include "platform/core/Math.h"

namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace content::city {
struct CityLayout;
}

namespace content::missions {

// Where the missions take place: spots spread over the city, the nearest to the hero first.
struct StoryPlaces {
    std::vector<vc::Vec3> pavements;  // walkable spots
    std::vector<vc::Vec3> outward;    // per pavement spot: the way to the street
    std::vector<vc::Vec3> streets;    // spots on a street, clear of buildings (for cars)
};

struct Story {
    MissionUi ui;
    std::vector<vc::GameObject*> missions;  // each mission's object, in story order
};

// Spots of the city "first": pavements of the blocks by their distance from the hero.
StoryPlaces places_in_city(const city::CityLayout& city, float street_width);

// Builds the chain (call inside the scene's build scope, after the hero).
Story build_story(vc::Scene& scene, const StoryPlaces& places);

// The chain's names, in order (also their save files' names).
const std::vector<std::string>& story_mission_names();

}  // namespace content::missions
