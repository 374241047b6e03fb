/*
 * Builds cars out of plain objects when they are instantiated: a prefab is a name and a function
 * that runs build_car on a root object. One table row gives a model's sizes and power, and
 * build_car derives from it the body, wheels, wreck, door, trigger and sensor, handing the car
 * script the parts it needs through its fields. Children copy their parent's layer when they are
 * made, so a layer must be set before the children. Prefabs for traffic, police and drivers are
 * function statics made on first use, while parked ones are returned by value.
 */
#include "content/city/CarPrefabs.h"

#include "city/car_sensor.h"
#include "city/main_car_ai_script.h"
#include "city/wheel_script.h"
#include "content/EffectPresets.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/characters/CharacterValues.h"
#include "content/city/CityLayout.h"
#include "foundation/GameLayers.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace content::city {

namespace {

using namespace foundation::layers;

// A car's sounds come from where the car is and fade out with distance, so the city's traffic is
// heard around the hero and not all at once at full volume.
void street_sound(vc::AudioSource& audio, float carries) {
    audio.spatial_blend = 1.0f;
    audio.rolloff = vc::AudioRolloff::Linear;
    audio.min_distance = 4.0f;
    audio.max_distance = carries;
}

// The traffic and parked prefabs hold rows by reference, so rows must live as long as the program,
// as those in the tables below do.
struct CarModel {
    const char* name;
    vc::Vec3 chassis;  // full size of the lower body
    vc::Vec3 cabin;    // full size of the cabin
    float cabin_z;     // cabin centre along the car
    vc::Color paint;
    float mass;
    float horsepower;
};

// clang-format off
const CarModel kModels[kCarModels] = {
    {"hatchback", {1.8f, 0.7f, 3.6f}, {1.6f, 0.6f, 2.0f}, -0.3f, {0.85f, 0.2f, 0.15f, 1}, 90.0f, 200.0f},
    {"sedan",     {1.9f, 0.7f, 4.6f}, {1.7f, 0.6f, 2.2f}, -0.2f, {0.2f, 0.35f, 0.8f, 1},  110.0f, 250.0f},
    {"van",       {2.0f, 1.0f, 4.8f}, {1.9f, 0.9f, 3.4f}, -0.5f, {0.9f, 0.9f, 0.88f, 1}, 140.0f, 290.0f},
    {"taxi",      {1.9f, 0.7f, 4.4f}, {1.7f, 0.6f, 2.2f}, -0.1f, {0.95f, 0.78f, 0.1f, 1}, 105.0f, 240.0f},
    {"pickup",    {2.0f, 0.8f, 5.0f}, {1.9f, 0.7f, 1.8f}, 0.8f,  {0.25f, 0.55f, 0.3f, 1}, 130.0f, 280.0f},
};
const CarModel kPolice{"police", {1.9f, 0.7f, 4.6f}, {1.7f, 0.6f, 2.2f}, -0.2f, {0.12f, 0.12f, 0.16f, 1}, 110.0f, 260.0f};
// clang-format on

constexpr float kWheelRadius = 0.4f;
constexpr vc::LayerMask kWheelGround = vc::layer_bit(kDefault) | vc::layer_bit(kGround) | vc::layer_bit(kBuildings);
constexpr vc::LayerMask kSensorMask = vc::layer_bit(kCars) | vc::layer_bit(kFiveStarCop) | vc::layer_bit(kEnemy) |
                                      vc::layer_bit(kPlayer) | vc::layer_bit(kProps);

vc::GameObject& part(vc::Scene& scene, const std::string& name, vc::GameObject& parent, const vc::Vec3& at) {
    vc::GameObject& o = scene.create_object(name, &parent);
    o.set_layer(parent.layer());
    o.transform().set_local_position(at);
    return o;
}

// Look only, with no collider: what can be hit is added separately. The size goes in as scale, so
// children of such an object would be stretched with it. Callers that want another shape swap the
// mesh afterwards.
vc::GameObject& box_look(vc::Scene& scene, const std::string& name, vc::GameObject& parent, const vc::Vec3& at,
                         const vc::Vec3& size, const vc::Color& color) {
    vc::GameObject& o = part(scene, name, parent, at);
    o.transform().set_local_scale(size);
    o.add_component<vc::MeshRenderer>(vc::MeshKind::Box, color);
    return o;
}

// The seated drivers: the "driver" kind for traffic, and for police cars the same seated kind
// tagged and armed as an officer, who becomes a police officer on getting out.
const characters::CharacterValues& driver_values() {
    static const characters::CharacterValues values = [] {
        // Works on a copy, since the game's values are shared and const. With either kind absent
        // the copy goes out without police_driver, which is how driver_prefab knows to give no
        // driver.
        characters::CharacterValues v = characters::game_character_values().values;
        const characters::KindValues* driver = v.kind("driver");
        const characters::KindValues* police = v.kind("police");
        if (driver && police) {
            // Starting from the driver keeps the seated type and the rest of its numbers; the tag
            // and the guns are what make it an officer.
            characters::KindValues officer = *driver;
            officer.key = "police_driver";
            officer.tag = "Enemy_Police";
            officer.guns = police->guns;
            v.kinds[officer.key] = officer;
        }
        return v;
    }();
    return values;
}

const vc::Prefab* driver_prefab(bool police) {
    const characters::CharacterValues& v = driver_values();
    if (!v.kind("police_driver")) return nullptr;  // the characters' file is broken; the game reports it
    // Both are made on the first call that gets this far, whichever is asked for, and live to the
    // end of the program, so cars can keep plain pointers to them.
    static const vc::Prefab driver = characters::character_prefab(v, "driver");
    static const vc::Prefab officer = characters::character_prefab(v, "police_driver");
    return police ? &officer : &driver;
}

void build_car(vc::GameObject& root, const CarModel& m, bool police, bool parked) {
    vc::Scene& scene = root.scene();
    const vc::Color dark{0.08f, 0.08f, 0.09f, 1.0f};
    const vc::Color glass{0.35f, 0.5f, 0.6f, 1.0f};
    // Comes before any part is made, because part copies the layer from its parent.
    root.set_layer(police ? kFiveStarCop : kCars);
    if (police) root.set_tag("Five_Star");
    auto& body = root.add_component<vc::Rigidbody>();
    body.set_mass(m.mass);
    body.set_drag(0.8f);
    body.set_angular_drag(2.0f);
    // Leaves turning about the vertical axis free, while the physics cannot pitch or roll the car.
    body.set_constraints(vc::kFreezeRotationX | vc::kFreezeRotationZ);
    auto& car = root.add_component<::city::main_car_ai_script>();
    car.environment_car = parked;
    car.police_car = police;
    car.horsepower = m.horsepower;
    car.steering = 90.0f;
    car.tireGrip = 200.0f;
    // The hero gets 40 percent more power than traffic does: 250 becomes 350 for the sedan.
    car.player_horse_power = m.horsepower * 1.4f;
    car.player_steering = 90.0f;
    car.player_tire_grip = 220.0f;
    auto& engine_audio = root.add_component<vc::AudioSource>();
    engine_audio.clip = vc::ClipSynth::builtin("engine_hum");
    engine_audio.loop = true;
    engine_audio.play_on_awake = !parked;  // a parked car's engine is off
    street_sound(engine_audio, 45.0f);
    car.car_audio_source = &engine_audio;
    car.car_horn = vc::ClipSynth::builtin("car_horn");
    car.car_collide_sound = vc::ClipSynth::builtin("car_crash");
    car.human_collide_sound = vc::ClipSynth::builtin("impact");

    const float ride = kWheelRadius * 1.6f;  // chassis bottom above the ground
    // For the sedan ride is 0.4 * 1.6 = 0.64, so the chassis centre is at 0.64 + 0.35 = 0.99 and
    // its top at 1.34.
    const float chassis_y = ride + m.chassis.y * 0.5f;
    // Intact body: visuals and the volume the collision rules know it by, two levels below the root.
    vc::GameObject& look = part(scene, "Body", root, vc::Vec3{0.0f});
    // The box is shorter than the car by one chassis height, which the round ends fill: for the
    // sedan 4.6 - 0.7 = 3.9, with cylinders of radius 0.35 centred 1.95 either way, so the tips
    // reach 2.3, half the full length.
    box_look(scene, "Chassis", look, vc::Vec3{0.0f, chassis_y, 0.0f},
             vc::Vec3{m.chassis.x, m.chassis.y, m.chassis.z - m.chassis.y}, m.paint);
    // Rounded nose and tail: half-buried cylinders across the car's width.
    for (float end : {-1.0f, 1.0f}) {
        vc::GameObject& round = box_look(scene, end > 0 ? "Nose" : "Tail", look,
                                         vc::Vec3{0.0f, chassis_y, end * (m.chassis.z - m.chassis.y) * 0.5f},
                                         vc::Vec3{m.chassis.y, m.chassis.x * 0.5f, m.chassis.y}, m.paint);
        round.get_component<vc::MeshRenderer>()->mesh = vc::MeshKind::Cylinder;
        // Lays the cylinder's axis across the car, which is why its y scale above comes from the
        // width, and x and z from the chassis height.
        round.transform().set_local_euler_angles(vc::Vec3{0.0f, 0.0f, 90.0f});
        // Head lights in front, tail lights behind: lit by themselves.
        for (float side : {-1.0f, 1.0f}) {
            vc::GameObject& lamp = box_look(
                scene, end > 0 ? "HeadLight" : "TailLight", look,
                vc::Vec3{side * m.chassis.x * 0.34f, chassis_y + m.chassis.y * 0.12f, end * m.chassis.z * 0.5f},
                vc::Vec3{0.32f, 0.14f, 0.06f},
                end > 0 ? vc::Color{1.0f, 0.97f, 0.8f, 1} : vc::Color{0.9f, 0.08f, 0.06f, 1});
            lamp.get_component<vc::MeshRenderer>()->material.unlit = true;
        }
    }
    // A rounded cabin of glass under a roof in the car's paint (white for the police).
    const vc::Vec3 cabin_at{0.0f, ride + m.chassis.y, m.cabin_z};
    // Centred on the chassis top with twice the cabin height, so the upper half shows as the cabin
    // and the lower half is sunk in the body: the sedan's sphere runs from 0.74 to 1.94, its
    // chassis from 0.64 to 1.34.
    vc::GameObject& windows = box_look(scene, "Cabin", look, cabin_at,
                                       vc::Vec3{m.cabin.x * 0.98f, m.cabin.y * 2.0f, m.cabin.z * 1.05f}, glass);
    windows.get_component<vc::MeshRenderer>()->mesh = vc::MeshKind::Sphere;
    vc::GameObject& roof = box_look(scene, "Roof", look, cabin_at + vc::Vec3{0.0f, m.cabin.y * 0.78f, 0.0f},
                                    vc::Vec3{m.cabin.x * 0.9f, m.cabin.y * 0.5f, m.cabin.z * 0.8f},
                                    police ? vc::Color{0.9f, 0.9f, 0.92f, 1} : m.paint);
    roof.get_component<vc::MeshRenderer>()->mesh = vc::MeshKind::Sphere;
    if (police) {
        box_look(scene, "LightBar", look, vc::Vec3{0.0f, ride + m.chassis.y + m.cabin.y + 0.1f, m.cabin_z},
                 vc::Vec3{1.2f, 0.2f, 0.3f}, vc::Color{0.2f, 0.3f, 1.0f, 1});
    }
    vc::GameObject& volume = part(scene, "BodyVolume", look, vc::Vec3{0.0f});
    volume.set_tag(police ? "Five_Star" : "AI_Cars");
    auto& box = volume.add_component<vc::BoxCollider>();
    // One box covers chassis and cabin and starts at ride height, so its underside stays clear of
    // the ground. For the sedan it is 1.3 high with its centre at 1.29.
    const float body_h = m.chassis.y + m.cabin.y;
    box.set_size(vc::Vec3{m.chassis.x, body_h, m.chassis.z});
    box.set_center(vc::Vec3{0.0f, ride + body_h * 0.5f, 0.0f});
    car.Body = &look;
    car.main_body_collider = &volume;

    // Wheels: pivots and visuals, and the volumes the car rolls on.
    const float wx = m.chassis.x * 0.5f - 0.15f, wz = m.chassis.z * 0.5f - 0.75f;
    struct Corner {
        const char* name;
        float x, z;
        bool front;
    };
    // For the sedan wx is 0.95 - 0.15 = 0.8 and wz is 2.3 - 0.75 = 1.55. Negative x is the left
    // side and positive z the front.
    const Corner corners[4] = {
        {"LF", -wx, wz, true}, {"RF", wx, wz, true}, {"LB", -wx, -wz, false}, {"RB", wx, -wz, false}};
    vc::GameObject& meshes = part(scene, "Wheel_Meshes", root, vc::Vec3{0.0f});
    vc::GameObject& colliders = part(scene, "Wheel_Colliders", root, vc::Vec3{0.0f});
    for (const Corner& c : corners) {
        const vc::Vec3 at{c.x, kWheelRadius, c.z};
        // Steering turns the pivot and rolling turns the spin object inside it, so the two
        // rotations do not mix. The tyre's own tilt sits one level deeper for the same reason.
        vc::GameObject& pivot = part(scene, std::string("Turn_") + c.name, meshes, at);
        vc::GameObject& spin = part(scene, std::string("Wheel_") + c.name, pivot, vc::Vec3{0.0f});
        vc::GameObject& tyre = box_look(scene, "Tyre", spin, vc::Vec3{0.0f}, vc::Vec3{0.8f, 0.15f, 0.8f}, dark);
        tyre.get_component<vc::MeshRenderer>()->mesh = vc::MeshKind::Cylinder;
        tyre.transform().set_local_euler_angles(vc::Vec3{0.0f, 0.0f, 90.0f});
        // Replaces the scale passed above, so that the tyre's diameter follows kWheelRadius: 2 *
        // 0.4 = 0.8.
        tyre.transform().set_local_scale(vc::Vec3{kWheelRadius * 2.0f, 0.15f, kWheelRadius * 2.0f});

        vc::GameObject& wheel = part(scene, std::string("WheelVolume_") + c.name, colliders, at);
        auto& sphere = wheel.add_component<vc::SphereCollider>();
        sphere.set_radius(kWheelRadius);
        sphere.set_friction(0.0f);
        auto& w = wheel.add_component<::city::wheel_script>();
        w.body_and_wheel_meshes = &root;
        w.wheelObj = &spin;
        w.turnObj = c.front ? &pivot : nullptr;
        w.frontTire = c.front;
        w.ground_mask = kWheelGround;
    }
    car.Wheel_Meshes = &meshes;
    car.Wheel_Colliders = &colliders;

    // Wreck: loose parts, kept still until the blast throws them.
    vc::GameObject& wreck = part(scene, "Exploded_objects_parent", root, vc::Vec3{0.0f});
    // Set before the pieces are made, so that they become props too and do not take the car's
    // layer.
    wreck.set_layer(kProps);
    const vc::Color burnt{0.16f, 0.14f, 0.13f, 1.0f};
    const vc::Vec3 wreck_parts[][2] = {
        {{0.0f, chassis_y, 0.0f}, {m.chassis.x, m.chassis.y * 0.6f, m.chassis.z * 0.7f}},
        {{0.0f, ride + m.chassis.y + 0.2f, m.cabin_z}, {m.cabin.x * 0.9f, 0.2f, m.cabin.z}},
        {{-m.chassis.x * 0.5f, chassis_y, 0.3f}, {0.1f, m.chassis.y, 1.2f}},
        {{0.0f, chassis_y, m.chassis.z * 0.45f}, {m.chassis.x * 0.8f, 0.3f, 0.5f}},
        {{-wx, kWheelRadius, wz}, {0.3f, 0.8f, 0.8f}},
        {{wx, kWheelRadius, -wz}, {0.3f, 0.8f, 0.8f}},
    };
    int k = 0;
    for (const auto& p : wreck_parts) {
        vc::GameObject& piece = part(scene, "Wreck" + std::to_string(k++), wreck, p[0]);
        // The look is a scaled child, so the piece itself keeps a scale of one and its box
        // collider can take the full size as it is.
        box_look(scene, "Shape", piece, vc::Vec3{0.0f}, p[1], burnt);
        auto& pb = piece.add_component<vc::Rigidbody>();
        pb.set_mass(20.0f);
        pb.set_is_kinematic(true);
        piece.add_component<vc::BoxCollider>().set_size(p[1]);
        car.all_exploding_objects.push_back(&piece);
    }
    // The pieces overlap the intact body, so they have to stay inactive until the wreck takes its
    // place.
    wreck.set_active(false);
    car.Exploded_objects_parent = &wreck;

    // Smoke at low health; sparks at impacts.
    vc::GameObject& smoke = part(scene, "Smoke", root, vc::Vec3{0.0f, ride + m.chassis.y, m.chassis.z * 0.4f});
    auto& smoke_fx = smoke.add_component<vc::ParticleSystem>(effect_settings(Effect::Smoke));
    smoke_fx.loop = true;
    smoke.set_active(false);
    car.car_health_down_smoke = &smoke;
    vc::GameObject& impact = part(scene, "CollisionParticle", root, vc::Vec3{0.0f});
    vc::GameObject& sparks = part(scene, "Sparks", impact, vc::Vec3{0.0f});
    vc::ParticleSettings spark_settings = effect_settings(Effect::Sparks);
    spark_settings.play_on_awake = false;  // only at impacts, not when the car is made
    sparks.add_component<vc::ParticleSystem>(spark_settings);
    car.collision_particle = &impact;
    vc::GameObject& impact_audio = part(scene, "ImpactAudio", root, vc::Vec3{0.0f});
    car.car_collision_audiosource = &impact_audio.add_component<vc::AudioSource>();
    street_sound(*car.car_collision_audiosource, 80.0f);

    // Seat, door, entry trigger with the stand place, sensor, centre of mass.
    vc::GameObject& seat = part(scene, "Seat", root, vc::Vec3{-0.4f, ride - 0.3f, m.cabin_z + 0.2f});
    car.car_sit_transform = &seat;
    // The object's origin is the hinge: the panel is 1.2 long and centred 0.6 behind it, so its
    // front edge lies at the origin and turning the object about the vertical swings the door. The
    // extra 0.03 is half the panel's thickness and puts its inner face flush with the chassis
    // side.
    vc::GameObject& door = part(scene, "Door", root, vc::Vec3{-m.chassis.x * 0.5f - 0.03f, 0.0f, m.cabin_z + 0.9f});
    box_look(scene, "DoorPanel", door, vc::Vec3{0.0f, chassis_y, -0.6f}, vc::Vec3{0.06f, m.chassis.y * 0.9f, 1.2f},
             m.paint);
    car.car_door = &door;
    vc::GameObject& trigger = part(scene, "car_Trigger", root, vc::Vec3{0.0f, 1.0f, 0.0f});
    trigger.set_layer(kIgnoreRaycast);
    trigger.set_tag("car_sit_trigger");  // hero's cars: the hero's get-in button shows inside it
    auto& sphere = trigger.add_component<vc::SphereCollider>();
    sphere.set_radius(3.0f);
    sphere.set_is_trigger(true);
    // The trigger is 1.0 above the root, so -1.0 brings these two places back down to the root's
    // height.
    part(scene, "DriverSide", trigger, vc::Vec3{-1.2f, -1.0f, m.cabin_z + 0.2f});
    part(scene, "StandPlace", trigger, vc::Vec3{-2.0f, -1.0f, m.cabin_z + 0.2f});
    car.car_Trigger = &trigger;
    vc::GameObject& sensor = part(scene, "Sensor", root, vc::Vec3{0.0f, ride + 0.4f, m.chassis.z * 0.5f + 0.2f});
    auto& sense = sensor.add_component<::city::car_sensor>();
    sense.mask = kSensorMask;
    sense.car = &car;
    car.Sensor_collider = &sensor;
    if (parked) sensor.set_active(false);
    // Hero's cars: people walk round the car while the hero walks to its door.
    auto& obstacle = root.add_component<vc::NavMeshObstacle>();
    obstacle.center = vc::Vec3{0.0f, ride + body_h * 0.5f, 0.0f};
    obstacle.size = vc::Vec3{m.chassis.x, body_h, m.chassis.z};
    obstacle.set_enabled(false);
    vc::GameObject& centre = part(scene, "CenterOfMass", root, vc::Vec3{0.0f, ride * 0.5f, 0.0f});
    car.center_of_mass = &centre;

    // A null driver prefab leaves the car without a driver instead of failing the build.
    if (!parked)
        if (const vc::Prefab* driver = driver_prefab(police)) car.Drivers.push_back(driver);
}

}  // namespace

const std::vector<vc::Prefab>& traffic_car_prefabs() {
    static const std::vector<vc::Prefab> prefabs = [] {
        std::vector<vc::Prefab> out;
        // The list follows the order of kModels. Here m names the table row itself and not a loop
        // copy, so the captured reference stays valid after the loop.
        for (const CarModel& m : kModels)
            out.push_back(
                {std::string("Car_") + m.name, [&m](vc::GameObject& root) { build_car(root, m, false, false); }});
        return out;
    }();
    return prefabs;
}

const vc::Prefab& police_car_prefab() {
    static const vc::Prefab prefab{"Car_police", [](vc::GameObject& root) { build_car(root, kPolice, true, false); }};
    return prefab;
}

vc::Prefab parked_car_prefab(int model) {
    // The remainder keeps the model number inside the table: with five models, 7 gives 2, the van.
    // A negative number becomes a huge unsigned one before the division, so it lands on a row too,
    // but -1 gives 0 and not the last row.
    const CarModel& m = kModels[static_cast<std::size_t>(model) % kCarModels];
    return {std::string("Parked_") + m.name, [&m](vc::GameObject& root) { build_car(root, m, false, true); }};
}

}  // namespace content::city
