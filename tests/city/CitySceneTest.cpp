// The city built into a scene: what designers and the other parts of the game rely on (tags,
// path loops and their node layers, the navigation surface reaching the roofs), the street-prop
// zones with real physics, and the executable refusing a broken city file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "city/AI_Manager.h"
#include "city/Path_maker.h"
#include "city/visible_invisible_object_script.h"
#include "content/city/CityLayout.h"
#include "content/city/CityScene.h"
#include "content/city/CityValues.h"
#include "foundation/GameLayers.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/DataFile.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "support/SmallCity.h"
#include "support/TestSupport.h"

using namespace content::city;
namespace layers = foundation::layers;

namespace {

// Gives each quality preset its own draw distance, 30 units apart: preset 0 draws to 200, preset 1
// to 170, preset 2 to 140. With distinct values, a scene that picks the wrong preset fails the
// comparison with the camera's far plane.
CityValues small_city() {
    CityValues v = vctest::small_city(2);
    for (std::size_t i = 0; i < v.presets.size(); ++i)
        v.presets[i].draw_distance = 200.0f - 30.0f * static_cast<float>(i);
    return v;
}

// Reads in binary, so the bytes come back unchanged and two reads of a store file can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Checks the built scene against a second plan laid out from the same values, so the expected
// counts and positions follow the layout and only the loop totals are written out by hand.
TEST(CityScene, BuildingsWallsLoopsAndTheNavigationSurface) {
    const CityValues v = small_city();
    vctest::World w("first", [v](vc::Scene& s) { build_city(s, v); });
    w.run(2);
    vc::Scene& scene = w.scene();
    const CityLayout plan = lay_out_city(v);

    const auto buildings = scene.find_all_with_tag("Buildings");
    ASSERT_EQ(buildings.size(), plan.buildings.size());
    for (vc::GameObject* b : buildings) {
        int walls = 0;
        // Only direct children are counted; a wall nested deeper would not be found here.
        for (vc::Transform* c : b->transform().children()) walls += c->game_object().tag() == "wall" ? 1 : 0;
        EXPECT_EQ(walls, 4) << b->name();
        EXPECT_EQ(b->layer(), layers::kBuildings);
    }

    int forward = 0, backward = 0, pavements = 0;
    for (auto* path : scene.find_components<::city::Path_maker>()) {
        // front() on an empty list is undefined, so an empty loop has to end the test here.
        ASSERT_FALSE(path->optimized_list_of_nodes.empty());
        // The first node's layer stands for the whole loop. The checks below hold every other node
        // to it, which is what lets one node decide the loop's kind.
        const int layer = path->optimized_list_of_nodes.front()->game_object().layer();
        for (vc::Transform* node : path->optimized_list_of_nodes) {
            EXPECT_EQ(node->game_object().layer(), layer);
            auto* volume = node->game_object().get_component<vc::SphereCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->is_trigger());
        }
        // Each comparison adds 0 or 1, so a loop on some other layer raises none of the three
        // totals.
        forward += layer == layers::kForwardNodes;
        backward += layer == layers::kBackwardNodes;
        pavements += layer == layers::kHumanNodes;
    }
    EXPECT_EQ(forward, 2);
    EXPECT_EQ(backward, 2);
    EXPECT_EQ(pavements, 4);
    // The node layers are found by queries only: a node sphere query sees exactly the lane nodes there.
    const vc::Vec3 first_node = plan.lanes.front().nodes.front();
    // The node volumes are triggers, as checked above, so the query has to ask for triggers
    // explicitly or it could miss them.
    EXPECT_TRUE(scene.system<vc::PhysicsWorld>().check_sphere(first_node, 0.1f, vc::layer_bit(layers::kForwardNodes),
                                                              vc::QueryTriggers::Collide));

    // The walkable surface covers the pavements and the roofs the hero climbs to.
    auto& nav = scene.system<vc::NavigationWorld>();
    ASSERT_TRUE(nav.has_surface());
    vc::NavHit hit;
    EXPECT_TRUE(nav.sample_position(plan.pavements.front().nodes.front(), hit, 0.5f));
    const BuildingPlan& b = plan.buildings.front();
    // The foot plus the full height is the roof. The sample may land up to 0.6 away, so the next
    // line also holds its height to within 0.3 of the roof.
    EXPECT_TRUE(nav.sample_position(b.foot + vc::Vec3{0.0f, b.size.y, 0.0f}, hit, 0.6f));
    EXPECT_NEAR(hit.position.y, b.foot.y + b.size.y, 0.3f);

