#include "content/city/CityOverview.h"

#include "content/city/CityScene.h"
#include "foundation/GameTags.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace content::city {

namespace {

// Holds the view high above and behind the hero, looking down at it.
class OverviewFollow : public vc::Component {
public:
    vc::Transform* target = nullptr;
    void late_update() override {
        if (!target) return;
        const vc::Vec3 at = target->position();
        transform().set_position(at + vc::Vec3(0.0f, 120.0f, -40.0f));
        transform().look_at(at);
    }
};

}  // namespace

void build_city_above(vc::Scene& scene) {
    build_first(scene);
    vc::GameObject& o = scene.create_object("OverviewCamera");
    auto& cam = o.add_component<vc::Camera>();
    cam.depth = 50.0f;  // over the street view and the minimap
    cam.far_clip_plane = 400.0f;
    vc::GameObject* hero = scene.find_with_tag(foundation::tags::kPlayer);
    o.add_component<OverviewFollow>().target = hero ? &hero->transform() : nullptr;
}

}  // namespace content::city
