/*
 * Keeps the streets around this object populated by reusing pooled cars and pedestrians: an
 * inactive member is moved to a path node, given that path and switched back on. start() fills the
 * pools, then launches the car routine, which scans forward and backward path nodes in turn, a
 * second apart. Pedestrians are handled from late_update(), first at nodes in view, then at the
 * rest. Both sides share the running traffic counters and the view planes that car_scan()
 * refreshes, so pedestrian passes judge visibility by the camera as it stood at the latest car
 * scan.
 */
#include "city/AI_Manager.h"

#include <algorithm>

#include "city/main_car_ai_script.h"
#include "combat/EnemySubscribe.h"
#include "combat/Population_Shared.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace city {

namespace {
// The limits differ at the boundary: a total equal to total_limit_best is refused at every quality
// level, while one equal to total_limit_other still passes.
bool total_refused(int total) {
    return total >= AI_Manager::total_limit_best ||
           (AI_Manager::quality_level != 0 && total > AI_Manager::total_limit_other);
}
}  // namespace

int AI_Manager::active_count(const std::vector<vc::GameObject*>& pool) {
    int n = 0;
    for (const vc::GameObject* m : pool) n += m->active_self() ? 1 : 0;
    return n;
}

void AI_Manager::awake() {
    // The first instance to wake claims the singleton; later ones leave it alone.
    if (!ai_manager_singleton) ai_manager_singleton.reset(this);
    cam = vc::Camera::main(scene());
}

vc::Camera* AI_Manager::main_camera() {
    if (!cam) cam = vc::Camera::main(scene());
    return cam;
}

void AI_Manager::fill_pool(int size, const std::vector<const vc::Prefab*>& templates,
                           std::vector<vc::GameObject*>& pool, int& repeat, bool wrap) {
    const int count = static_cast<int>(templates.size());
    for (int i = 0; i < size; ++i) {
        if (wrap) {
            if (count == 0) return;
            // Each template is used once before any repeats: with 3 templates and a size of 5,
            // members 0 to 2 take templates 0 to 2, and members 3 and 4 draw at random.
            repeat = i < count ? i : random().range(0, count);
        } else {
            if (i >= count) return;  // the police pool takes template i for member i
            repeat = i;
        }
        vc::GameObject& member =
            scene().instantiate(*templates[static_cast<std::size_t>(repeat)], transform().position(), vc::kIdentity);
        // Members start out active, so pick_inactive() cannot choose one until something has
        // switched it off.
        member.set_active(true);
        pool.push_back(&member);
    }
}

void AI_Manager::start() {
    Player = scene().find_with_tag("Player");
    Player_football = scene().find_with_tag("player_football");
    const int level = engine().quality_level;
    // A level outside 0 to 3 leaves quality_level as it was.
    if (level >= 0 && level <= 3) quality_level = level;
    fill_pool(total_cars_pool_spawned, cars_ai, all_cars_spawned, repeat_for_cars_ai, true);
    fill_pool(total_human_pool_spawned, humans_ai, all_ai_characters_spawned, repeat_for_humans_ai, true);
    int unused = 0;
    fill_pool(Police_human, police_humans_ai, all_ai_police_characters_spawned, unused, false);
    // Cars and pedestrians get their removal distance from the same radii used here to find nodes,
    // so the two stay in step.
    main_car_ai_script::radius_to_destroy_vehicle = radius_for_creating_ai_cars;
    combat::EnemySubscribe::radius_to_destroy_human = radius_for_creating_ai_humans;
    start_routine(update_ai());
    if (police_star_img) police_star_img->set_fill_amount(0.0f);
    counter_increment_star = 0;
    police_star = five_star_police::zero_star;
    shooting_level = scene().name() == "third";
}

void AI_Manager::late_update() {
    update_human_ai();
    update_human_ai_back();
    if (police_star_decay) police_star_decay(*this);
}

void AI_Manager::take_view() {
    vc::Camera* c = main_camera();
    have_view_ = c != nullptr;
    if (c) view_planes_ = c->frustum_planes();
}

bool AI_Manager::node_in_view(vc::Collider& node) const {
    // Without a camera every node counts as out of view, so human_pass(true) places nobody and
    // human_pass(false) tries them all.
    return have_view_ && vc::Camera::planes_intersect(view_planes_, node.bounds());
}

// ---- Pedestrians ----

void AI_Manager::human_pass(bool in_view) {
    scene().system<vc::PhysicsWorld>().overlap_sphere(
        transform().position(), static_cast<float>(radius_for_creating_ai_humans), human_ai_path_nodes,
        mask_for_humanai_path, vc::QueryTriggers::Collide);
    // Placing members can change what a later query returns; this pass works on its own copy.
    const std::vector<vc::Collider*> nodes = human_ai_path_nodes;
    for (vc::Collider* node : nodes) {
        if (node_in_view(*node) == in_view) Create_humans_intelligently(node->transform());
    }
}

void AI_Manager::update_human_ai() {
    human_pass(true);
}

void AI_Manager::update_human_ai_back() {
    human_pass(false);
}

// Makes as many random draws as the pool has members, with repeats possible, so -1 does not prove
// that all are active. With one inactive member in four, all four draws miss it about 32% of the
// time. An empty pool gives -1 at once.
int AI_Manager::pick_inactive(const std::vector<vc::GameObject*>& pool, int& slot) {
    const int n = static_cast<int>(pool.size());
    for (int k = 0; k < n; ++k) {
        slot = random().range(0, n);
        if (!pool[static_cast<std::size_t>(slot)]->active_self()) return slot;
    }
    return -1;
}

