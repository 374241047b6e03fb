/*
 * Makes the one-line report of a headless run and keeps the flag that switches the scripted
 * players on. The flag is set as soon as the report maker is requested, which has to happen before
 * a scene is built, because scene builders read it while they add their scripts. The returned
 * function runs later and joins the parts that have something to say.
 */
#include "content/HeadlessHero.h"

#include <cstdio>

#include "combat/Generic_Health_System.h"
#include "content/ScriptedCarTheft.h"
#include "content/ScriptedFight.h"
#include "content/ScriptedPowers.h"
#include "content/characters/SandboxCharacters.h"
#include "content/city/CityScene.h"
#include "content/spider/SpiderRoomReport.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace content {

namespace {
// Starts off and is only ever switched on here, so it holds for the rest of the run.
bool script_enabled = false;
}

std::function<std::string(vc::Engine&)> headless_hero_run() {
    script_enabled = true;
    return [](vc::Engine& engine) {
        std::string line = hero_summary(engine);
        const std::string characters = characters::sandbox_summary(engine);
        // A space goes in only when the line already has text. Without a hero, parts "a" and "b"
        // still give "a b", with no leading blank.
        if (!characters.empty()) line += (line.empty() ? "" : " ") + characters;
        const std::string spider = spider::spider_summary(engine);
        if (!spider.empty()) line += (line.empty() ? "" : " ") + spider;
        const std::string city = city::city_summary(engine);
        if (!city.empty()) line += (line.empty() ? "" : " ") + city;
        const std::string theft = ScriptedCarTheft::summary(engine);
        if (!theft.empty()) line += (line.empty() ? "" : " ") + theft;
        const std::string powers = ScriptedPowers::summary(engine);
        if (!powers.empty()) line += (line.empty() ? "" : " ") + powers;
        return line;
    };
}

bool headless_hero_script_enabled() {
    return script_enabled;
}

std::string hero_summary(vc::Engine& engine) {
    (void)engine;
    ::hero::Player_Tps_Controller* hero = ::hero::Player_Tps_Controller::tps_controller.get();
    if (!hero) return {};
    const vc::Vec3 p = hero->transform().position();
    // The fight: shots fired and those that struck a character; characters dead, their bodies
    // switched off and the money dropped; knock-downs by the scripted combo; the hero's health.
    int kills = 0, bodies_off = 0;
    // The search has to include inactive objects, since the bodies counted below are switched off.
    // A dead character whose object is off adds to both counts.
    for (auto* h : hero->scene().find_components<combat::Generic_Health_System>(true)) {
        if (h->health > 0) continue;
        ++kills;
        if (!h->game_object().active_self()) ++bodies_off;
    }
    const int pickups = static_cast<int>(hero->scene().find_all_with_tag("Pickable").size());
    const auto* fight = hero->scene().find_component<ScriptedFight>(true);
    char text[320];
    // The write is bounded by the buffer, so an overlong line is cut short. Knock-downs read 0
    // when the scene has no scripted fight.
    std::snprintf(text, sizeof text,
                  "hero_pos=(%.2f,%.2f,%.2f) hero_stamina=%.2f hero_health=%.0f shots=%d hits=%d kills=%d "
                  "bodies_off=%d money_pickups=%d earned=%d knockdowns=%d",
                  p.x, p.y, p.z, hero->player_stamina, hero->player_health, hero->shots_fired, hero->shots_hit, kills,
                  bodies_off, pickups, hero->how_much_person_can_pay, fight ? fight->knockdowns : 0);
    return text;
}

}  // namespace content
