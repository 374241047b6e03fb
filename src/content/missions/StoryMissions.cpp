/*
 * Builds the whole five-mission story into a scene. places_in_city() turns the city's blocks into
 * lists of pavement and street spots, and build_story() puts people, triggers, fighters and cars
 * on them and wires these to the mission components and the UI. Each mission lives under its own
 * group and moves forward by showing hidden objects: a talk reveals a place, a place reveals a
 * fight or a car, and the end of that leads on. The UI has to be built first, because its chain,
 * panels and labels are handed to nearly everything that follows.
 */
#include "content/missions/StoryMissions.h"

#include <algorithm>

#include "city/main_car_ai_script.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/city/CarPrefabs.h"
#include "content/city/CityLayout.h"
#include "foundation/GameLayers.h"
#include "missions/After_Dialogue_system.h"
#include "missions/Car_Trigger_Mission_based.h"
#include "missions/Car_Trigger_stay_mission_based.h"
#include "missions/Delegate_Creator_mission_based.h"
#include "missions/Delegate_Subscriber_mission_based.h"
#include "missions/Generic_Dialogues.h"
#include "missions/Get_Money_from_missions.h"
#include "missions/Give_Target_to_enemy_mission_based_generic.h"
#include "missions/Give_player_target_to_enemy_mission_based.h"
#include "missions/Jude_collider_active_enemies_gameobjects.h"
#include "missions/Mission_Generic_System.h"
#include "missions/Mission_Guide_and_next_destination_On_mission_based.h"
#include "missions/Trigger_Judge_player_mission_based.h"
#include "missions/cars_active_mission_based.h"
#include "missions/enemy_death_mission_based.h"
#include "missions/gun_get_mission_based.h"
#include "missions/multiple_enemy_death_judge_mission_based.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"