void AI_Manager::Create_humans_intelligently(vc::Transform& node) {
    vc::PhysicsWorld& physics = scene().system<vc::PhysicsWorld>();
    if (physics.check_sphere(node.position(), radius_avoid_near_human, mask_for_near_human)) {
        create_human_or_not = false;
        return;
    }
    // The active count is added to what earlier calls left, and a placement does not clear it;
    // only a refusal by a limit does. With 10 active and a limit of 25, two placements bring it to
    // 10 and then 21, and the third call reaches 33, is refused and resets it to 0.
    traffic_human_counter += active_count(all_ai_characters_spawned);
    if (traffic_human_counter > human) {
        create_human_or_not = false;
        traffic_human_counter = 0;
        return;
    }
    if (total_refused(traffic_human_counter + traffic_police_counter + traffic_car_counter)) {
        create_human_or_not = false;
        traffic_human_counter = 0;
        return;
    }
    create_human_or_not = true;
    const int chosen = pick_inactive(all_ai_characters_spawned, random_human);
    if (chosen < 0) return;
    vc::GameObject& member = *all_ai_characters_spawned[static_cast<std::size_t>(chosen)];
    member.transform().set_position(node.position());
    if (auto* brain = member.get_component<combat::EnemySubscribe>()) {
        // Position and path are set before set_active(), so the member never runs with those of
        // its previous use.
        brain->path_ref = node.parent();
        brain->currentnode = static_cast<int>(node.sibling_index());
    }
    member.set_active(true);
    if (combat::Population_Shared::count >= 2) combat::Population_Shared::count = 0;
}

// ---- Cars ----

vc::Routine AI_Manager::update_ai() {
    car_scan(true);
    co_await vc::wait_seconds(1.0f);
    // Cleared before the other routine starts, so its scan may place a car. Each routine ends by
    // starting the other, so the two take turns.
    once = false;
    start_routine(update_ai_backward_path());
}

vc::Routine AI_Manager::update_ai_backward_path() {
    car_scan(false);
    co_await vc::wait_seconds(1.0f);
    once = false;
    start_routine(update_ai());
}

void AI_Manager::car_scan(bool forward) {
    const vc::Vec3 here = transform().position();
    scene().system<vc::PhysicsWorld>().overlap_sphere(
        here, static_cast<float>(radius_for_creating_ai_cars), ai_path_nodes,
        forward ? mask_for_forward_path : mask_for_backward_path, vc::QueryTriggers::Collide);
    random_starting_distance = static_cast<float>(random().range(forward ? 20 : 30, radius_for_creating_ai_cars));
    take_view();
    // Each direction has its own flag, flipped whenever a node is taken, so its scans alternate
    // between nodes in view and out of view.
    bool& flag = forward ? visible_fwd : visible_bwd;
    // Nearest first, so the node taken is the first one past the drawn distance: cars start well
    // inside the radius they are removed beyond, instead of at its edge.
    std::sort(ai_path_nodes.begin(), ai_path_nodes.end(), [&](vc::Collider* a, vc::Collider* b) {
        return glm::length(a->transform().position() - here) < glm::length(b->transform().position() - here);
    });
    const std::vector<vc::Collider*> nodes = ai_path_nodes;
    for (vc::Collider* node : nodes) {
        // With a drawn distance of 30 and nodes at 15, 28 and 40, the first two are skipped and 40
        // is the first tested for visibility.
        if (glm::length(node->transform().position() - here) <= random_starting_distance) continue;
        const bool seen = node_in_view(*node);
        // update_ai takes a node in view while its flag is clear; the backward routine the reverse.
        const bool wants_in_view = forward ? !flag : flag;
        if (seen != wants_in_view) continue;
        if (!once) {
            Create_cars_intelligently(node->transform());
            // The flag flips and the scan ends even if Create_cars_intelligently() refused the
            // node, so a blocked node costs this scan its car.
            flag = !flag;
            return;
        }
        flag = !flag;
    }
}

void AI_Manager::Create_cars_intelligently(vc::Transform& node) {
    vc::PhysicsWorld& physics = scene().system<vc::PhysicsWorld>();
    physics.overlap_sphere(node.position(), radius_avoid_near_obstacle, avoid_near_obstacle, mask_for_near_cars);
    if (!avoid_near_obstacle.empty()) {
        create_car_or_not = false;
        return;
    }
    traffic_car_counter += active_count(all_cars_spawned);
    if (traffic_car_counter > cars) {
        create_car_or_not = false;
        traffic_car_counter = 0;
        return;
    }
    if (total_refused(traffic_human_counter + traffic_police_counter + traffic_car_counter)) {
        create_car_or_not = false;
        traffic_car_counter = 0;
        return;
    }
    create_car_or_not = true;
    // Unlike the pedestrian counter, this one is cleared on every path after the addition, so one
    // call's count does not carry into the next.
    traffic_car_counter = 0;
    const int chosen = pick_inactive(all_cars_spawned, random_car);
    if (chosen < 0) return;
    vc::GameObject& car = *all_cars_spawned[static_cast<std::size_t>(chosen)];
    car.transform().set_position(node.position());
    if (auto* driver = car.get_component<main_car_ai_script>()) {
        driver->path_ref = node.parent();
        driver->currentnode = static_cast<int>(node.sibling_index());
    }
    once = true;
    car.set_active(true);
}

}  // namespace city
