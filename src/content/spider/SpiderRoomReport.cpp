#include "content/spider/SpiderRoomReport.h"

#include <cstdio>

#include "foundation/Money.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/ui/Slider.h"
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
    if (now != "edge" && now != surface && (order.empty() || order.substr(order.rfind('>') + 1) != now)) {
        order += (order.empty() ? "" : ">") + now;
    }
    surface = now;
}

std::string spider_summary(vc::Engine&) {
    SpiderRoomReport* r = SpiderRoomReport::current.get();
    if (!r || !r->walker) return {};
    const vc::Vec3 p = r->walker->transform().position();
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
    return text;
}

}  // namespace content::spider
