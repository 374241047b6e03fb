/*
 * Ties each scene name to the function that builds it, after the sounds are registered. The
 * builders are handed over, not called, so nothing is built at this point. Some names are
 * constants shared with the scene's own header, the others are written out here.
 */
#include "content/Scenes.h"

#include "content/FiringRange.h"
#include "content/GameSounds.h"
#include "content/GarageScene.h"
#include "content/SandboxScene.h"
#include "content/characters/CharacterLineup.h"
#include "content/city/CityOverview.h"
#include "content/city/CityScene.h"
#include "content/missions/ThirdScene.h"
#include "content/spider/CapsuleSpiderScene.h"
#include "content/spider/SpiderChainScene.h"
#include "content/spider/SpiderHouseScene.h"
#include "content/spider/SpiderMenuScene.h"
#include "content/spider/SpiderRoomScene.h"
#include "content/spider/SpiderSelectionScene.h"
#include "content/ui/MenuScene.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace content {

void register_scenes(vc::Engine& engine) {
    // Comes before the scenes so that clip names are known by the time a builder or component asks
    // for one.
    GameSounds::register_all();
    // The menu comes first: the game starts there.
    engine.scenes().register_scene(ui::kMenuScene, ui::build_menu);
    // New scenes belong below the menu's entry, which must stay first.
    engine.scenes().register_scene("sandbox", build_sandbox);
    engine.scenes().register_scene("first", city::build_first);
    engine.scenes().register_scene("third", missions::build_third);
    engine.scenes().register_scene("spider_room", spider::build_spider_room);
    engine.scenes().register_scene("spider_room_wall", spider::build_spider_room_wall);
    engine.scenes().register_scene("spider_house", spider::build_spider_house);
    // This name has capitals and a space, so whoever loads the scene must spell it the same way.
    engine.scenes().register_scene("SpiderSelection 1", spider::build_spider_selection);
    engine.scenes().register_scene(spider::kSpiderMenuScene, spider::build_spider_menu);
    engine.scenes().register_scene("spider_chain", spider::build_spider_chain);
    engine.scenes().register_scene("firing_range", build_firing_range);
    engine.scenes().register_scene("garage", build_garage);
    engine.scenes().register_scene("lineup", characters::build_lineup);
    engine.scenes().register_scene("city_above", city::build_city_above);
    // The registered name differs from the builder's: "spider_floor" is the capsule spider scene.
    engine.scenes().register_scene("spider_floor", spider::build_capsule_spider_scene);
    engine.scenes().register_scene(ui::kLoadingScene, ui::build_loading);
}

}  // namespace content
