#pragma once
// The population manager: keeps the city populated around its own position (the scene keeps it
// at the hero). At start-up it fills three fixed pools from templates (traffic cars, pedestrians,
// police and army men); from then on it only switches inactive members back on at path nodes
// near it: every frame the pedestrian passes (nodes in view, then nodes out of view), and every
// second one of the two alternating car routines, each placing at most one car. Members switch
// themselves off when they are far away. Per-kind caps and a cap on the total, counted with
// running counters that are not plain counts, keep the population small.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/AI_Types.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Weak.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {
class Camera;
class Collider;
class GameObject;
class Image;
class Transform;
}  // namespace vc

namespace city {

class AI_Manager : public vc::Component {
public:
    // Designer values (the quality presets rewrite `cars`, `human` and the two radii).
    int total_cars_pool_spawned = 0;
    int cars = 10;
    int total_human_pool_spawned = 0;
    int human = 10;
    int Police_human = 0;
    std::vector<const vc::Prefab*> cars_ai;
    std::vector<const vc::Prefab*> police_cars_ai;
    std::vector<const vc::Prefab*> humans_ai;
    std::vector<const vc::Prefab*> police_humans_ai;
    int radius_for_creating_ai_cars = 90;
    int radius_for_creating_ai_humans = 80;
    float radius_avoid_near_obstacle = 6.0f;
    float radius_avoid_near_human = 1.0f;
    vc::LayerMask mask_for_forward_path = vc::kAllLayers;
    vc::LayerMask mask_for_backward_path = vc::kAllLayers;
    vc::LayerMask mask_for_near_cars = vc::kAllLayers;
    vc::LayerMask mask_for_near_human = vc::kAllLayers;
    vc::LayerMask mask_for_humanai_path = vc::kAllLayers;
    vc::Image* police_star_img = nullptr;

    // Run-time state.
    std::vector<vc::GameObject*> all_cars_spawned;
    std::vector<vc::GameObject*> all_ai_characters_spawned;
    std::vector<vc::GameObject*> all_ai_police_characters_spawned;
    int count_police_active_cars = 0;
    vc::GameObject* cop_car = nullptr;
    int repeat_for_cars_ai = 0;
    int repeat_for_humans_ai = 0;
    std::vector<vc::Collider*> ai_path_nodes;
    std::vector<vc::Collider*> human_ai_path_nodes;
    std::vector<vc::Collider*> avoid_near_obstacle;
    bool visible_fwd = false;
    bool visible_bwd = false;
    int random_car = 0;
    int random_human = 0;
    float random_starting_distance = 0.0f;
    vc::Camera* cam = nullptr;
    int traffic_car_counter = 0;
    int traffic_human_counter = 0;
    int traffic_police_counter = 0;

    // Class-wide values.
    static inline vc::Weak<AI_Manager> ai_manager_singleton;
    static inline five_star_police police_star = five_star_police::zero_star;
    static inline float timer_decrement_police_stars = 0.0f;
    static inline int counter_increment_star = 0;
    static inline bool create_car_or_not = false;
    static inline bool create_human_or_not = false;
    static inline bool once = false;
    static inline bool once_police_ai = false;
    static inline vc::GameObject* Player = nullptr;
    static inline vc::GameObject* Player_football = nullptr;
    static inline int quality_level = 0;
    static inline bool shooting_level = false;
    // The limit on the three counters together: refused at `total_limit_best` or more, and below
    // the best quality level above `total_limit_other`. Only benchmarks raise them.
    static inline int total_limit_best = 16;
    static inline int total_limit_other = 10;
    // `count`, shared with the pedestrians' enable handler, is combat::Population_Shared::count.

    // The police wanted level's per-frame decay; the wanted-level code fills it in.
    static inline void (*police_star_decay)(AI_Manager&) = nullptr;

    void awake() override;
    void start() override;
    void late_update() override;

    void update_human_ai();
    void update_human_ai_back();
    vc::Routine update_ai();
    vc::Routine update_ai_backward_path();
    void Create_cars_intelligently(vc::Transform& node);
    void Create_humans_intelligently(vc::Transform& node);

    // Active members of a pool.
    static int active_count(const std::vector<vc::GameObject*>& pool);

private:
    // The camera's view, taken once per pass: the test of each node against it.
    void take_view();
    bool node_in_view(vc::Collider& node) const;
    void human_pass(bool in_view);
    void car_scan(bool forward);
    vc::Camera* main_camera();
    void fill_pool(int size, const std::vector<const vc::Prefab*>& templates, std::vector<vc::GameObject*>& pool,
                   int& repeat, bool wrap);
    int pick_inactive(const std::vector<vc::GameObject*>& pool, int& slot);

    std::array<vc::Vec4, 6> view_planes_{};
    bool have_view_ = false;
    // The pedestrian-node query of this frame, where it was made: both passes of a frame ask the
    // same question of the same static nodes.
    std::uint64_t human_query_frame_ = ~std::uint64_t{0};
    vc::Vec3 human_query_at_{0.0f};
};

}  // namespace city
