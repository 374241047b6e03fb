/*
 * Turns the hero's data file into a HeroValues, checking types, ranges and the rules that link
 * values to each other. The public functions each end in finish, which runs read on a DataFile and
 * keeps the result only if no fault was recorded. Faults gather in that DataFile while read
 * carries on to the end, so checks that compare several values first ask whether the file is still
 * sound. The outcome is all or nothing: one fault gives the defaults and an error text, never a
 * mix.
 */
#include "content/hero/HeroValues.h"

#include <algorithm>
#include <utility>

#include "content/GameSounds.h"
#include "content/MotorTuningValues.h"
#include "foundation/PersistentKeys.h"
#include "platform/data/DataFile.h"

namespace content::hero {

namespace {

// A gun's price table in the market: a step and a price per upgrade, and a cap on each figure
// but the reserve. A cap below the gun's own figure would refuse every upgrade, so it is a fault.
void read_upgrades(vc::DataFile& file, const vc::DataNode& u, HeroValues::Gun& gun) {
    constexpr int kMaxPrice = 100000000;
    // Reads one upgrade. A null `figure` marks an upgrade without a cap: the function returns
    // before asking for "cap", so that key stays unread and falls to refuse_unread_keys at the end
    // of read.
    auto one = [&](const char* key, HeroValues::Gun::Upgrade& out, const int* figure) {
        const vc::DataNode n = u.object(key);
        out.step = n.integer("step", out.step, 1, 100000);
        out.cost = n.integer("cost", out.cost, 0, kMaxPrice);
        if (!figure) return;
        out.cap = n.integer("cap", out.cap, 1, 1000000);
        // A cap equal to the gun's figure passes. The default caps count as well: a gun with
        // damage 60 that keeps the default damage cap of 50 is faulted, so a strong gun must state
        // its own caps. After an earlier fault the figures may not be the file's own, so the
        // comparison is skipped.
        if (file.ok() && out.cap < *figure) {
            file.fault("\"guns.list\": \"" + gun.name + "\": the " + key + " cap " + std::to_string(out.cap) +
                       " is below the gun's own " + std::to_string(*figure));
        }
    };
    one("bullets", gun.bullets_upgrade, nullptr);
    one("damage", gun.damage_upgrade, &gun.damage);
    one("clip_size", gun.clip_size_upgrade, &gun.clip_size);
    one("range", gun.range_upgrade, &gun.gun_Range);
}

// Starts from the struct's defaults and passes each current value as the fallback for its key, so
// the defaults live in HeroValues.h alone. The result may hold bad values after a fault; finish
// must check the file before using it.
HeroValues read(vc::DataFile& file) {
    HeroValues v;
    vc::DataNode root = file.root();

    const vc::DataNode c = root.object("controller");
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
    read_motor_tuning(m, v.motor);

    const vc::DataNode b = root.object("body");
    auto& hb = v.body;
    hb.mass = b.number("mass", hb.mass, 0.1f, 10000.0f);
    hb.capsule_height = b.number("capsule_height", hb.capsule_height, 0.2f, 10.0f);
    hb.capsule_radius = b.number("capsule_radius", hb.capsule_radius, 0.05f, 5.0f);
    hb.stride_speed = b.number("stride_speed", hb.stride_speed, 0.0f, 100.0f);
    // A capsule is two half spheres with a cylinder between them, so its height cannot be less
    // than two radii: radius 0.3 needs at least 0.6. Exactly twice is accepted and gives a sphere.
    if (file.ok() && hb.capsule_height < 2.0f * hb.capsule_radius) {
        file.fault("\"body.capsule_height\": must be at least twice \"body.capsule_radius\"");
    }

    const vc::DataNode snd = root.object("sounds");
    // Fetched once and used for both the hero's sounds and the guns' sounds below.
    const std::vector<std::string> clips = GameSounds::names();
    // Checks a name against the known clips before storing it; on a fault `out` keeps its default.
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
    // The file's list replaces the default outfits instead of adding to them, so a file without
    // outfits ends in the fault after the loop.
    v.outfits.clear();
    for (const vc::DataNode& entry : o.objects("list")) {
        HeroValues::Outfit outfit;
        outfit.texture = entry.text("texture");
        outfit.price = entry.integer("price", 0, 0);
        if (outfit.texture.empty()) file.fault("\"outfits.list\": an outfit has no texture name");
        // The texture's name is the outfit's ownership key in the store: it may not be a fixed key.
        for (const foundation::keys::PersistentKey& k : foundation::keys::kAll) {
            if (outfit.texture == k.key)
                file.fault("\"outfits.list\": \"" + outfit.texture +
                           "\" is a store key of its own, not an outfit name");
        }
        // The new outfit is pushed only after this loop; pushed earlier, it would match itself.
        // Two equal names would share one ownership key.
        for (const HeroValues::Outfit& earlier : v.outfits) {
            if (earlier.texture == outfit.texture)
                file.fault("\"outfits.list\": \"" + outfit.texture + "\" is listed twice");
        }
        v.outfits.push_back(outfit);
    }
    // build_body takes the first outfit as the starting look, so the list may not be empty.
    if (file.ok() && v.outfits.empty()) file.fault("\"outfits.list\": the hero needs at least one outfit");

    const vc::DataNode g = root.object("guns");
    // As with the outfits, the default pistol is dropped and the file must list every gun itself.
    v.guns.clear();
    for (const vc::DataNode& entry : g.objects("list")) {
        HeroValues::Gun gun;
        gun.name = entry.text("name");
        gun.gun_prize = entry.integer("gun_prize", 0, 0);
        gun.total_bullets = entry.integer("total_bullets", 0, 0);
        // At least one round per clip, while damage below may be zero.
        gun.clip_size = entry.integer("clip_size", 1, 1, 10000);
        gun.damage = entry.integer("damage", 1, 0, 100000);
        gun.gun_Range = entry.integer("gun_Range", 1, 1, 100000);
        gun.owned = entry.boolean("owned", false);
        gun.rifle = entry.boolean("rifle", false);
        gun.fire_interval = entry.number("fire_interval", gun.fire_interval, 0.05f, 10.0f);
        // Each pair joins a key to the field it fills, and the field's current value is the
        // fallback: without "fire_sound" a gun keeps "pistol_shot". A bad name is still stored
        // here, unlike in `clip`, but the fault makes finish drop the whole result.
        for (auto [key, out] :
             {std::pair{"fire_sound", &gun.fire_sound}, std::pair{"reload_sound", &gun.reload_sound}}) {
            const std::string name = entry.text(key, *out);
            if (std::find(clips.begin(), clips.end(), name) == clips.end())
                file.fault("\"guns.list\": \"" + gun.name + "\": \"" + name + "\" is not a built-in clip");
            *out = name;
        }
        // Comes after the name and the figures, because the caps are compared with them and the
        // messages quote the name.
        read_upgrades(file, entry.object("upgrades"), gun);
        if (gun.name.empty()) file.fault("\"guns.list\": a gun has no name");
        for (const HeroValues::Gun& earlier : v.guns) {
            if (earlier.name == gun.name) file.fault("\"guns.list\": \"" + gun.name + "\" is listed twice");
        }
        v.guns.push_back(gun);
    }
    // The match is exact, so "pistol" does not count.
    if (file.ok() &&
        std::none_of(v.guns.begin(), v.guns.end(), [](const HeroValues::Gun& x) { return x.name == "Pistol"; }))
        file.fault("\"guns.list\": the hero needs a gun named \"Pistol\"");

    const vc::DataNode r = root.object("camera_rig");
    auto& hr = v.camera_rig;
    hr.m_MoveSpeed = r.number("m_MoveSpeed", hr.m_MoveSpeed, 0.0f, 100.0f);
    hr.m_TurnSpeed = r.number("m_TurnSpeed", hr.m_TurnSpeed, 0.0f, 100.0f);
    hr.m_TurnSmoothing = r.number("m_TurnSmoothing", hr.m_TurnSmoothing, 0.0f, 100.0f);
    // Both tilt limits are entered as positive figures, and 89 keeps them short of vertical.
    hr.m_TiltMax = r.number("m_TiltMax", hr.m_TiltMax, 0.0f, 89.0f);
    hr.m_TiltMin = r.number("m_TiltMin", hr.m_TiltMin, 0.0f, 89.0f);
    hr.m_VerticalAutoReturn = r.boolean("m_VerticalAutoReturn", hr.m_VerticalAutoReturn);
    hr.smooth = r.number("smooth", hr.smooth, 0.0f, 10.0f);
    hr.distance = r.number("distance", hr.distance, 0.0f, 100.0f);
    hr.height = r.number("height", hr.height, -100.0f, 100.0f);
    hr.Angle = r.number("Angle", hr.Angle, -89.0f, 89.0f);
    hr.pivot_offset = r.vec3("pivot_offset", hr.pivot_offset);
    hr.camera_offset = r.vec3("camera_offset", hr.camera_offset);
    // A perspective view has no usable projection at 0 or 180 degrees, so both ends are shut out.
    hr.field_of_view = r.number("field_of_view", hr.field_of_view, 1.0f, 179.0f);
    hr.far_clip = r.number("far_clip", hr.far_clip, 1.0f, 100000.0f);
    hr.clearance_radius = r.number("clearance_radius", hr.clearance_radius, 0.01f, 5.0f);
    hr.clearance_return_speed = r.number("clearance_return_speed", hr.clearance_return_speed, 0.1f, 100.0f);

    const vc::DataNode pw = root.object("powers");
    auto& hp = v.powers;
    hp.wall_run_up_force = pw.number("wall_run_up_force", hp.wall_run_up_force, 0.0f, 10000.0f);
    hp.wall_run_push_force = pw.number("wall_run_push_force", hp.wall_run_push_force, 0.0f, 10000.0f);
    hp.wall_run_head_height = pw.number("wall_run_head_height", hp.wall_run_head_height, 0.0f, 10.0f);
    hp.football_radius = pw.number("football_radius", hp.football_radius, 0.1f, 5.0f);
    hp.football_mass = pw.number("football_mass", hp.football_mass, 0.1f, 10000.0f);
    hp.football_sensor_radius = pw.number("football_sensor_radius", hp.football_sensor_radius, 0.1f, 10.0f);
    hp.football_roll_torque = pw.number("football_roll_torque", hp.football_roll_torque, 0.0f, 100000.0f);
    hp.football_push_force = pw.number("football_push_force", hp.football_push_force, 0.0f, 100000.0f);
    hp.football_top_speed = pw.number("football_top_speed", hp.football_top_speed, 0.0f, 100.0f);
    hp.football_run_top_speed = pw.number("football_run_top_speed", hp.football_run_top_speed, 0.0f, 100.0f);
    hp.football_run_factor = pw.number("football_run_factor", hp.football_run_factor, 0.0f, 100.0f);
    // Equal radii are refused too. The defaults, 0.95 against 0.6, leave a band of 0.35 around the
    // ball in which the sensor can meet things first.
    if (file.ok() && hp.football_sensor_radius <= hp.football_radius)
        file.fault(
            "\"powers.football_sensor_radius\": must be larger than \"powers.football_radius\", or the sensor "
            "never reaches past the ball");
    // Must stay after the last read: a key counts as known because something above asked for it.
    // Read any new key before this line, or files that use it will be refused.
    file.refuse_unread_keys();
    return v;
}

// Asks for soundness twice: the first check skips reading a file that already failed to load or
// parse, the second drops values in which read found a fault.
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

// Takes the text directly, with no file on disk; `name` is the label passed to the parser with it.
HeroValuesLoad parse_hero_values(const std::string& text, const std::string& name) {
    vc::DataFile file = vc::DataFile::parse(text, name);
    return finish(file);
}

// Differs from parse_hero_values only in where the text comes from; the same checks and the same
// fallback to the defaults apply.
HeroValuesLoad load_hero_values(const std::filesystem::path& path) {
    vc::DataFile file = vc::DataFile::load(path);
    return finish(file);
}

// Looks the path up at each call and keeps no result, so calling it again reads the file again.
HeroValuesLoad load_hero_values() {
    return load_hero_values(vc::game_data_root() / "hero.json");
}

}  // namespace content::hero