namespace content::missions {

namespace {

namespace m = ::missions;
// Trigger volumes are large and invisible; on this layer they are meant to let rays pass instead
// of stopping them.
constexpr int kTriggerLayer = foundation::layers::kIgnoreRaycast;

// A designer event: when its object is shown, an operation of another component runs.
class call_when_shown : public vc::Component {
public:
    // Not owned. While it is null, showing the object does nothing, so the component can be added
    // first and filled in afterwards.
    vc::Component* target = nullptr;
    std::string operation;
    // Runs again each time the object is shown, not just the first time.
    void on_enable() override {
        if (target) target->call(operation);
    }
};

// On a mission's object: each time the mission becomes the current one, the marker points at
// the person who tells it. On the frame after, since the step that completed the mission before
// clears the destination once it has shown this one.
class point_at_teller : public vc::Component {
public:
    m::Mission_Generic_System* chain = nullptr;
    vc::GameObject* teller = nullptr;
    // Only notes the request; update() carries it out and clears the flag first, so the marker is
    // set once per showing and a later destination is not overwritten.
    void on_enable() override { pending_ = true; }
    void update() override {
        if (!pending_) return;
        pending_ = false;
        if (chain) chain->set_destination(teller);
    }

private:
    bool pending_ = false;
};

// The state is set before anything is put inside, so whatever is added to a hidden group stays
// inactive in the hierarchy until the group is shown.
vc::GameObject& group(vc::Scene& s, const std::string& name, vc::GameObject* parent, bool shown) {
    vc::GameObject& o = s.create_object(name, parent);
    o.set_active(shown);
    return o;
}

// Positions here are in world space, so a parent that needs a place of its own must be moved
// before this is called; moving it later would drag the trigger along.
vc::GameObject& trigger(vc::Scene& s, const std::string& name, vc::GameObject* parent, const vc::Vec3& at, float radius,
                        const vc::Color& glow) {
    vc::GameObject& o = s.create_object(name, parent);
    o.set_layer(kTriggerLayer);
    o.transform().set_position(at);
    auto& volume = o.add_component<vc::SphereCollider>();
    volume.set_radius(radius);
    volume.set_is_trigger(true);
    // A faint ring on the ground where the trigger is.
    vc::GameObject& ring = s.create_object("Ring", &o);
    ring.transform().set_position(at + vc::Vec3{0.0f, 0.05f, 0.0f});
    // The scale is a diameter, hence twice the radius: a trigger of radius 2 gets a disc 4 across,
    // so the edge the player sees is the edge that reacts.
    ring.transform().set_local_scale(vc::Vec3{radius * 2.0f, 0.05f, radius * 2.0f});
    auto& mesh = ring.add_component<vc::MeshRenderer>(vc::MeshKind::Cylinder, glow);
    // Unlit, so the colour reads the same in shade and at night.
    mesh.material.unlit = true;
    return o;
}

// A mission character who talks: a standing figure with a coat colour of their own.
vc::GameObject& figure(vc::Scene& s, const std::string& name, vc::GameObject* parent, const vc::Vec3& at,
                       const vc::Color& coat) {
    // Meshes only: no collider, brain or health is added, so the figure cannot fight. What makes
    // it talk is the volume dialogue() hangs on it. The root sits at ground level, with body and
    // head raised above it.
    vc::GameObject& o = s.create_object(name, parent);
    o.transform().set_position(at);
    vc::GameObject& body = s.create_object("Body", &o);
    body.transform().set_position(at + vc::Vec3{0.0f, 0.8f, 0.0f});
    body.transform().set_local_scale(vc::Vec3{0.55f, 0.8f, 0.55f});
    body.add_component<vc::MeshRenderer>(vc::MeshKind::Capsule, coat);
    vc::GameObject& head = s.create_object("Head", &o);
    head.transform().set_position(at + vc::Vec3{0.0f, 1.75f, 0.0f});
    head.transform().set_local_scale(vc::Vec3{0.32f});
    head.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{0.86f, 0.7f, 0.56f, 1.0f});
    return o;
}

// The talking volume around a figure; hidden after each visit until a script shows it again.
m::Generic_Dialogues& dialogue(vc::Scene& s, vc::GameObject& person, const MissionUi& ui,
                               std::vector<m::dialogues_and_destinations> visits, bool shown) {
    // A child of the person, so it shows and hides with them, but it can also be hidden alone
    // between visits. Callers keep the returned component to send the player back to the same
    // volume for the next visit.
    vc::GameObject& talk =
        trigger(s, person.name() + "Talk", &person, person.transform().position(), 2.0f, {0.3f, 0.8f, 1.0f, 0.5f});
    auto& d = talk.add_component<m::Generic_Dialogues>();
    // Visits are in story order. Each pairs the lines to be read with the object that comes after
    // them.
    d.dialogue_destination = std::move(visits);
    d.missions_system = ui.system;
    d.btn = ui.next_button;
    d.dialogues_bg_img = ui.dialogue_backdrop;
    talk.set_active(shown);
    return d;
}

// A mission character who fights, from the city's templates.
vc::GameObject& fighter(vc::Scene& s, const std::string& kind, const std::string& name, vc::GameObject* parent,
                        const vc::Vec3& at) {
    vc::GameObject& o = s.instantiate(characters::character_prefab(kind), at, vc::kIdentity, parent);
    o.set_name(name);
    // This flag tells mission fighters from the people of the street; the scripted player picks
    // its targets by it.
    if (auto* brain = o.get_component<combat::EnemySubscribe>()) brain->mission_enemy = true;
    return o;
}

// An empty object that stands for the end of the mission. It is given as the destination of a last
// visit in place of a real spot, and must carry exactly this name.
vc::GameObject& complete_marker(vc::Scene& s, vc::GameObject* parent) {
    return group(s, m::Generic_Dialogues::kCompleteName, parent, false);
}

// Wraps round, so a small city reuses spots instead of running out: with six of them, spot 8 is
// spot 2. An empty list gives the origin.
vc::Vec3 at(const std::vector<vc::Vec3>& spots, std::size_t i) {
    return spots.empty() ? vc::Vec3{0.0f} : spots[i % spots.size()];
}

// Ring colours by meaning: yellow for something to pick up, green for a place to reach, red for a
// fight about to start.
const vc::Color kPickupGlow{1.0f, 0.85f, 0.2f, 0.6f};
const vc::Color kGoalGlow{0.3f, 1.0f, 0.4f, 0.5f};
const vc::Color kDangerGlow{1.0f, 0.3f, 0.25f, 0.5f};

}  // namespace

