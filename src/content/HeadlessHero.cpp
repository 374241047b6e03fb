#include "content/HeadlessHero.h"

#include <cstdio>

#include "content/characters/SandboxCharacters.h"
#include "content/city/CityScene.h"
#include "content/spider/SpiderRoomReport.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

namespace content {

namespace {
bool script_enabled = false;
}

std::function<std::string(vc::Engine&)> headless_hero_run() {
    script_enabled = true;
    return [](vc::Engine& engine) {
        std::string line = hero_summary(engine);
        const std::string characters = characters::sandbox_summary(engine);
        if (!characters.empty()) line += (line.empty() ? "" : " ") + characters;
        const std::string spider = spider::spider_summary(engine);
        if (!spider.empty()) line += (line.empty() ? "" : " ") + spider;
        const std::string city = city::city_summary(engine);
        if (!city.empty()) line += (line.empty() ? "" : " ") + city;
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
    char text[128];
    std::snprintf(text, sizeof text, "hero_pos=(%.2f,%.2f,%.2f) hero_stamina=%.2f", p.x, p.y, p.z,
                  hero->player_stamina);
    return text;
}

}  // namespace content
