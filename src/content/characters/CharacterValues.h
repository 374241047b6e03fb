#pragma once
// Designer values of the city characters, read from data/characters.json and validated at load:
// health, pay, guns, locomotion tuning, layer masks and the ragdoll blend time per kind.
// A bad file gives one message naming the file and the first fault; the values are then unusable.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "combat/ThirdPersonChAI.h"
#include "foundation/AI_Types.h"

namespace content::characters {

struct GunValues {
    std::string name;  // the gun model's object name, also its aiming-pose animation boolean
    int gun_bullets = 0;
    int gun_damage = 0;
    bool small_gun = false;
    bool big_gun = false;
    int max_reload = 0;
};

// The brain's locomotion tuning, read from the file as it is.
using LocomotionValues = foundation::MotorTuning;

// One kind of character as the designers set it up.
struct KindValues {
    std::string key;  // "civilian", "police", ...
    AI_Types types_of_ai = AI_Types::Civilian_AI;
    std::string tag;  // "Enemy_Civilian", "Enemy_Police", "Enemy_Gangster" or "Enemy_Army"
    int health = 100;
    int how_much_it_can_pay = 0;
    float distance_to_shoot = 10.0f;
    std::vector<std::string> guns;  // names from the gun table, in the order of `ai_shooting`
};

struct CharacterValues {
    int removal_radius = 80;  // EnemySubscribe::radius_to_destroy_human where no manager sets it
    int GroundLayer = -1;     // navigation area mask for flee points
    int Enemy_Layer = 0;      // physics layer mask searched for bystanders
    int shoot_layer = 0;      // physics layer mask of shots and sight rays
    float ragdollToMecanimBlendTime = 0.5f;
    float capsule_radius = 0.3f;
    float capsule_height = 1.8f;
    float body_mass = 60.0f;
    LocomotionValues locomotion;
    std::vector<GunValues> guns;
    std::map<std::string, KindValues> kinds;

    const GunValues* gun(const std::string& name) const;
    const KindValues* kind(const std::string& key) const;
};

struct CharacterValuesLoad {
    CharacterValues values;
    std::string error;  // empty when the file is sound
    bool ok() const { return error.empty(); }
};

CharacterValuesLoad load_character_values(const std::filesystem::path& file);
CharacterValuesLoad parse_character_values(const std::string& text, const std::string& name);
// data/characters.json of the game's data folder; loaded once, then kept.
const CharacterValuesLoad& game_character_values();

}  // namespace content::characters
