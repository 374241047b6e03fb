#pragma once
// The hero's controller: one component on the object tagged "Player". It owns the hero's
// stamina and health with their offers, death and the two revives, the running field of view,
// the camera pivot operations, the money labels and the exit to the menu, and it is how every
// other component reaches the hero (Player_Tps_Controller::tps_controller).
//
// The class is large, so its implementation is split by feature, one source file each; each
// feature binds its own operations (buttons, animation events) and reads its own stored values:
//   Player_Tps_ControllerCore.cpp    start-up, per-frame logic, stamina, health, camera, money
//   Player_Tps_ControllerOffers.cpp  the stamina and health offers and the two revives
//   Player_Tps_ControllerGuns.cpp    guns, shots, the eye laser, the shared effect pools
//   Player_Tps_ControllerMelee.cpp   combo sets, hit events, finisher, slow motion, super kick
//   Player_Tps_ControllerPowers.cpp  flight and the football form (wall running, the football's
//                                    roll and sensor and the web patches are components of their own)
//   Player_Tps_ControllerStore.cpp   what the market sold, read back at start-up; gun save files
//   Player_Tps_ControllerCars.cpp    getting in and out of cars, the car steps of each frame
// Designer values are public fields; the
// references to scene objects are Weak so that a destroyed object reads as null.
#include <string>
#include <vector>

#include "foundation/AI_Types.h"
#include "hero/Guns.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Weak.h"
#include "platform/physics/PhysicsLayers.h"

namespace vc {
class Animator;
class AudioSource;
class Button;
class Camera;
class CapsuleCollider;
class Collider;
class Image;
class Label;
class LineRenderer;
class MeshRenderer;
class NavMeshAgent;
class NavMeshObstacle;
class RichLabel;
class Rigidbody;
}  // namespace vc

namespace combat {
class RagdollHelper;
}

namespace city {
class main_car_ai_script;
}

namespace hero {

class CrossHair;
class FreeLookCam;
class ThirdPersonCharacter;
class camera_shake_effect_action;

// One outfit of the market: its texture name names it (and is its ownership key in the store).
struct clothes_store_system {
    std::string texture;
    int amount_to_buy_this_dress = 0;
    vc::Weak<vc::GameObject> buy_button;
    vc::Weak<vc::GameObject> equipped_btn;
};

class Player_Tps_Controller : public vc::Component {
public:
    Player_Tps_Controller();

    // ---- Class-wide state: one value for the whole run, kept across scene loads ----
    static inline vc::Weak<Player_Tps_Controller> tps_controller;
    static inline bool run_player = false;                 // running this frame (read by the movement input)
    static inline bool isflying = false;                   // flight is on (read by the motor)
    static inline bool robot_ball = false;                 // football form (read by the AI and car blasts)
    static inline bool switch_camera_towards_car = false;  // the rig chases the car instead of free look
    static inline bool retrieve_now = false;               // from a revive until the teleport 2 seconds later
    static inline bool shooting_level = false;             // the scene "third": stamina is not spent

    // ---- Found at start-up ----
    vc::Weak<vc::GameObject> player_from_tag;
    vc::Weak<vc::Animator> m_Animator;
    vc::Weak<vc::Rigidbody> rb;
    vc::Weak<vc::NavMeshAgent> agent;
    vc::Weak<vc::NavMeshObstacle> obstacle_player;
    vc::Weak<ThirdPersonCharacter> tp_character;
    vc::Weak<combat::RagdollHelper> ragdoll_script_functionality;  // filled once the ragdoll lands on the hero
    vc::Weak<FreeLookCam> free_look_cam_script;
    vc::Weak<vc::Camera> cam;  // the main camera, taken at creation
    vc::Weak<CrossHair> crosshair;
    vc::Weak<camera_shake_effect_action> shakeit;
    vc::Vec3 first_pos{0.0f};
    vc::Vec3 pos_rand{0.0f};
    vc::Vec3 player_default_home_pos{0.0f};
    float wait = 1.0f;  // seconds of the reusable one-second wait of the melee finisher

    // ---- Camera ----
    vc::Weak<vc::GameObject> camera_pivot;  // designer: the rig's pivot; its local position is the offset
    vc::Weak<vc::Camera> main_cam;          // designer: the camera whose field of view is zoomed
    int zoom = 72;                          // field of view while running
    int zoom_smooth = 5;                    // speed factor of field-of-view blending
    int default_zoom_cam = 65;              // field of view while not running