    // The view of the engine's quality level: drawn as far as its preset says, fog closing there.
    const float far = v.presets[static_cast<std::size_t>(w.engine->quality_level)].draw_distance;
    // Exact equality is right here: the value is passed along, not computed again.
    EXPECT_EQ(scene.system<vc::RenderSystem>().draw_distance, far);
    ASSERT_NE(vc::Camera::main(scene), nullptr);
    EXPECT_EQ(vc::Camera::main(scene)->far_clip_plane, far);
}

// Takes the sensor out, in, out and in again. The bench is knocked away during the first visit, so
// the second exit has something to restore and the last entry shows that the zone still works
// afterwards.
TEST(CityScene, PropZoneShowsItsPropsForTheHeroAndPutsKnockedOnesBack) {
    vctest::World w;
    vc::Scene& scene = w.scene();
    layers::register_game_layers(scene);
    vc::GameObject *zone = nullptr, *group = nullptr, *prop = nullptr, *sensor = nullptr;
    {
        vc::Scene::BuildScope scope(scene);
        scene.create_object("Floor").add_component<vc::BoxCollider>().set_size(vc::Vec3{100.0f, 1.0f, 100.0f});
        zone = &scene.create_object("Zone");
        zone->set_layer(layers::kPropZones);
        // Centred at height 2 and 4 high, the zone reaches from 0 to 4 and 5 units to each side.
        // The sensor is therefore outside at x = 30 and inside at the origin.
        zone->transform().set_position(vc::Vec3{0.0f, 2.0f, 0.0f});
        auto& volume = zone->add_component<vc::BoxCollider>();
        volume.set_size(vc::Vec3{10.0f, 4.0f, 10.0f});
        volume.set_is_trigger(true);
        group = &scene.create_object("Props", zone);
        prop = &scene.create_object("Bench", group);
        prop->set_tag("props");
        prop->set_layer(layers::kProps);
        // In the world this is (2, 0.8, 1). The bench is 0.5 high, so its underside is at 0.55,
        // just above the floor's top at 0.5.
        prop->transform().set_local_position(vc::Vec3{2.0f, -1.2f, 1.0f});
        prop->add_component<vc::BoxCollider>().set_size(vc::Vec3{1.0f, 0.5f, 0.5f});
        prop->add_component<vc::Rigidbody>().set_is_kinematic(true);
        // Has a kinematic body like the bench but no tag, so the script's list must not pick it
        // up.
        vc::GameObject& untagged = scene.create_object("Sign", group);
        untagged.add_component<vc::Rigidbody>().set_is_kinematic(true);
        group->set_active(false);
        // The script sits on the zone, not on the group it switches, so it stays active while the
        // props are hidden.
        zone->add_component<::city::visible_invisible_object_script>().dynamic_objects = group;

        sensor = &scene.create_object("HeroSensor");
        sensor->set_tag("dynamic_obj_player");
        sensor->set_layer(layers::kPlayerSensor);
        sensor->transform().set_position(vc::Vec3{30.0f, 1.0f, 0.0f});
        auto& body = sensor->add_component<vc::Rigidbody>();
        // Without gravity and with every axis frozen, the sensor moves only when the test places
        // it.
        body.set_use_gravity(false);
        body.set_constraints(vc::kFreezeAll);
        auto& ball = sensor->add_component<vc::SphereCollider>();
        ball.set_radius(0.5f);
        ball.set_is_trigger(true);
    }
    w.run(3);
    auto* script = zone->get_component<::city::visible_invisible_object_script>();
    ASSERT_EQ(script->all_child.size(), 1u);  // only the prop tagged "props"
    EXPECT_FALSE(group->active_self());

    sensor->transform().set_position(vc::Vec3{0.0f, 1.0f, 0.0f});
    w.run(3);
    EXPECT_TRUE(group->active_self());

    // A car knocks the bench loose: unparented, dynamic, thrown over.
    prop->transform().set_parent(nullptr);
    prop->get_component<vc::Rigidbody>()->set_is_kinematic(false);
    prop->transform().set_position(vc::Vec3{4.0f, 0.5f, -3.0f});
    prop->transform().set_euler_angles(vc::Vec3{0.0f, 0.0f, 80.0f});
    // Ten frames of physics carry the bench on from the pose set above, so the restore cannot
    // depend on that exact pose.
    w.run(10);

    sensor->transform().set_position(vc::Vec3{30.0f, 1.0f, 0.0f});
    w.run(3);
    EXPECT_FALSE(group->active_self());
    EXPECT_EQ(prop->transform().parent(), &group->transform());
    EXPECT_NEAR(glm::length(prop->transform().local_position() - vc::Vec3{2.0f, -1.2f, 1.0f}), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. Left tilted
    // by 80 degrees, the bench would give cos 40, about 0.77, and fail.
    EXPECT_NEAR(std::abs(glm::dot(prop->transform().rotation(), vc::kIdentity)), 1.0f, 1e-5f);
    EXPECT_TRUE(prop->get_component<vc::Rigidbody>()->is_kinematic());

    sensor->transform().set_position(vc::Vec3{0.0f, 1.0f, 0.0f});
    w.run(3);
    EXPECT_TRUE(group->active_self());
}

// Runs the real executable against a data folder where one number in the city file is out of
// range, once headless and once not.
TEST(CityScene, BrokenCityFileStopsTheGameWithOneMessageAndLeavesProgressAlone) {
    vctest::TempDir dir;
    const auto data = dir.path() / "gamedata";
    std::filesystem::create_directories(data);
    // The other data files are valid copies, so the city file is the only thing to complain about.
    for (const char* f : {"hero.json", "characters.json"})
        std::filesystem::copy_file(vc::game_data_root() / f, data / f);
    {
        std::ofstream out(data / "city.json");
        std::string text = slurp(vc::game_data_root() / "city.json");
        const std::string key = "\"blocks_x\": ";
        // Points just past the key, at the number's first digit. The text up to the next comma is
        // replaced, so the key must appear in the file with exactly this spacing.
        const std::size_t at = text.find(key) + key.size();
        out << text.replace(at, text.find(',', at) - at, "-3");
    }
    const auto saves = dir.path() / "saves";
    std::filesystem::create_directories(saves);
    {
        vc::KeyValueStore store;
        // An empty string means the store opened. The enclosing block destroys the store before
        // its bytes are read below and before the game is started on it.
        ASSERT_EQ(store.open(saves / "progress.db"), "");
        store.set_int("money_balance", 1234);
    }
    const std::string before = slurp(saves / "progress.db");
    for (const char* mode : {"--headless --frames 30", "--frames 30"}) {
        SCOPED_TRACE(mode);
        const vctest::GameRun r =
            vctest::run_game("--data-dir '" + saves.string() + "' --scene first " + mode,
                             vctest::GameRunOptions().in(dir).with_env("VIGILCITY_DATA_ROOT='" + data.string() + "'"));
        EXPECT_EQ(r.code, 2);
        const std::string& message = r.err;
        EXPECT_NE(message.find("city.json: \"blocks_x\": -3 is out of range"), std::string::npos) << message;
        // One newline means one line of output: no second error and no trace after it.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents of both
        // files.
        EXPECT_TRUE(slurp(saves / "progress.db") == before) << "the progress store changed";
    }
}

// In the football form the walking body is switched off: what keeps with the hero (the population
// manager, the sensor that shows the street props) must stay on and go with the ball.
TEST(CityScene, the_population_manager_and_the_prop_sensor_go_with_the_football) {
    const CityValues v = small_city();
    vctest::World w("first", [v](vc::Scene& s) { build_city(s, v); });
    w.run(2);
    hero::Player_Tps_Controller* c = hero::Player_Tps_Controller::tps_controller.get();
    ::city::AI_Manager* manager = ::city::AI_Manager::ai_manager_singleton.get();
    vc::GameObject* sensor = w.scene().find("HeroPropSensor");
    ASSERT_TRUE(c && manager && sensor);
    c->Transform_to_football();
    // Long enough for the change to finish; the two assertions below stop the test if the ball is
    // not out or the walking body is still on.
    w.run(70);
    vc::GameObject* ball = c->robot_football.get();
    ASSERT_TRUE(ball && ball->active_self());
    ASSERT_FALSE(c->game_object().active_self());
    // A jump of 6 units is far more than the 0.5 and 1.5 allowed below, so anything left behind at
    // the old place fails.
    ball->transform().set_position(ball->transform().position() + vc::Vec3{6.0f, 0.0f, 0.0f});
    w.run(3);
    EXPECT_TRUE(manager->game_object().active_in_hierarchy()) << "its car routines would stop for good";
    EXPECT_LT(vc::distance(manager->transform().position(), ball->transform().position()), 0.5f);
    EXPECT_LT(vc::distance(sensor->transform().position(), ball->transform().position()), 1.5f);
    c->Transform_back_to_player();
    w.run(3);
    EXPECT_LT(vc::distance(manager->transform().position(), c->transform().position()), 0.5f);
    // This flag is static and outlives the scene, so it is cleared for the tests that run after
    // this one in the same process.
    hero::Player_Tps_Controller::robot_ball = false;
}
