/*
 * Turns the characters' JSON into checked values: the path and the text entry points both open a
 * data file and hand it to read, which fills the values and reports the outcome in one error
 * string. Faults are kept in the data file, so reading goes on after one, and the gun and
 * character checks ask file.ok() first to add nothing to a file already at fault. Guns are read
 * before characters, because a kind's gun names are looked up in the finished gun table. Callers
 * must look at ok() before using the values, which may be half filled after a fault.
 */
#include "content/characters/CharacterValues.h"

#include <iterator>

#include "content/MotorTuningValues.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "platform/data/DataFile.h"

namespace content::characters {

namespace {

// Matching is exact, including case. On false, out keeps what the caller put there, so a kind with
// an unknown type stays Civilian_AI.
bool kind_from_name(const std::string& s, AI_Types& out) {
    static const std::pair<const char*, AI_Types> table[] = {
        {"Civilian_AI", AI_Types::Civilian_AI}, {"Police_AI", AI_Types::Police_AI},
        {"Army_AI", AI_Types::Army_AI},         {"Gangster_AI", AI_Types::Gangster_AI},
        {"Thugs_AI", AI_Types::Thugs_AI},       {"Sit_in_car", AI_Types::Sit_in_car},
    };
    for (const auto& [name, kind] : table) {
        if (s == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

// A list of layer names becomes a bit mask; an unknown name is a fault.
int layer_mask(vc::DataFile& file, const vc::DataNode& node, const std::string& key) {
    int mask = 0;
    for (const std::string& name : node.texts(key)) {
        int found = -1;
        // Bit positions are indexes into kNames, so names at indexes 3 and 8 give 8 | 256 = 264.
        // Without the test for an empty name, one in the file would match any unnamed slot.
        for (int i = 0; i < static_cast<int>(std::size(foundation::layers::kNames)); ++i) {
            if (name == foundation::layers::kNames[i] && !name.empty()) found = i;
        }
        if (found < 0) {
            // A fault gives up the whole mask, including the bits already collected.
            file.fault("\"layers." + key + "\": unknown layer \"" + name + "\"");
            return 0;
        }
        mask |= 1 << found;
    }
    return mask;
}

CharacterValuesLoad read(vc::DataFile& file) {
    CharacterValuesLoad out;
    CharacterValues& v = out.values;
    if (!file.ok()) {
        out.error = file.error();
        return out;
    }
    vc::DataNode root = file.root();
    v.removal_radius = root.integer("removal_radius", 80, 1, 10000);

    vc::DataNode layers = root.object("layers");
    v.GroundLayer = layers.integer("GroundLayer", -1);
    v.Enemy_Layer = layer_mask(file, layers, "Enemy_Layer");
    v.shoot_layer = layer_mask(file, layers, "shoot_layer");

    vc::DataNode body = root.object("body");
    v.capsule_radius = body.number("capsule_radius", 0.3f, 0.05f, 2.0f);
    v.capsule_height = body.number("capsule_height", 1.8f, 0.2f, 4.0f);
    v.body_mass = body.number("mass", 60.0f, 1.0f, 1000.0f);
    v.ragdollToMecanimBlendTime = body.number("ragdollToMecanimBlendTime", 0.5f, 0.01f, 10.0f);

    vc::DataNode loco = root.object("locomotion");
    LocomotionValues& l = v.locomotion;
    read_motor_tuning(loco, l);

    for (const vc::DataNode& g : root.objects("guns")) {
        GunValues gun;
        gun.name = g.text("name");
        gun.gun_bullets = g.integer("gun_bullets", 0, 1, 1000);
        gun.gun_damage = g.integer("gun_damage", 0, 0, 1000);
        gun.small_gun = g.boolean("small_gun");
        gun.big_gun = g.boolean("big_gun");
        gun.max_reload = g.integer("max_reload", 0, 0, 1000);
        if (file.ok() && gun.name.empty()) file.fault("\"guns\": a gun has an empty \"name\"");
        // Looked up before the push below, or each gun would find itself and count as a duplicate.
        if (file.ok() && v.gun(gun.name)) file.fault("\"guns\": \"" + gun.name + "\" is listed twice");
        v.guns.push_back(gun);
    }

    vc::DataNode kinds = root.object("characters");
    if (kinds.raw()) {
        for (auto it = kinds.raw()->begin(); it != kinds.raw()->end(); ++it) {
            if (it.key().rfind('_', 0) == 0) continue;  // "_help" and other notes
            vc::DataNode k = kinds.object(it.key());
            KindValues kv;
            kv.key = it.key();
            const std::string where = "\"characters." + kv.key + "\"";
            const std::string type_name = k.text("types_of_ai");
            if (file.ok() && !kind_from_name(type_name, kv.types_of_ai))
                file.fault(where + ": unknown \"types_of_ai\" \"" + type_name + "\"");
            kv.tag = k.text("tag");
            if (file.ok() && kv.tag != foundation::tags::kEnemyCivilian && kv.tag != foundation::tags::kEnemyPolice &&
                kv.tag != foundation::tags::kEnemyGangster && kv.tag != foundation::tags::kEnemyArmy)
                file.fault(where + ": \"tag\" must be one of Enemy_Civilian, Enemy_Police, Enemy_Gangster, Enemy_Army");
            kv.health = k.integer("health", 100, 1, 100000);
            kv.how_much_it_can_pay = k.integer("how_much_it_can_pay", 0, 0, 1000000);
            kv.distance_to_shoot = k.number("distance_to_shoot", 10.0f, 0.0f, 1000.0f);
            kv.guns = k.texts("guns");
            bool has_small = false, has_big = false;
            for (const std::string& name : kv.guns) {
                const GunValues* gun = v.gun(name);
                // The continue is needed even when an earlier fault keeps this one from being
                // reported, as the flags below would otherwise read through a null pointer.
                if (!gun) {
                    if (file.ok()) file.fault(where + ": unknown gun \"" + name + "\"");
                    continue;
                }
                has_small = has_small || gun->small_gun;
                has_big = has_big || gun->big_gun;
            }
            // A character able to shoot shows its gun without further test, so its list must hold
            // a gun of every class its kind may draw.
            const bool seated = kv.types_of_ai == AI_Types::Sit_in_car;
            // A seated kind is judged by its tag: Sit_in_car with Enemy_Police needs a small gun,
            // with Enemy_Army a big one, with Enemy_Civilian neither. A gun marked both small and
            // big meets both tests.
            const bool needs_small =
                kv.types_of_ai == AI_Types::Police_AI || kv.types_of_ai == AI_Types::Gangster_AI ||
                (seated && (kv.tag == foundation::tags::kEnemyPolice || kv.tag == foundation::tags::kEnemyGangster));
            const bool needs_big =
                kv.types_of_ai == AI_Types::Army_AI || (seated && kv.tag == foundation::tags::kEnemyArmy);
            if (file.ok() && needs_small && !has_small) file.fault(where + ": needs at least one small gun");
            if (file.ok() && needs_big && !has_big) file.fault(where + ": needs at least one big gun");
            if (file.ok() && kv.types_of_ai == AI_Types::Civilian_AI && !kv.guns.empty())
                file.fault(where + ": civilians carry no guns");
            v.kinds[kv.key] = kv;
        }
        if (file.ok() && v.kinds.empty()) file.fault("\"characters\": no kinds");
    }
    // Has to follow the reads above, since a key counts as unread until it is asked for. The error
    // is copied afterwards so that it takes in a fault found here.
    file.refuse_unread_keys();
    out.error = file.error();
    return out;
}

}  // namespace

// The pointer goes into the guns vector, so adding a gun or destroying these values makes it
// stale. It is null for an unknown name.
const GunValues* CharacterValues::gun(const std::string& name) const {
    for (const GunValues& g : guns) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

// Null for an unknown key; otherwise a pointer into the map, which stays valid when other kinds
// are added.
const KindValues* CharacterValues::kind(const std::string& key) const {
    auto it = kinds.find(key);
    return it == kinds.end() ? nullptr : &it->second;
}

CharacterValuesLoad load_character_values(const std::filesystem::path& path) {
    vc::DataFile file = vc::DataFile::load(path);
    return read(file);
}

CharacterValuesLoad parse_character_values(const std::string& text, const std::string& name) {
    vc::DataFile file = vc::DataFile::parse(text, name);
    return read(file);
}

// Loaded on the first call and kept even when the load failed, so a broken file is not tried again
// and its error stays there for callers to check.
const CharacterValuesLoad& game_character_values() {
    static const CharacterValuesLoad loaded = load_character_values(vc::game_data_root() / "characters.json");
    return loaded;
}

}  // namespace content::characters