    // ---- Health and stamina ----
    float player_health = 100.0f;   // designer value is the initial health
    int default_saved_health = 0;   // maximum health
    float player_stamina = 100.0f;  // designer value is the initial stamina
    int default_saved_stamina = 0;  // maximum stamina
    vc::Weak<vc::Image> player_health_bar, player_stamina_bar;
    vc::Weak<vc::RichLabel> total_health_text_show, total_stamina_text_show;
    int buy_price_health_storething = 0, buy_price_stamina_storething = 0;
    vc::Weak<vc::Label> show_price_btn_health_text, show_price_btn_stamina_text;
    int player_health_increment_storething = 0, player_stamina_increment_storething = 0;
    vc::Weak<vc::GameObject> health_reward_panel, stamina_reward_panel, lose_panel;
    vc::Weak<vc::Button> retrieve_money_btn;
    vc::Weak<vc::RichLabel> money_revive_deduction_text;

    // ---- Money ----
    int getting_score = 0;            // the balance as last read from the store
    int how_much_person_can_pay = 0;  // what the last defeated character was worth
    vc::Weak<vc::RichLabel> total_score_market, total_score_gameplay;
    std::vector<vc::Weak<vc::GameObject>> money_informer_text;

    // ---- Wall ray ----
    float hitRange = 1.0f;
    vc::Weak<vc::GameObject> SPlayer;
    bool wall_ray_on_wall = false;  // the wall ray met a "wall" last frame (gravity is off for it)

    // ---- Controls, tutorial markers, sounds ----
    vc::Weak<vc::GameObject> run_joystick_guide, player_control_ui, drive_car_ui;
    vc::Weak<vc::AudioSource> audio_source, audio_source2;
    vc::AudioClipRef walk_sound, walk_sound2, jump_start_sound;
    vc::AudioClipRef button_sound_1, button_sound_2, button_sound_3;
    bool pause_once = false;     // frozen for a pause and not yet released
    std::string store_page_url;  // opened by RateUs (a setting)

    // ---- Guns (Player_Tps_ControllerGuns.cpp) ----
    std::vector<Guns> guns;
    std::string gun_name_selected;  // empty: no gun held
    vc::Weak<vc::GameObject> Gun_Selected;
    vc::AudioClipRef fire_sound_selected, reload_sound_selected;
    vc::Weak<vc::GameObject> muzzle_effect_selected, muzzle_effect_place_selected;
    int damage_selected = 0, range_selected = 0;
    int total_bullets_selected = 0;  // the reserve
    int clip_size_selected = 0, gun_prize_selected = 0;
    int offset_X_selected = 0, offset_y_selected = 0, offset_Z_selected = 0;
    bool equipped_selected = false;
    int bullets_in_clip = 0;
    vc::Weak<vc::Animator> crosshair_ui_anim;  // the on-screen crosshair
    vc::LayerMask layer_to_shoot = vc::kDefaultRaycastLayers;
    vc::AudioClipRef pickup_sound_effect, blood_impact_sound, car_collide_sound;
    vc::Prefab car_collide_particle;
    vc::Weak<vc::GameObject> bullets_counter_object;
    vc::Weak<vc::Label> bullets_in_clip_remain, total_bullets;
    vc::Weak<vc::GameObject> instant_action_gun_combo_panel;
    std::vector<vc::Weak<vc::Button>> instant_gun_buttons;  // one per gun, in the order of `guns`
    std::vector<vc::Weak<vc::GameObject>> instant_selection_icons;
    vc::Weak<vc::Button> Combo_2_instant_btn, Combo_3_instant_btn;
    vc::Weak<vc::GameObject> instant_selection_guidence, instant_pistol_selection_guidence, overview_joystick_guide;
    // The eye laser.
    vc::Weak<vc::LineRenderer> render_laser_eye1;
    vc::Weak<vc::GameObject> eye1_pos, lazer_object;
    vc::Prefab web;
    // Effect pools shared with the characters' shots, filled at start-up; they only grow.
    vc::Prefab blood_impact, Muzzle_Flashes1;
    int blood_impact_amount_for_pooling = 0, muzzle_flas_amount_for_pooling = 0;
    vc::Weak<vc::GameObject> parent_object_in_which_blood_impact_spawned, parent_defined_for_taking_muzzle_flashes;
    std::vector<vc::Weak<vc::GameObject>> all_blood_impacts_spawned, all_muzzle_flash_spawned;
    std::string must_have_enemy = "wall";
    // Counters of the run (the headless summary): shots fired, and those that struck a character.
    int shots_fired = 0, shots_hit = 0;

