/*
 * Sorts each frame's time into one of five totals for the walker it watches, then turns the totals
 * and the story progress into one line of key=value text. The component collects during play, and
 * spider_summary reads it through the static `current`, which awake sets, so the last one to awake
 * is the one reported. The story part keeps no state: it reads saved flags and looks objects up by
 * name when asked.
 */
#include "content/spider/SpiderRoomReport.h"

#include <cstdio>

#include "content/spider/SpiderBot.h"
#include "foundation/Money.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/ui/Slider.h"
#include "spider/LevelManageMent.h"
#include "spider/SpiderController.h"

namespace content::spider {

void SpiderRoomReport::awake() {
    current.reset(this);
}

void SpiderRoomReport::update() {
    const vc::SurfaceWalker* w = walker.get();
    if (!w) return;
    const double dt = time().delta_time();
    using Mode = vc::SurfaceWalker::Mode;
    std::string now;
    // The mode is tested before the up vector, which passes through in-between angles while
    // rounding an edge and would be booked as floor or wall. The 0.9 limit is about 26 degrees
    // from vertical: a 20 degree slope (0.94) is floor, a 30 degree one (0.87) is wall.
    if (w->mode() == Mode::Falling) {
        now = "air";
        air += dt;
    } else if (w->mode() != Mode::Grounded) {
        now = "edge";
        edge += dt;
    } else if (w->up().y > 0.9f) {
        now = "floor";
        floor += dt;
    } else if (w->up().y < -0.9f) {
        now = "ceiling";
        ceiling += dt;
    } else {
        now = "wall";
        wall += dt;
    }
    // Edges are left out and the last entry is not repeated: floor, edge, floor stays "floor",
    // while floor, edge, wall gives "floor>wall". Going back later is listed again, as
    // "floor>wall>floor". With no '>' yet, rfind gives npos and adding 1 wraps to 0, so the whole
    // string is compared.
    if (now != "edge" && now != surface && (order.empty() || order.substr(order.rfind('>') + 1) != now)) {
        order += (order.empty() ? "" : ">") + now;
    }
    surface = now;
}

namespace {

// The furthest level the stored flags restore, by the level manager's own rows.
int level_reached() {
    namespace keys = foundation::keys;
    using LM = ::spider::LevelManageMent;
    // Every flag is tested and a later one overrides, so a lone level 4 end flag gives 5 even with
    // the earlier ones missing.
    int level = 1;
    if (Save_Playerpref::Get_Save_string(keys::kLevel2) == LM::kLevel2S) level = 2;
    if (Save_Playerpref::Get_Save_string(keys::kLevel2End) == LM::kEndLevel2) level = 3;
    if (Save_Playerpref::Get_Save_string(keys::kLevel3End) == LM::kEndLevel3) level = 4;
    if (Save_Playerpref::Get_Save_string(keys::kLevel4End) == LM::kEndLevel4) level = 5;
    if (Save_Playerpref::Get_Save_string(keys::kLevel5End) == LM::kEndLevel5) level = 6;
    return level;
}

std::string story_summary(vc::Scene& scene) {
    std::string out = " spider_level=" + std::to_string(level_reached()) + " spider_completed=";
    std::string done;
    for (int i = 1; i <= 5; ++i) {
        const vc::GameObject* p = scene.find("complete" + std::to_string(i));
        // A panel that is still scaling up, say at 0.5, is not counted yet.
        if (p && p->active_in_hierarchy() && p->transform().local_scale().x > 0.99f) {
            if (!done.empty()) done += ',';
            done += std::to_string(i);
        }
    }
    out += done.empty() ? "none" : done;
    out += " spider_playing=";
    std::string playing;
    // The names must match the scene's objects letter for letter, including the mixed capitals.
    for (const char* r : {"Level1", "Level2", "level3", "level4", "level5", "FreeMode"}) {
        const vc::GameObject* o = scene.find(r);
        if (!o || !o->active_self()) continue;
        if (!playing.empty()) playing += ',';
        playing += r;
    }
    out += playing.empty() ? "none" : playing;
    out += " spider_cutscene=";
    out += scene.find("CutSceneCamera") ? "on" : "off";
    if (const SpiderBot* bot = scene.find_component<SpiderBot>()) {
        out += " spider_bot_continues=" + std::to_string(bot->levels_finished);
    }
    return out;
}

}  // namespace

std::string spider_summary(vc::Engine&) {
    SpiderRoomReport* r = SpiderRoomReport::current.get();
    if (!r || !r->walker) return {};
    const vc::Vec3 p = r->walker->transform().position();
    // Stays -1 when there is no controller or no stamina slider, which sets it apart from an empty
    // bar at 0.
    float stamina = -1.0f;
    if (auto* c = r->walker->game_object().get_component<::spider::SpiderController>()) {
        if (c->mana) stamina = c->mana->value();
    }
    char text[400];
    std::snprintf(text, sizeof text,
                  "spider_floor_s=%.2f spider_wall_s=%.2f spider_ceiling_s=%.2f spider_edge_s=%.2f spider_air_s=%.2f "
                  "spider_surfaces=%s spider_on=%s spider_pos=(%.2f,%.2f,%.2f) spider_stamina=%.1f balance=%s",
                  r->floor, r->wall, r->ceiling, r->edge, r->air, r->order.c_str(), r->surface.c_str(), p.x, p.y, p.z,
                  stamina, Money::label().c_str());
    // The buffer holds 399 characters and snprintf cuts the rest, so the story part is appended to
    // a string, outside that limit.
    std::string line = text;
    if (r->story) line += story_summary(r->scene());
    return line;
}

}  // namespace content::spider
