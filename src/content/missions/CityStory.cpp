/*
 * Builds the story at places taken from the city layout, adds the wanted level, and starts a
 * self-playing driver if a story script is set.
 */
#include "content/missions/CityStory.h"

#include "city/AI_Manager.h"
#include "city/Police_Five_Stars.h"
#include "content/missions/PlayBot.h"
#include "content/missions/StoryAutopilot.h"
#include "content/missions/StoryMissions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace content::missions {

void build_city_story(vc::Scene& scene, const city::CityLayout& city, float street_width) {
    const Story story = build_story(scene, places_in_city(city, street_width));
    if (auto* manager = scene.find_component<::city::AI_Manager>(true)) {
        // The image is assigned before Police_Five_Stars is added. Without a manager, the wanted
        // level is left out.
        manager->police_star_img = story.ui.stars;
        manager->game_object().add_component<::city::Police_Five_Stars>();
    }
    if (story_script() == "bot") {
        scene.create_object("PlayBot").add_component<PlayBot>().ui = story.ui;
    } else if (!story_script().empty()) {
        auto& pilot = scene.create_object("StoryAutopilot").add_component<StoryAutopilot>();
        // Any script other than "bot" and "wanted" runs the missions; an empty one adds no driver.
        pilot.mode = story_script() == "wanted" ? StoryAutopilot::Mode::Wanted : StoryAutopilot::Mode::Missions;
        pilot.ui = story.ui;
    }
}

}  // namespace content::missions