    // ---- Melee (Player_Tps_ControllerMelee.cpp) ----
    Melee_Combos_Selection melee_combo_selected = Melee_Combos_Selection::melee_combo1;
    bool melee_attack = false;
    vc::Weak<vc::GameObject> Left_hand, Right_hand, Left_foot, Right_foot;
    vc::AudioClipRef left_punch_hit_audio, right_punch_hit_audio, left_kick_hit_audio, right_kick_hit_audio;
    vc::AudioClipRef left_punch_idle_audio, right_punch_idle_audio, left_kick_idle_audio, right_kick_idle_audio;
    vc::AudioClipRef Slowmotion_soundeffect;
    vc::Weak<vc::GameObject> melee_blood;  // moved to the striking limb and shown at each hit
    std::vector<vc::Weak<vc::Collider>> hit_front_hurt_boxes;
    bool fighting_fantasy = false;  // a force finisher is pushing the cached enemy
    vc::Weak<vc::Rigidbody> cache_rigidbody_enemy;
    vc::Weak<combat::RagdollHelper> cache_ragdoll_helper_check_body_collision;
    vc::Weak<vc::GameObject> kick_btn;
    // The melee target; the health component clears it when a character dies from a blow.
    static inline vc::Weak<vc::GameObject> nearest_enemy_target_melee;

    // ---- Cars (Player_Tps_ControllerCars.cpp) ----
    bool Drive = false;                                        // boarding, in or leaving a car
    bool go_towards_car_door = false;                          // step: walking to the door
    bool car_door_open_smoothness = false;                     // step: door opening, taking the seat, driver pulled out
    bool car_door_close_smoothness = false;                    // step: door closing behind the seated hero
    bool get_out_of_car = false;                               // step: door opening, stepping out
    bool close_door_outing_car = false;                        // step: door closing behind the hero
    vc::Weak<city::main_car_ai_script> car_ai_get_components;  // the car concerned
    vc::Weak<vc::NavMeshObstacle> object_hit_obstacle_car_ai;  // the car's obstacle, on while boarding
    vc::Weak<vc::GameObject> sit_place, driver, car_door;
    vc::Weak<vc::GameObject> target;           // the stand place beside the door
    vc::Weak<vc::GameObject> object_that_hit;  // the car's entry volume the hero stands in
    // Every entry volume the hero stands in (parked cars side by side overlap theirs), so leaving
    // one of them keeps the car button for the other.
    std::vector<vc::Weak<vc::GameObject>> entry_volumes_inside;
    vc::Weak<vc::GameObject> car_drive_btn, car_exit_btn;  // designer: the get-in and get-out buttons
    vc::Weak<vc::AudioSource> car_door_audio_source;
    vc::AudioClipRef car_door_open_sound, car_door_close_sound;
    vc::Weak<vc::GameObject> near_bullet_sound;  // the on-foot near-miss sound; hidden while driving
    // Counters of the run (the headless summary): cars taken, and metres driven in them.
    int cars_taken = 0;
    float distance_driven = 0.0f;

    // ---- Powers (Player_Tps_ControllerPowers.cpp) ----
    vc::Weak<vc::GameObject> robot_player, robot_football;  // the walking body and the football body
    vc::Weak<vc::GameObject> transform_on_btn, transform_off_btn;
    vc::Weak<vc::GameObject> flyon_btn, flyoff_btn;
    vc::Weak<vc::GameObject> fly_particle_lefthand, fly_particle_righthand, fly_particle_leftfoot,
        fly_particle_rightfoot;  // thrusters shown while flying
    vc::Weak<vc::GameObject> fly_btn_guide, move_joystick_guide, robot_transform_btn_guide;  // tutorial markers
    std::vector<std::string> clothes_texture;    // outfit texture names, in shop order
    std::vector<std::string> football_textures;  // the football skin of each outfit, same order
    vc::Weak<vc::MeshRenderer> Player_football_render;
    float football_lift = 0.0f;  // the ball's centre above the hero's feet when it takes the hero's place

