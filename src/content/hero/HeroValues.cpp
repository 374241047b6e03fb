#include "content/hero/HeroValues.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/audio/ClipSynth.h"
#include "platform/data/DataFile.h"

namespace content::hero {

namespace {

// A key the reader does not know is a fault (most likely a misspelt value); notes start with '_'.
void refuse_unknown_keys(vc::DataFile& file, const vc::DataNode& node, const std::string& path,
                         std::initializer_list<std::string_view> known) {
    const nlohmann::json* raw = node.raw();
    if (!raw || !raw->is_object()) return;
    for (auto it = raw->begin(); it != raw->end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '_') continue;
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (!found) file.fault("\"" + (path.empty() ? key : path + "." + key) + "\": unknown key");
    }
}

HeroValues read(vc::DataFile& file) {
    HeroValues v;
    vc::DataNode root = file.root();
    refuse_unknown_keys(file, root, "", {"controller", "motor", "body", "sounds", "outfits", "guns", "camera_rig"});

    const vc::DataNode c = root.object("controller");
    refuse_unknown_keys(
        file, c, "controller",
        {"player_health", "player_stamina", "buy_price_health_storething", "buy_price_stamina_storething",
         "player_health_increment_storething", "player_stamina_increment_storething", "price_combo_2", "price_combo_3",
         "hitRange", "blood_impact_amount_for_pooling", "muzzle_flas_amount_for_pooling", "store_page_url"});
    auto& hc = v.controller;
    hc.player_health = c.number("player_health", hc.player_health, 1.0f, 1.0e6f);
    hc.player_stamina = c.number("player_stamina", hc.player_stamina, 1.0f, 1.0e6f);
    hc.buy_price_health_storething = c.integer("buy_price_health_storething", hc.buy_price_health_storething, 0);
    hc.buy_price_stamina_storething = c.integer("buy_price_stamina_storething", hc.buy_price_stamina_storething, 0);
    hc.player_health_increment_storething =
        c.integer("player_health_increment_storething", hc.player_health_increment_storething, 0);
    hc.player_stamina_increment_storething =
        c.integer("player_stamina_increment_storething", hc.player_stamina_increment_storething, 0);
    hc.price_combo_2 = c.integer("price_combo_2", hc.price_combo_2, 0);
    hc.price_combo_3 = c.integer("price_combo_3", hc.price_combo_3, 0);
    hc.hitRange = c.number("hitRange", hc.hitRange, 0.0f, 100.0f);
    hc.blood_impact_amount_for_pooling =
        c.integer("blood_impact_amount_for_pooling", hc.blood_impact_amount_for_pooling, 0, 256);
    hc.muzzle_flas_amount_for_pooling =
        c.integer("muzzle_flas_amount_for_pooling", hc.muzzle_flas_amount_for_pooling, 0, 256);
    hc.store_page_url = c.text("store_page_url", hc.store_page_url);

    const vc::DataNode m = root.object("motor");
    refuse_unknown_keys(
        file, m, "motor",
        {"m_MovingTurnSpeed", "m_StationaryTurnSpeed", "m_JumpPower", "m_GravityMultiplier", "m_RunCycleLegOffset",
         "m_MoveSpeedMultiplier", "m_AnimSpeedMultiplier", "m_GroundCheckDistance"});
    auto& hm = v.motor;
    hm.m_MovingTurnSpeed = m.number("m_MovingTurnSpeed", hm.m_MovingTurnSpeed, 0.0f, 3600.0f);
    hm.m_StationaryTurnSpeed = m.number("m_StationaryTurnSpeed", hm.m_StationaryTurnSpeed, 0.0f, 3600.0f);
    hm.m_JumpPower = m.number("m_JumpPower", hm.m_JumpPower, 0.0f, 100.0f);
    hm.m_GravityMultiplier = m.number("m_GravityMultiplier", hm.m_GravityMultiplier, 0.0f, 20.0f);
    hm.m_RunCycleLegOffset = m.number("m_RunCycleLegOffset", hm.m_RunCycleLegOffset, 0.0f, 1.0f);
    hm.m_MoveSpeedMultiplier = m.number("m_MoveSpeedMultiplier", hm.m_MoveSpeedMultiplier, 0.0f, 10.0f);
    hm.m_AnimSpeedMultiplier = m.number("m_AnimSpeedMultiplier", hm.m_AnimSpeedMultiplier, 0.0f, 10.0f);
    hm.m_GroundCheckDistance = m.number("m_GroundCheckDistance", hm.m_GroundCheckDistance, 0.0f, 10.0f);

    const vc::DataNode b = root.object("body");
    refuse_unknown_keys(file, b, "body", {"mass", "capsule_height", "capsule_radius", "stride_speed"});
    auto& hb = v.body;
    hb.mass = b.number("mass", hb.mass, 0.1f, 10000.0f);
    hb.capsule_height = b.number("capsule_height", hb.capsule_height, 0.2f, 10.0f);
    hb.capsule_radius = b.number("capsule_radius", hb.capsule_radius, 0.05f, 5.0f);
    hb.stride_speed = b.number("stride_speed", hb.stride_speed, 0.0f, 100.0f);
    if (file.ok() && hb.capsule_height < 2.0f * hb.capsule_radius) {
        file.fault("\"body.capsule_height\": must be at least twice \"body.capsule_radius\"");
    }

    const vc::DataNode snd = root.object("sounds");
    refuse_unknown_keys(
        file, snd, "sounds",
        {"walk_sound", "walk_sound2", "jump_start_sound", "button_sound_1", "button_sound_2", "button_sound_3"});
    const std::vector<std::string> clips = vc::ClipSynth::builtin_names();
    auto clip = [&](const char* key, std::string& out) {
        const std::string name = snd.text(key, out);
        if (std::find(clips.begin(), clips.end(), name) == clips.end()) {
            file.fault("\"sounds." + std::string(key) + "\": \"" + name + "\" is not a built-in clip");
            return;
        }
        out = name;
    };
    clip("walk_sound", v.sounds.walk_sound);
    clip("walk_sound2", v.sounds.walk_sound2);
    clip("jump_start_sound", v.sounds.jump_start_sound);
    clip("button_sound_1", v.sounds.button_sound_1);
    clip("button_sound_2", v.sounds.button_sound_2);
    clip("button_sound_3", v.sounds.button_sound_3);

    const vc::DataNode o = root.object("outfits");
    refuse_unknown_keys(file, o, "outfits", {"list"});
    v.outfits.clear();
    for (const vc::DataNode& entry : o.objects("list")) {
        HeroValues::Outfit outfit;
        outfit.texture = entry.text("texture");
        outfit.price = entry.integer("price", 0, 0);
        if (outfit.texture.empty()) file.fault("\"outfits.list\": an outfit has no texture name");
        for (const HeroValues::Outfit& earlier : v.outfits) {
            if (earlier.texture == outfit.texture)
                file.fault("\"outfits.list\": \"" + outfit.texture + "\" is listed twice");
        }
        v.outfits.push_back(outfit);
    }
    if (file.ok() && v.outfits.empty()) file.fault("\"outfits.list\": the hero needs at least one outfit");

    const vc::DataNode g = root.object("guns");
    refuse_unknown_keys(file, g, "guns", {"list"});
    v.guns.clear();
    for (const vc::DataNode& entry : g.objects("list")) {
        refuse_unknown_keys(file, entry, "guns.list",
                            {"name", "gun_prize", "total_bullets", "clip_size", "damage", "gun_Range", "owned", "rifle",
                             "fire_sound", "reload_sound", "fire_interval"});
        HeroValues::Gun gun;
        gun.name = entry.text("name");
        gun.gun_prize = entry.integer("gun_prize", 0, 0);
        gun.total_bullets = entry.integer("total_bullets", 0, 0);
        gun.clip_size = entry.integer("clip_size", 1, 1, 10000);
        gun.damage = entry.integer("damage", 1, 0, 100000);
        gun.gun_Range = entry.integer("gun_Range", 1, 1, 100000);
        gun.owned = entry.boolean("owned", false);
        gun.rifle = entry.boolean("rifle", false);
        gun.fire_interval = entry.number("fire_interval", gun.fire_interval, 0.05f, 10.0f);
        for (auto [key, out] :
             {std::pair{"fire_sound", &gun.fire_sound}, std::pair{"reload_sound", &gun.reload_sound}}) {
            const std::string name = entry.text(key, *out);
            if (std::find(clips.begin(), clips.end(), name) == clips.end())
                file.fault("\"guns.list\": \"" + gun.name + "\": \"" + name + "\" is not a built-in clip");
            *out = name;
        }
        if (gun.name.empty()) file.fault("\"guns.list\": a gun has no name");
        for (const HeroValues::Gun& earlier : v.guns) {
            if (earlier.name == gun.name) file.fault("\"guns.list\": \"" + gun.name + "\" is listed twice");
        }
        v.guns.push_back(gun);
    }
    if (file.ok() &&
        std::none_of(v.guns.begin(), v.guns.end(), [](const HeroValues::Gun& x) { return x.name == "Pistol"; }))
        file.fault("\"guns.list\": the hero needs a gun named \"Pistol\"");

    const vc::DataNode r = root.object("camera_rig");
    refuse_unknown_keys(
        file, r, "camera_rig",
        {"m_MoveSpeed", "m_TurnSpeed", "m_TurnSmoothing", "m_TiltMax", "m_TiltMin", "m_VerticalAutoReturn", "smooth",
         "distance", "height", "Angle", "pivot_offset", "camera_offset", "field_of_view", "far_clip"});
    auto& hr = v.camera_rig;
    hr.m_MoveSpeed = r.number("m_MoveSpeed", hr.m_MoveSpeed, 0.0f, 100.0f);
    hr.m_TurnSpeed = r.number("m_TurnSpeed", hr.m_TurnSpeed, 0.0f, 100.0f);
    hr.m_TurnSmoothing = r.number("m_TurnSmoothing", hr.m_TurnSmoothing, 0.0f, 100.0f);
    hr.m_TiltMax = r.number("m_TiltMax", hr.m_TiltMax, 0.0f, 89.0f);
    hr.m_TiltMin = r.number("m_TiltMin", hr.m_TiltMin, 0.0f, 89.0f);
    hr.m_VerticalAutoReturn = r.boolean("m_VerticalAutoReturn", hr.m_VerticalAutoReturn);
    hr.smooth = r.number("smooth", hr.smooth, 0.0f, 10.0f);
    hr.distance = r.number("distance", hr.distance, 0.0f, 100.0f);
    hr.height = r.number("height", hr.height, -100.0f, 100.0f);
    hr.Angle = r.number("Angle", hr.Angle, -89.0f, 89.0f);
    hr.pivot_offset = r.vec3("pivot_offset", hr.pivot_offset);
    hr.camera_offset = r.vec3("camera_offset", hr.camera_offset);
    hr.field_of_view = r.number("field_of_view", hr.field_of_view, 1.0f, 179.0f);
    hr.far_clip = r.number("far_clip", hr.far_clip, 1.0f, 100000.0f);
    return v;
}

HeroValuesLoad finish(vc::DataFile& file) {
    HeroValuesLoad out;  // the defaults unless the whole file is sound
    if (file.ok()) {
        HeroValues read_values = read(file);
        if (file.ok()) out.values = std::move(read_values);
    }
    if (!file.ok()) out.error = file.error();
    return out;
}

}  // namespace

HeroValuesLoad parse_hero_values(const std::string& text, const std::string& name) {
    vc::DataFile file = vc::DataFile::parse(text, name);
    return finish(file);
}

HeroValuesLoad load_hero_values(const std::filesystem::path& path) {
    vc::DataFile file = vc::DataFile::load(path);
    return finish(file);
}

HeroValuesLoad load_hero_values() {
    return load_hero_values(vc::game_data_root() / "hero.json");
}

}  // namespace content::hero