// The order is the order of play, and build_story() relies on it: it fills missions 0 to 4 by
// index and matches rewards by position. A name added here needs a mission block and a reward
// there.
const std::vector<std::string>& story_mission_names() {
    static const std::vector<std::string> names = {"01_The_Courier", "02_Ambush_on_Fifth", "03_Five_Wheels",
                                                   "04_Wheels_of_Iron", "05_Three_Men"};
    return names;
}

StoryPlaces places_in_city(const city::CityLayout& city, float street_width) {
    StoryPlaces places;
    std::vector<std::size_t> order(city.blocks.size());
    // Indices are sorted rather than the blocks, because the same index is also needed to find a
    // block's pavement.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const vc::Vec3 hero = city.hero_start;
    // Stable, so blocks equally far from the hero keep their layout order and the story lands on
    // the same spots for the same city.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glm::length(city.blocks[a].centre - hero) < glm::length(city.blocks[b].centre - hero);
    });
    // Two spots on the hero's own block, then one on each block further out, each at another
    // corner of its pavement so the story moves round the city.
    for (std::size_t k = 0; k < order.size() && k < city.pavements.size(); ++k) {
        const auto& nodes = city.pavements[order[k]].nodes;
        // A block without nodes gives neither a pavement nor a street spot, and the later blocks
        // move up in both lists.
        if (nodes.empty()) continue;
        const city::BlockPlan& b = city.blocks[order[k]];
        // Adds to both lists together, so outward[i] always belongs to pavements[i]. The direction
        // is flattened and made unit length; a spot right at the centre has none, so +x stands in
        // rather than dividing by zero.
        auto add = [&](const vc::Vec3& spot) {
            places.pavements.push_back(spot);
            vc::Vec3 out = spot - b.centre;
            out.y = 0.0f;
            places.outward.push_back(glm::length(out) > 0.0f ? glm::normalize(out) : vc::Vec3{1.0f, 0.0f, 0.0f});
        };
        if (k == 0) {
            // The first teller stands a few steps along the pavement from where the hero starts;
            // the second across the block.
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < nodes.size(); ++i) {
                if (glm::length(nodes[i] - hero) < glm::length(nodes[nearest] - hero)) nearest = i;
            }
            // With 12 nodes and the nearest at 3, the first spot is node 4 and the second node 9.
            // The remainder wraps past the end of the ring.
            add(nodes[(nearest + 1) % nodes.size()]);
            add(nodes[(nearest + nodes.size() / 2) % nodes.size()]);
        } else {
            // Stepping by five changes the corner from block to block: with 12 nodes, blocks 1, 2
            // and 3 use nodes 6, 11 and 4.
            add(nodes[(k * 5 + 1) % nodes.size()]);
        }
        // The middle of the street on the block's +x side: for a block of 60 and a street of 12
        // that is 36 from the centre. One is added per block while the first block adds two
        // pavement spots, so street i lies beside pavement i + 1.
        places.streets.push_back(b.centre + vc::Vec3{b.size * 0.5f + street_width * 0.5f, 0.0f, 0.0f});
    }
    return places;
}