    // ---- Shared with the store ----
    std::vector<clothes_store_system> clothes_system;
    vc::Weak<vc::MeshRenderer> Player_render;
    vc::Weak<vc::MeshRenderer> Player_clone_render_market;                // the market's preview model
    vc::Weak<vc::GameObject> buy_gun_guidence_btn, exit_market_guidence;  // tutorial markers
    int price_combo_2 = 0, price_combo_3 = 0;
    vc::Weak<vc::GameObject> buy_combo2_btn, Equipped_combo2_btn, buy_combo3_btn, Equipped_combo3_btn;

    // ---- Moments ----
    void awake() override;
    void on_disable() override;  // ends a slow motion the switch-off cut short
    void start() override;
    void update() override;       // the wall ray
    void late_update() override;  // pause, running, knock-back push, car steps

    // ---- Stamina ----
    float player_stamina_functionality(float amount);
    float player_stamina_getback(float amount);
    void watch_reward_stamina();
    void cross_stamina();

    // ---- Health, death, revive ----
    float player_health_functionality(int damage);
    void watch_reward_health();
    void cross_health();
    void Retrieve_with_money();
    void Retrieve_With_Rewarded_video();
    void test_reward();
    void retrieve_ragdoll();
    void Restart();

    // ---- Camera ----
    void camera_zoom_default();
    void camera_instant_default();
    void camera_zoom();
    void camera_far();
    // One clamped linear step of a field of view towards `target`: t = dt × speed, cut to 0..1.
    static float blend_field_of_view(float current, float target, float dt, float speed);

    // ---- Body and controls ----
    void character_components(bool active);
    void default_player_rot_pos();

    // ---- Money ----
    void show_score_or_money();
    vc::Routine money_informer_iterator();
    // What the money revive costs: a quarter of the balance, rounded toward zero.
    static int money_revive_price(int balance) { return balance / 4; }

    // ---- Sounds, menu ----
    void walksound();
    void walksound2();
    void walksound_withgun();
    void walksound_withgun2();
    void Jump_Start_Sound();
    void click_sound_1();
    void click_sound_2();
    void click_sound_3();
    void menu();
    void wait_menu();
    void RateUs();

    // ---- Guns (Player_Tps_ControllerGuns.cpp) ----
    void Equipped(const std::string& name_of_weapon);
    void Equipped_guns_for_instant_action(const std::string& name);
    void Instant_action();
    void cross_instant_action_panel();
    void Shoot_Event();
    void Shoot_Now_Ray();
    void After_reload_bullets_added();
    void bullet_clips_calculation_startup(int total, int clip);
    void ReloadSound();
    void reload_sound();
    void Equip_Rifles();
    void Equip_Pistols();
    void Fire_Sound_Method(const vc::AudioClipRef& clip);
    void Fire_Sound_Method2(const vc::AudioClipRef& clip);
    void gun_aim_recoil();
    void gun_aim_recoil_default();
    void Laser_Ray();
    void laser_oFF();
    // The first free entry of a shared effect pool; a pool whose every entry is in use (or that
    // is empty) grows by one hidden copy of `templ` under `parent`, which is returned.
    vc::GameObject* take_from_pool(std::vector<vc::Weak<vc::GameObject>>& pool, const vc::Prefab& templ,
                                   const vc::Weak<vc::GameObject>& parent);
    // Blood at `point` from the shared pool (a new entry is a copy of `templ`); a muzzle flash
    // at `place` from the other.
    void blood_from_pool(const vc::Vec3& point, const vc::Prefab& templ);
    void muzzle_flash_from_pool(vc::GameObject& place);
    // The ammunition display: the clip, and " / " with the reserve.
    void refresh_ammunition_labels();

    // ---- Melee (Player_Tps_ControllerMelee.cpp) ----
    void fight_combo1_Equipped(vc::GameObject* icon);
    void fight_combo2_Equipped(vc::GameObject* icon);
    void fight_combo3_Equipped(vc::GameObject* icon);
    enum class Limb { Left_hand, Right_hand, Left_foot, Right_foot };
    // Kinds of blow in the hit table: a light blow plays its reaction whatever the health; a
    // knock-out only on a survivor, with slow motion and an offence; a force blow is a
    // knock-out that ends in the finisher.
    enum class BlowKind { Light, Knockout, Force };
    struct HitEvent {
        const char* name;
        Limb limb;
        float radius;
        const char* reaction;
        int damage;
        bool root;  // the struck volume's topmost parent takes the blow
        BlowKind kind;
        bool sets_health;  // the struck animator's integer "Health" follows its health
        bool shake;
    };
    static const std::vector<HitEvent>& hit_events();
    void melee_hit(const HitEvent& e);
    void Left_Punch_Sound_Effect();
    void Right_Punch_Sound_Effect();
    void Left_Kick_Sound_Effect();
    void Right_Kick_Sound_Effect();
    void Heavy_melee_punch_kick();
    vc::Routine fighting_force(vc::GameObject* enemy);
    vc::Routine slow_mo_effect();
    void super_kick();
    void Super_Kick_Event();

