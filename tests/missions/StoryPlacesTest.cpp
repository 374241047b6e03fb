// Where the story's marker points: while a mission runs, the marked destination is sometimes a
// group of the mission (the lot, the run, the hot zone, the boss, the gang); each group stands
// where the player has to go next, not at the city's origin.
#include <gtest/gtest.h>

#include "content/missions/StoryMissions.h"
#include "foundation/GameLayers.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "support/TestSupport.h"

namespace {

TEST(StoryPlaces, every_group_the_marker_can_point_at_stands_where_the_player_goes) {
    content::missions::StoryPlaces places;
    for (int i = 0; i < 10; ++i) {
        places.pavements.push_back(vc::Vec3{200.0f + 20.0f * static_cast<float>(i), 0.0f, 150.0f});
        places.outward.push_back(vc::Vec3{0.0f, 0.0f, 1.0f});
    }
    for (int i = 0; i < 5; ++i)
        places.streets.push_back(vc::Vec3{150.0f, 0.0f, 200.0f + 40.0f * static_cast<float>(i)});
    vctest::World w("story_places", [&](vc::Scene& s) {
        vc::Scene::BuildScope scope(s);
        foundation::layers::register_game_layers(s);
        content::missions::build_story(s, places);
    });
    auto find = [&](const char* name) -> vc::GameObject* {
        for (const auto& o : w.scene().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    };
    // The group, and what in it the player must reach.
    const std::pair<const char*, const char*> groups[] = {
        {"LotPart", "CarsWaiting"}, {"Run", "CarSpot"},      {"HotZone", "ScoutWatch"},
        {"Boss", "Knuckles"},       {"Gang", "VultureMan2"},
    };
    for (const auto& [group, goal] : groups) {
        SCOPED_TRACE(group);
        vc::GameObject* g = find(group);
        vc::GameObject* target = find(goal);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(target, nullptr);
        EXPECT_LT(vc::distance(g->transform().position(), target->transform().position()), 10.0f);
    }
    ::missions::Mission_Generic_System::instance.reset();
}

}  // namespace
