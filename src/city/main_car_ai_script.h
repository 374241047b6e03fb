#pragma once
// The car component every city car carries on its root, beside a rigid body, its wheels
// (`wheel_script`) and, for most cars, a seated driver. Each frame, after all per-frame logic, it
// picks the car's mode in this order: paused (body frozen), hero-driven (the hero's own car
// controls hook in through `hero_drive`), parked (mission and environment cars), police (chase the
// target, stop, the officer gets out) and traffic (drive the road loop the population manager
// placed it on, brake and honk on request, switch off far from the camera). One shared physics
// step turns throttle and steering into forces and a yaw. Health, smoke, the explosion with its
// wreck parts and slow motion, the blast on what is near, and the collision rules live here too.
#include <functional>
#include <string>
#include <vector>

#include "combat/CarHealth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace vc {
class AudioSource;
class Animator;
class CapsuleCollider;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace vc

namespace combat {
class EnemySubscribe;
class Generic_Health_System;
}  // namespace combat

namespace city {

class Path_maker;

class main_car_ai_script : public vc::Component, public combat::CarHealth {
public:
    main_car_ai_script();

    // Designer values and the state other parts read or write.
    bool mission_car = false;
    bool environment_car = false;
    bool isbrake = false;
    vc::Transform* path_ref = nullptr;
    int currentnode = 0;
    int next_node = 0;
    vc::GameObject* Sensor_collider = nullptr;
    static inline int radius_to_destroy_vehicle = 90;
    bool start_method_has_passed = false;
    float inputY = 0.0f;
    float inputX = 0.0f;
    int tiresOnGround = 0, FtiresOnGround = 0, BtiresOnGround = 0;
    float horsepower = 30.0f, steering = 60.0f, tireGrip = 20.0f;
    float horsepower_save = 0.0f, steering_save = 0.0f, tiregrip_save = 0.0f;
    float player_horse_power = 40.0f, player_steering = 60.0f, player_tire_grip = 20.0f;
    vc::GameObject* main_body_collider = nullptr;
    float xVel = 0.0f, zVel = 0.0f;
    bool touchLB = false, touchLF = false, touchRB = false, touchRF = false;
    vc::GameObject* Body = nullptr;
    vc::GameObject* Wheel_Meshes = nullptr;
    vc::GameObject* Wheel_Colliders = nullptr;
    vc::GameObject* Exploded_objects_parent = nullptr;
    float Car_health = 100.0f;
    // What shots, the eye laser and kicks reach (combat::CarHealth).
    float get_Car_health() const override { return Car_health; }
    void set_Car_health(float health) override { Car_health = health; }
    std::vector<vc::GameObject*> all_exploding_objects;
    std::vector<vc::Vec3> def_pos_for_exploded_objects;
    std::vector<vc::Rigidbody*> rigid_for_exploded_objects;
    bool explode_once = true;
    std::string tag_must = "Enemy";
    vc::GameObject* car_health_down_smoke = nullptr;
    bool car_health_smoke_bool = true;
    bool check_player = false;
    bool police_car = false;
    bool once = false;
    vc::GameObject* center_of_mass = nullptr;
    vc::AudioSource* car_audio_source = nullptr;
    vc::AudioSource* car_collision_audiosource = nullptr;
    vc::AudioClipRef car_horn, car_collide_sound, human_collide_sound;
    vc::GameObject* car_Trigger = nullptr;
    float car_trigger_radius = 0.0f;
    vc::GameObject* car_sit_transform = nullptr;
    vc::GameObject* car_door = nullptr;
    std::vector<const vc::Prefab*> Drivers;
    vc::GameObject* Driver = nullptr;
    vc::GameObject* Player_Driver = nullptr;
    combat::EnemySubscribe* driver_enemy_subscribe_script = nullptr;
    vc::Animator* driver_anim = nullptr;
    vc::Rigidbody* driver_rigid = nullptr;
    vc::CapsuleCollider* driver_capsule = nullptr;
    vc::NavMeshAgent* driver_agent = nullptr;
    combat::Generic_Health_System* driver_health_system = nullptr;
    vc::GameObject* collision_particle = nullptr;
    vc::ParticleSystem* particle_for_collision = nullptr;
    Path_maker* path = nullptr;
    vc::Rigidbody* car_rigidbody = nullptr;
    float car_speed_axis = 0.0f;
    int rand_numb_generator_for_driver = 0;
    vc::Transform* target = nullptr;
    vc::Transform* police_idle_pos = nullptr;
    bool not_more_police = false;
    vc::Vec3 point_hit{0.0f};
    vc::Quat rot = vc::kIdentity;
    vc::Vec3 pos{0.0f};
    bool pause_once = false;

    // The hero drives this car: the hero's car controls fill this in (throttle, steering and the
    // physics step are theirs while it is set). Empty: the car just runs the shared physics step.
    static inline std::function<void(main_car_ai_script&)> hero_drive;
    // The hero was in this car when it blew up: the hero's car controls throw the hero out.
    static inline std::function<void(main_car_ai_script&, vc::GameObject& hero)> hero_thrown_out;
    // How many cars have blown up in this run (for summaries and benchmarks).
    static inline int explosions = 0;
    // Horns sounded by this car since it was made.
    int horns = 0;

    // Operations.
    void BrakeApply();
    void No_Brake();
    void BrakeApply_whenplayergetoutofcar();
    void repeat_horn();
    void repeat_horn2();
    void Explode();
    void Blast_surrounding_effect();
    void time_restore();  // the timed `time` call
    void deactive();
    // The shared physics step, for this frame's `inputY` and `inputX`.
    void physics_step(float dt);

    // Whether the hero is in football form (no slow motion then); the hero's powers fill it in.
    static inline std::function<bool()> hero_in_football_form;

    void awake() override;
    void start() override;
    void on_enable() override;
    void late_update() override;
    void on_collision_enter(const vc::Collision& collision) override;

private:
    void activate();
    void road_driver(float dt);
    void police_driver(float dt);
    void officer_step(float dt);
    void steer_towards(const vc::Vec3& point, float dt);
    void apply_health_rules();
    float camera_distance() const;
};

// The car a collision volume belongs to: its component sits two levels above "AI_Cars" and
// "Five_Star" volumes (the volume's parent's parent). Null for anything else.
main_car_ai_script* car_of_volume(vc::GameObject& volume);

}  // namespace city