    // ---- Gun save files (Player_Tps_ControllerStore.cpp) ----
    bool loaded = false;  // the last Load found a file
    // Writes the gun's file; false (with the reason in the debug log) when it could not.
    bool Save_ALL(const std::string& filename, int gun_prize, int total_bullets, int clip_size, int damage,
                  int gun_range, bool equipped);
    void Load(const std::string& filename);

    // ---- Market purchases (Player_Tps_ControllerStore.cpp); each pays through Money ----
    void Buy(const std::string& name_of_weapon);
    void bullets_increment_store(const std::string& name_of_weapon);
    void damage_increment_store(const std::string& name_of_weapon);
    void clipsize_increment_store(const std::string& name_of_weapon);
    void gunrange_increment_store(const std::string& name_of_weapon);
    void health_increment_functionality();
    void stamina_increment_functionality();
    void change_material_texture(const std::string& texture_to_be_selected);
    void just_show_reel_on_player(const std::string& texture_to_be_selected);
    void fight_combo2_Buy();
    void fight_combo3_Buy();

    // ---- Powers (Player_Tps_ControllerPowers.cpp) ----
    void fly_click();
    void fly_off();
    void Transform_to_football();
    void aftersometime_football();
    void Transform_back_to_player();
    // The "Fly" and "Football" controls: each press works the power button now shown. Called by
    // the hero on foot and by the football while the hero is a ball.
    void power_controls();
    // The football skin at the position of the outfit `worn` in `outfits`; empty when the outfit
    // is not listed or has no skin at its position.
    static std::string football_texture_for(const std::vector<std::string>& outfits,
                                            const std::vector<std::string>& skins, const std::string& worn);

    // ---- Cars (Player_Tps_ControllerCars.cpp) ----
    void drive_car();
    void Exit_car();
    void player_things_recover_after_blast();
    void door_open_event();
    void door_roll_event();
    void out_of_car();
    void out_car_door_close();
    void Open_car_door();
    void on_trigger_enter(vc::Collider& other) override;
    void on_trigger_exit(vc::Collider& other) override;

private:
    // Each feature's file binds its own operations (called from the constructor) ...
    void bind_core_operations();
    void bind_offer_operations();
    void bind_power_operations();
    void bind_gun_operations();
    void bind_melee_operations();
    void bind_car_operations();
    void bind_store_operations();
    // ... and takes its part of start-up and of the per-frame logic.
    void start_store();
    void start_powers();
    void load_gun_files();
    void buy_combo_set(Melee_Combos_Selection set, int price, const vc::Weak<vc::GameObject>& buy_btn,
                       const vc::Weak<vc::GameObject>& equipped_btn, const char* mark);
    void after_ammunition_upgrade(Guns& g);
    void show_and_save_upgrade(const Guns& g);  // after a gun upgrade: the balance shown, the gun's file written
    void melee_late_update();
    void car_update();       // the "Car" control
    void car_late_update();  // the car steps, while `Drive` is set
    void abandon_car_entry();
    void pull_driver_out();
    void show_driving_controls(bool driving);
    void show_seat_volume(bool on);  // the hero's own "car_sit_trigger" volume, on while seated
    void start_cars();

    void refresh_health_bar();
    void refresh_stamina_bar();
    void limp_or_freeze();
    void set_limp(bool limp);  // the ragdoll component's `ragdolled`
    void play_once(const vc::Weak<vc::AudioSource>& source, const vc::AudioClipRef& clip);
    void fill_effect_pools();
    void set_gun_bool(const std::string& name, bool on);
    // Equipping, with or without filling the clip from the reserve.
    void take_up_gun(const std::string& name, bool fill_clip);
    bool panel_hid_touch_controls_ = false;
    float door_walk_time_ = 0.0f;   // seconds of the walk to a car's door so far
    int slow_motions_running_ = 0;  // the panel put the on-foot touch controls away
    void car_hit(vc::GameObject& volume_object, const vc::Vec3& point, float damage);
    void read_health_and_stamina();
    void set_field_of_view_towards(float target, float speed);
};

}  // namespace hero
