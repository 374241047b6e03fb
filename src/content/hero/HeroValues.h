#pragma once
// The hero's designer values (data/hero.json): controller, motor, body, camera rig and powers. Loading
// checks every value's type and range and refuses unknown keys, so a bad file gives one message
// naming the file and the fault; the defaults below are what the game ships with.
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/MotorTuning.h"
#include "platform/core/Math.h"

namespace content::hero {

struct HeroValues {
    struct Controller {
        float player_health = 100.0f;
        float player_stamina = 100.0f;
        int buy_price_health_storething = 500;
        int buy_price_stamina_storething = 500;
        int player_health_increment_storething = 25;
        int player_stamina_increment_storething = 25;
        int price_combo_2 = 1000;
        int price_combo_3 = 2000;
        float hitRange = 0.8f;
        int blood_impact_amount_for_pooling = 8;
        int muzzle_flas_amount_for_pooling = 8;
        std::string store_page_url = "https://vigilcity.example/store";
    } controller;

    foundation::MotorTuning motor{360.0f, 180.0f, 12.0f, 2.0f, 0.2f, 0.8f, 1.0f, 0.5f};

    struct Body {
        float mass = 70.0f;
        float capsule_height = 1.8f;
        float capsule_radius = 0.3f;
        float stride_speed = 3.5f;
    } body;

    // Built-in clip names (ClipSynth) of the hero's sounds.
    struct Sounds {
        std::string walk_sound = "footstep";
        std::string walk_sound2 = "footstep";
        std::string jump_start_sound = "jump";
        std::string button_sound_1 = "button_click";
        std::string button_sound_2 = "click";
        std::string button_sound_3 = "beep";
    } sounds;

    struct Outfit {
        std::string texture;
        int price = 0;
    };
    std::vector<Outfit> outfits{{"hero_suit_red", 0}, {"hero_suit_black", 3000}, {"hero_suit_gold", 8000}};

    // The hero's guns, in the order of the quick-selection panel. The name names the gun's
    // model, its save file, its pose boolean and its panel icon.
    struct Gun {
        std::string name;
        int gun_prize = 0;
        int total_bullets = 0;  // reserve at a fresh install
        int clip_size = 1;
        int damage = 1;
        int gun_Range = 1;
        bool owned = false;  // owned at a fresh install
        bool rifle = false;  // held with both hands (the rifle pose and equip animation)
        std::string fire_sound = "pistol_shot";
        std::string reload_sound = "reload";
        float fire_interval = 0.3f;  // seconds between shots while fire is held
        // The market's upgrades: each adds `step` for `cost` dollars while the figure stays
        // within `cap` (the bullets have no cap).
        struct Upgrade {
            int step = 1;
            int cap = 0;
            int cost = 0;
        };
        Upgrade bullets_upgrade{12, 0, 200}, damage_upgrade{5, 50, 500}, clip_size_upgrade{2, 20, 400},
            range_upgrade{10, 100, 300};
    };
    std::vector<Gun> guns{{"Pistol", 0, 60, 12, 25, 60, true, false, "pistol_shot", "reload", 0.3f}};

    struct CameraRig {
        float m_MoveSpeed = 3.0f;
        float m_TurnSpeed = 1.5f;
        float m_TurnSmoothing = 12.0f;
        float m_TiltMax = 75.0f;
        float m_TiltMin = 45.0f;
        bool m_VerticalAutoReturn = false;
        float smooth = 0.3f;
        float distance = 5.0f;
        float height = 1.0f;
        float Angle = 20.0f;
        vc::Vec3 pivot_offset{0.5f, 1.6f, 0.0f};
        vc::Vec3 camera_offset{0.0f, 0.3f, -3.5f};
        float field_of_view = 65.0f;
        float far_clip = 600.0f;
        float clearance_radius = 0.35f;
        float clearance_return_speed = 4.0f;
    } camera_rig;

    // Wall running and the football body.
    struct Powers {
        float wall_run_up_force = 14.0f;
        float wall_run_push_force = 5.0f;
        float wall_run_head_height = 1.6f;
        float football_radius = 0.6f;
        float football_mass = 40.0f;
        float football_sensor_radius = 0.95f;
        float football_roll_torque = 60.0f;
        float football_push_force = 250.0f;
        float football_top_speed = 9.0f;
        float football_run_top_speed = 15.0f;
        float football_run_factor = 1.8f;
    } powers;
};

struct HeroValuesLoad {
    HeroValues values;  // the file's values; the defaults where it had a fault
    std::string error;  // empty when the file is sound
    bool ok() const { return error.empty(); }
};

HeroValuesLoad parse_hero_values(const std::string& text, const std::string& name);
HeroValuesLoad load_hero_values(const std::filesystem::path& path);
// data/hero.json under the game's data folder.
HeroValuesLoad load_hero_values();

}  // namespace content::hero