Story build_story(vc::Scene& s, const StoryPlaces& p) {
    Story story;
    story.ui = build_mission_ui(s);
    const MissionUi& ui = story.ui;
    m::Mission_Generic_System& chain = *ui.system;
    const auto& names = story_mission_names();
    vc::GameObject& root = s.create_object("Story");
    std::vector<vc::GameObject*> mission(names.size());
    // Only the first mission starts out shown; the rest are built in full but stay inactive under
    // their hidden groups.
    for (std::size_t i = 0; i < names.size(); ++i) mission[i] = &group(s, names[i], &root, i == 0);
    story.missions = mission;
    const auto& walk = p.pavements;
    // A spot a few steps off pavement spot i, out toward the street.
    auto off = [&p](std::size_t i, float out, float along) {
        const vc::Vec3 o = p.outward.empty() ? vc::Vec3{1.0f, 0.0f, 0.0f} : p.outward[i % p.outward.size()];
        // The outward direction turned a quarter turn on the ground. For outward +x it is +z, so
        // off(4, 4, 3) is 4 toward the street and 3 along it.
        const vc::Vec3 side{-o.z, 0.0f, o.x};
        return at(p.pavements, i) + o * out + side * along;
    };
    const auto& road = p.streets;

    // 01: Marla's parcel.
    {
        vc::GameObject* here = mission[0];
        vc::GameObject& marla = figure(s, "Marla", here, at(walk, 0), {0.75f, 0.2f, 0.45f, 1.0f});
        vc::GameObject& parcel = trigger(s, "Parcel", here, at(walk, 1), 1.2f, kPickupGlow);
        vc::GameObject& drop = trigger(s, "DropPoint", here, at(walk, 2), 2.0f, kGoalGlow);
        // Hidden until their turn: the first talk opens the parcel, and the parcel names the drop
        // point as next.
        parcel.set_active(false);
        drop.set_active(false);
        vc::GameObject& done = complete_marker(s, here);
        m::Generic_Dialogues& talk = dialogue(
            s, marla, ui,
            {{{"Marla: You're the one who climbs walls? Good. I need legs, not questions.",
               "Marla: A parcel is waiting on the next block. Nobody opens it. Nobody.",
               "Marla: Take it to the drop point and come back. Keep your eyes on the marker."},
              &parcel},
             {{"Marla: Delivered and still breathing. You'll do.", "Marla: Here's your cut. Don't spend it on masks."},
              &done}},
            true);
        auto& pick = parcel.add_component<m::gun_get_mission_based>();
        pick.next_destiny = &drop;
        pick.mission = &chain;
        auto& arrive = drop.add_component<m::Car_Trigger_Mission_based>();
        // Back to the same talking volume, where the second visit pays out and ends the mission.
        arrive.Next_destiny = &talk.game_object();
        arrive.mission_guide = ui.guide_panel;
        arrive.mission = &chain;
    }

    // 02: Dex's tip-off, an ambush and the gang's takings.
    {
        vc::GameObject* here = mission[1];
        vc::GameObject& dex = figure(s, "Dex", here, at(walk, 3), {0.2f, 0.45f, 0.8f, 1.0f});
        vc::GameObject& ambush_part = group(s, "AmbushPart", here, true);
        vc::GameObject& zone = trigger(s, "AmbushZone", &ambush_part, at(walk, 4), 2.5f, kDangerGlow);
        zone.set_active(false);
        // Each waits 5 from the zone's centre (4 out, 3 to the side), well outside its radius of
        // 2.5, so the two stand on either side of the player who springs the ambush.
        vc::GameObject& a = fighter(s, "gangster", "HarbourBoy1", &ambush_part, off(4, 4.0f, 3.0f));
        vc::GameObject& b = fighter(s, "gangster", "HarbourBoy2", &ambush_part, off(4, 4.0f, -3.0f));
        for (vc::GameObject* g : {&a, &b}) {
            g->add_component<m::Give_Target_to_enemy_mission_based_generic>();
            g->add_component<m::Delegate_Creator_mission_based>();
            // Hidden though their group is shown: the zone is handed both and brings them out when
            // the player walks in.
            g->set_active(false);
        }
        auto& ambush = zone.add_component<m::Trigger_Judge_player_mission_based>();
        ambush.mission_guide = ui.guide_panel;
        ambush.text_to_guide = "It's a set-up! Two Harbour Boys were waiting. Put them down.";
        ambush.enemy1 = &a;
        ambush.enemy2 = &b;

        vc::GameObject& payout = group(s, "Payout", here, false);
        vc::GameObject& bag = trigger(s, "CashBag", &payout, off(4, 0.0f, -3.0f), 1.2f, kPickupGlow);
        bag.add_component<m::Get_Money_from_missions>().money = 300;
        // On the same spot as the bag and a little wider, so one walk both collects the money and
        // turns the story back to Dex.
        vc::GameObject& back = trigger(s, "BackToDex", &payout, off(4, 0.0f, -3.0f), 1.5f, kGoalGlow);
        vc::GameObject& done = complete_marker(s, here);
        m::Generic_Dialogues& talk = dialogue(s, dex, ui,
                                              {{{"Dex: The Harbour Boys carry their takings past the next corner.",
                                                 "Dex: Walk by slowly. If they bite, you bite harder."},
                                                &zone},
                                               {{"Dex: Two down and their bag in your hands. The street will talk.",
                                                 "Dex: Keep the bag. This is from me."},
                                                &done}},
                                              true);
        auto& arrive = back.add_component<m::Car_Trigger_Mission_based>();
        arrive.Next_destiny = &talk.game_object();
        arrive.mission_guide = ui.guide_panel;
        arrive.mission = &chain;
        auto& guide = payout.add_component<m::Mission_Guide_and_next_destination_On_mission_based>();
        guide.missions_system = &chain;
        guide.guide_text = "They dropped their takings. Grab the bag.";
        guide.mission_guide = ui.guide_panel;
        guide.next_destination = &bag;
        auto& shown = payout.add_component<call_when_shown>();
        shown.target = &guide;
        // The operation is looked up by name at run time, so the compiler will not notice if it
        // stops matching. It runs when the payout group is shown, by which time the guide is
        // filled in.
        shown.operation = "next_destiny";

        // Beside the ambush group, not in it, so the judge stays active when that group is hidden.
        vc::GameObject& judge = s.create_object("AmbushJudge", here);
        auto& count = judge.add_component<m::Delegate_Subscriber_mission_based>();
        // Must equal the number of fighters given a Delegate_Creator_mission_based above.
        count.count_enemy = 2;
        count.previouslvl = &ambush_part;
        count.NewLvl = &payout;
        count.crol = &zone;
    }

    // 03: Vera's lot: five cars.
    {
        vc::GameObject* here = mission[2];
        vc::GameObject& vera = figure(s, "Vera", here, at(walk, 5), {0.9f, 0.55f, 0.1f, 1.0f});
        vc::GameObject& lot_part = group(s, "LotPart", here, false);
        // The marker points at a group while its mission runs: it stands where the player goes.
        lot_part.transform().set_position(at(road, 2));
        vc::GameObject& lot = s.create_object("CarLot", &lot_part);
        lot.set_layer(kTriggerLayer);
        // The lot is at street spot 1 and the cars at spot 2, so each car has to be driven over.
        lot.transform().set_position(at(road, 1));
        auto& lot_volume = lot.add_component<vc::BoxCollider>();
        lot_volume.set_size(vc::Vec3{12.0f, 3.0f, 12.0f});
        lot_volume.set_is_trigger(true);
        vc::GameObject& lot_look = s.create_object("LotLook", &lot);
        lot_look.transform().set_position(at(road, 1) + vc::Vec3{0.0f, 0.03f, 0.0f});
        // Same 12 by 12 footprint as the volume, so a car standing on the green is inside it.
        lot_look.transform().set_local_scale(vc::Vec3{12.0f, 1.0f, 12.0f});
        lot_look.add_component<vc::MeshRenderer>(vc::MeshKind::Plane, vc::Color{0.3f, 0.9f, 0.4f, 0.35f})
            .material.unlit = true;
        auto& drop = lot.add_component<m::Car_Trigger_stay_mission_based>();
        drop.mission_system = &chain;
        drop.steal_car_text = ui.steal_count;
        // Kept outside LotPart and hidden; the CarsWaiting trigger is given this group to show
        // once the player gets there.
        vc::GameObject& cars = group(s, "CarsToSteal", here, false);
        for (int i = 0; i < 5; ++i) {
            // The five stand in a row along z, 6 apart and centred on the street spot: -12, -6, 0,
            // 6 and 12.
            vc::GameObject& car = s.instantiate(city::parked_car_prefab(i % 5),
                                                at(road, 2) + vc::Vec3{0, 0, i * 6.0f - 12.0f}, vc::kIdentity, &cars);
            car.set_name("StealMe" + std::to_string(i + 1));
        }
        vc::GameObject& show_cars = trigger(s, "CarsWaiting", &lot_part, at(road, 2), 4.0f, kGoalGlow);
        show_cars.add_component<m::cars_active_mission_based>().cars_object = &cars;
        // One visit and no completion marker: the lot holds the chain itself, so there is no
        // return to Vera.
        dialogue(s, vera, ui,
                 {{{"Vera: I sell cars. Lately I sell them faster than I get them.",
                    "Vera: Five cars, any make, parked in my lot. The marker shows you where.",
                    "Vera: Five in the lot and the money is yours."},
                   &lot_part}},
                 true);
    }

    // 04: Sal's run: a car to the checkpoint, a scout, the boss.
    {
        vc::GameObject* here = mission[3];
        vc::GameObject& sal = figure(s, "Sal", here, at(walk, 6), {0.35f, 0.35f, 0.35f, 1.0f});
        vc::GameObject& run = group(s, "Run", here, false);
        // Placed before its children are made, since moving it afterwards would shift them. The
        // marker can point at this group, so it must stand where the player has to go.
        run.transform().set_position(at(road, 3));
        vc::GameObject& car_spot = trigger(s, "CarSpot", &run, at(road, 3), 3.0f, kGoalGlow);
        vc::GameObject& getaway = group(s, "GetawayCar", here, false);
        // 6 from the spot's centre, so the taxi appears outside the trigger's radius of 3 and not
        // on top of the player.
        s.instantiate(city::parked_car_prefab(3), at(road, 3) + vc::Vec3{0, 0, 6}, vc::kIdentity, &getaway)
            .set_name("SalsTaxi");
        car_spot.add_component<m::cars_active_mission_based>().cars_object = &getaway;
        // One street spot further than the taxi, which is what makes the drive.
        vc::GameObject& checkpoint = trigger(s, "Checkpoint", &run, at(road, 4), 5.0f, kGoalGlow);
        vc::GameObject& hot_zone = group(s, "HotZone", here, false);
        hot_zone.transform().set_position(at(road, 4));
        auto& arrive = checkpoint.add_component<m::Car_Trigger_Mission_based>();
        arrive.Next_destiny = &hot_zone;
        arrive.mission = &chain;
        arrive.mission_guide = ui.guide_panel;
        vc::GameObject& scouts = group(s, "Scout", here, false);
        // Stands 8 from the checkpoint, at the edge of the watch volume below.
        vc::GameObject& scout = fighter(s, "army", "IronScout", &scouts, at(road, 4) + vc::Vec3{0, 0, 8});
        scout.add_component<m::Give_Target_to_enemy_mission_based_generic>();
        vc::GameObject& boss_part = group(s, "Boss", here, false);
        boss_part.transform().set_position(at(walk, 7));
        vc::GameObject& boss = fighter(s, "gangster", "Knuckles", &boss_part, at(walk, 7));
        boss.add_component<m::Give_Target_to_enemy_mission_based_generic>();
        // Health is changed on this one fighter, not on the template. The component is used
        // without a check, so the gangster template has to have one.
        boss.get_component<combat::Generic_Health_System>()->health = 300;
        auto& scout_death = scout.add_component<m::enemy_death_mission_based>();
        scout_death.missions_system = &chain;
        // The scout's death leads on to the boss group. The boss gets the same component with no
        // group, as nobody follows him.
        scout_death.goto_boss = &boss_part;
        boss.add_component<m::enemy_death_mission_based>().missions_system = &chain;
        // Same centre as the checkpoint but radius 8 against 5, so a player who has reached the
        // checkpoint is already inside when this zone is shown.
        vc::GameObject& release = trigger(s, "ScoutWatch", &hot_zone, at(road, 4), 8.0f, kDangerGlow);
        auto& watch = release.add_component<m::Jude_collider_active_enemies_gameobjects>();
        watch.objecttoactive = &scouts;
        watch.mission_guide = ui.guide_panel;
        watch.guide_text = "An Iron Vulture scout! He knows where Knuckles hides. Take him down.";
        dialogue(s, sal, ui,
                 {{{"Sal: My taxi is parked round the corner. Drive it to the checkpoint.",
                    "Sal: Somebody there answers to Knuckles. Knuckles owes me.", "Sal: Collect. Any way you like."},
                   &run}},
                 true);
    }

    // 05: Ozzie's last job: three men.
    {
        vc::GameObject* here = mission[4];
        vc::GameObject& ozzie = figure(s, "Ozzie", here, at(walk, 8), {0.3f, 0.65f, 0.35f, 1.0f});
        vc::GameObject& gang = group(s, "Gang", here, false);
        gang.transform().set_position(off(9, 3.0f, 0.0f));
        // Outside the gang's group, so the judge is active from the start of the mission, before
        // the men are shown.
        vc::GameObject& judge_object = s.create_object("GangJudge", here);
        auto& judge = judge_object.add_component<m::multiple_enemy_death_judge_mission_based>();
        judge.mission = &chain;
        judge.win_text = chain.mission_pass_things_text;
        // The objective label may be missing, and taking its object would then follow a null
        // pointer.
        if (ui.objective) judge.kill_people_text_off.reset(&ui.objective->game_object());
        for (int i = 0; i < 3; ++i) {
            vc::GameObject& man = fighter(s, i == 2 ? "thug" : "gangster", "VultureMan" + std::to_string(i + 1), &gang,
                                          off(9, 3.0f, i * 2.5f - 2.5f));
            auto& member = man.add_component<m::Give_player_target_to_enemy_mission_based>();
            member.multi_enemy_count_judge = &judge_object;
            member.kill_people_text = ui.objective;
            // The judge watches the men through their own health components, so each man of the
            // mission has to be in this list.
            judge.enemy_health.push_back(man.get_component<combat::Generic_Health_System>());
        }
        dialogue(s, ozzie, ui,
                 {{{"Ozzie: The Iron Vulture sent three men to burn my shop tonight.",
                    "Ozzie: I'd rather they never got there. All three, understand?"},
                   &gang}},
                 true);
    }

    // By position, in the order of the names; there must be at least as many rewards as names.
    const int rewards[] = {500, 800, 1200, 1500, 2500};
    for (std::size_t i = 0; i < names.size(); ++i) {
        m::Missions entry;
        entry.mission_name = names[i];
        entry.mission_number = static_cast<int>(i + 1);
        entry.mission_clear_reward = rewards[i];
        entry.current_misssion_gameobject = mission[i];
        // Null after the last mission, where the chain ends. Numbers shown to the player start at
        // 1, while the index here starts at 0.
        entry.Next_misssion_gameobject = i + 1 < names.size() ? mission[i + 1] : nullptr;
        chain.missions.push_back(entry);
    }
    for (vc::GameObject* here : mission) {
        // The first mission is already shown, so enabling may come before the next two lines have
        // run. That does no harm, as chain and teller are not read until update().
        auto& point = here->add_component<point_at_teller>();
        point.chain = &chain;
        // Relies on each mission making its teller before anything else under its group; an object
        // created earlier would get the marker instead.
        point.teller = &here->transform().child(0).game_object();
    }
    return story;
}

}  // namespace content::missions
