// The people, hazards and safe zones of the story house against real physics and timed calls:
// death two seconds after touching a warning zone (even for one physics step), inclusive catch
// ranges of every catcher, the free-play chasers at and around their two distances, the trap
// egg's fall and the boy's flight, the dog's meal, and the player spider's briefings and pause
// menu.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "content/Scenes.h"
#include "content/spider/HousePeople.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/motion/SplineMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiElement.h"
#include "spider/Boy.h"
#include "spider/Doggy.h"
#include "spider/FFreeWalk.h"
#include "spider/FakeEgg.h"
#include "spider/FreeFollow.h"
#include "spider/FreeMode.h"
#include "spider/MomS.h"
#include "spider/NPC.h"
#include "spider/SpiderAudio.h"
#include "spider/SpiderController.h"
#include "spider/Spooder.h"
#include "spider/WKILL.h"
#include "spider/l4Mom.h"
#include "support/TestSupport.h"

namespace {

using vc::Vec3;
constexpr float kStep = 0.02f;  // one physics step a frame

int frames(float seconds) {
    return static_cast<int>(seconds / kStep + 0.5f);
}

// The player spider as the physics sees it: a small moving trigger tagged "Player".
vc::GameObject& spider_body(vc::Scene& s, const Vec3& at) {
    vc::GameObject& g = s.create_object("Spider");
    g.set_tag("Player");
    g.transform().set_position(at);
    // Kinematic, so the spider stays where a test puts it instead of falling between two checks.
    g.add_component<vc::Rigidbody>().set_is_kinematic(true);
    auto& v = g.add_component<vc::SphereCollider>();
    v.set_radius(0.1f);
    v.set_is_trigger(true);
    return g;
}

// The tag doubles as the object's name, and the box is centred on `at`, so it reaches size / 2
// each way: size 1 at z = 4 covers z from 3.5 to 4.5.
vc::GameObject& zone(vc::Scene& s, const char* tag, const Vec3& at, float size) {
    vc::GameObject& g = s.create_object(tag);
    g.set_tag(tag);
    g.transform().set_position(at);
    auto& box = g.add_component<vc::BoxCollider>();
    box.set_size(Vec3(size));
    box.set_is_trigger(true);
    return g;
}

// A closed panel is an active object at scale zero. Code under test opens it by scaling, which is
// why shown() reads the scale and not the active flag.
vc::GameObject& panel(vc::Scene& s, const char* name) {
    vc::GameObject& p = s.create_object(name);
    p.transform().set_local_scale(Vec3(0.0f));
    return p;
}

// The limit sits just under 1 so that float error at the end of the opening does not matter, while
// a panel still growing or shrinking counts as not shown.
bool shown(const vc::GameObject& p) {
    return p.transform().local_scale().x > 0.99f;
}

// No transitions are given to the builder, so "Sdeath" can only be reached when a script plays it,
// which makes the state name usable as proof of death.
std::shared_ptr<const vc::AnimatorController> death_controller() {
    vc::AnimatorControllerBuilder b("spider");
    b.layer("Base");
    b.state("Walk").length(1.0f);
    b.state("Sdeath").length(1.0f).no_loop();
    return b.build();
}

// Fixture for the zone tests, laid out along z: warning zone at 0, safe zone at 4, spider waiting
// at -3, clear of both. The raw pointers refer to objects in the world's scene, so they are valid
// only as long as `world` lives.
struct Audio {
    vctest::World world;
    vc::GameObject* spider = nullptr;
    vc::GameObject* warning = nullptr;
    vc::GameObject* detect = nullptr;
    spider::SpiderAudio* audio = nullptr;
    vc::Animator* sani = nullptr;
    vc::AudioSource* scream = nullptr;

    Audio() {
        vc::Scene& s = world.scene();
        zone(s, "warning", {0.0f, 0.0f, 0.0f}, 1.0f);
        zone(s, "safeZone", {0.0f, 0.0f, 4.0f}, 1.0f);
        spider = &spider_body(s, {0.0f, 0.0f, -3.0f});
        sani = &spider->add_component<vc::Animator>();
        sani->set_controller(death_controller());
        scream = &spider->add_component<vc::AudioSource>();
        // Off from the start, because dead() takes an enabled scream as part of its evidence.
        scream->set_enabled(false);
        warning = &s.create_object("WarningSign");
        // Hidden at first, so that finding it active later proves the zone switched it on.
        warning->set_active(false);
        detect = &s.create_object("Detector");
        audio = &spider->add_component<spider::SpiderAudio>();
        audio->sani.reset(sani);
        audio->scream.reset(scream);
        audio->warning.reset(warning);
        audio->detect.reset(detect);
        world.run(2, kStep);
    }
    // Teleports the spider and then runs exactly one step, so one call means one physics step at
    // the new place. Nothing between the two places is touched: going from z = -3 to z = 4 skips
    // the warning zone at 0, which the safe zone test depends on.
    void move_to(const Vec3& p) {
        spider->transform().set_position(p);
        world.run(1, kStep);
    }
    // Asks for both signs of death, the animation and the scream, so one of them alone does not
    // count.
    bool dead() const { return sani->is_name("Sdeath") && scream->enabled(); }
};

TEST(SpiderAudio, ASinglePhysicsStepInAWarningZoneKillsTheSpiderTwoSecondsLater) {
    Audio a;
    a.move_to({0.0f, 0.0f, 0.0f});  // one step inside
    a.move_to({0.0f, 0.0f, -3.0f});
    EXPECT_TRUE(a.warning->active_self()) << "the warning shows at once";
    // The step outside the zone and this wait add up to about 1.87 s since the touch, just short
    // of the 2 s delay; the next wait brings it to about 2.12 s. Changing either wait must keep 2
    // s between the two checks.
    a.world.run(frames(1.85f), kStep);
    EXPECT_FALSE(a.dead()) << "not before the delay";
    a.world.run(frames(0.25f), kStep);
    EXPECT_TRUE(a.dead()) << "leaving the zone cancels nothing";
    EXPECT_FALSE(a.warning->active_self());
}

TEST(SpiderAudio, SafeZonesSwitchTheWarningAndTheDetectorOffUntilTheSpiderLeaves) {
    Audio a;
    // The fixture hides the sign, so it is switched on here to give the safe zone something to
    // switch off.
    a.warning->set_active(true);
    a.move_to({0.0f, 0.0f, 4.0f});
    a.world.run(3, kStep);
    EXPECT_FALSE(a.warning->active_self());
    EXPECT_FALSE(a.detect->active_self());
    a.move_to({0.0f, 0.0f, 8.0f});
    a.world.run(1, kStep);
    EXPECT_TRUE(a.warning->active_self());
    EXPECT_TRUE(a.detect->active_self());
    // Longer than the 2 s death delay, so a death wrongly started in the safe zone would have
    // shown by now.
    a.world.run(frames(2.5f), kStep);
    EXPECT_FALSE(a.dead()) << "a safe zone is not a warning zone";
}

TEST(SpiderAudio, SoundHooksSwitchTheirSources) {
    Audio a;
    auto& walk = a.spider->add_component<vc::AudioSource>();
    auto& idle = a.spider->add_component<vc::AudioSource>();
    // Off beforehand, so the later check can only pass if the "spidle" hook enables it. That same
    // hook must also silence the walk, so the two never sound together.
    idle.set_enabled(false);
    a.audio->walk.reset(&walk);
    a.audio->idle.reset(&idle);
    a.audio->call("spwalkoff");
    EXPECT_FALSE(walk.enabled());
    a.audio->call("spwalk");
    EXPECT_TRUE(walk.enabled());
    a.audio->call("spidle");
    EXPECT_TRUE(idle.enabled());
    EXPECT_FALSE(walk.enabled());
    a.audio->call("spscream");
    EXPECT_TRUE(a.scream->enabled());
    a.audio->call("spscreamoff");
    EXPECT_FALSE(a.scream->enabled());
}

// One catcher with its person walking a path past the spider, its effect and its loss panel.
struct Catch {
    // Declared first and therefore destroyed last; the pointers below refer into its scene and own
    // nothing.
    vctest::World world;
    vc::GameObject* player = nullptr;
    content::spider::HousePerson person;
    vc::GameObject* particle = nullptr;
    vc::GameObject* lose = nullptr;
    // Held through the base class, which carries what the shared tests need of each catcher:
    // `player`, `particle` and the `catches` counter.
    spider::Catcher* catcher = nullptr;
};

// One row per catcher class. `range` is the greatest distance that still catches, `loss_after` the
// seconds from the catch to the loss panel, and `attack` the animator state expected at the catch.
// `make` adds the component and fills in its own references, because the classes name the same
// things differently; the base class references are left to make_catch.
struct CatcherCase {
    const char* what;
    float range;
    float loss_after;
    const char* attack;
    std::function<spider::Catcher&(Catch&)> make;
};

// The order matters: later tests take row 1 as MomS and row 2 as l4Mom and static_cast the catcher
// to that class, so inserting or moving a row above them would make those casts invalid. Add new
// catchers at the end.
const CatcherCase kCatchers[] = {
    {"Boy", 1.5f, 3.0f, "Standing Torch Melee Attack 05",
     [](Catch& c) -> spider::Catcher& {
         auto& k = c.person.root->add_component<spider::Boy>();
         k.boy.reset(c.person.root);
         k.boyS.reset(c.person.path);
         k.boyA.reset(c.person.anim);
         k.lose.reset(c.lose);
         return k;
     }},
    {"MomS", 1.5f, 1.5f, "AttackF",
     [](Catch& c) -> spider::Catcher& {
         auto& k = c.person.root->add_component<spider::MomS>();
         k.auntie.reset(c.person.root);
         k.momS.reset(c.person.path);
         k.anim.reset(c.person.anim);
         k.losepanel.reset(c.lose);
         return k;
     }},
    {"l4Mom", 1.5f, 1.5f, "AttackF",
     [](Catch& c) -> spider::Catcher& {
         auto& k = c.person.root->add_component<spider::l4Mom>();
         k.auntie.reset(c.person.root);
         k.l4momS.reset(c.person.path);
         k.mum.reset(c.person.anim);
         k.losepanel.reset(c.lose);
         return k;
     }},
    {"NPC", 1.0f, 1.5f, "Attack",
     [](Catch& c) -> spider::Catcher& {
         auto& k = c.person.root->add_component<spider::NPC>();
         k.uncle.reset(c.person.root);
         k.dadmove.reset(c.person.path);
         k.anim.reset(c.person.anim);
         k.lost.reset(c.lose);
         return k;
     }},
    {"WKILL", 1.5f, 3.0f, "Standing Torch Melee Attack 05",
     [](Catch& c) -> spider::Catcher& {
         auto& k = c.person.root->add_component<spider::WKILL>();
         k.hitter.reset(c.person.root);
         k.path.reset(c.person.path);
         k.animator.reset(c.person.anim);
         k.completelost.reset(c.lose);
         return k;
     }},
};

// The person is on a path (at its first point) `gap` from the spider; the path leads away, so an
// uncaught person walks off, unless `still` holds it at that distance.
std::unique_ptr<Catch> make_catch(const CatcherCase& cc, float gap, bool still = false) {
    auto c = std::make_unique<Catch>();
    vc::Scene& s = c->world.scene();
    c->player = &s.create_object("Spider");
    // Same height as the person, so the distance between the two is exactly `gap`, along x alone.
    // A height difference would push the "exactly at the range" case out of range.
    c->player->transform().set_position({0.0f, 0.3f, 0.0f});
    vc::GameObject& house = s.create_object("House");
    const Vec3 at{gap, 0.3f, 0.0f};
    c->person =
        content::spider::build_person(s, house, "Person", at, 0.0f, {}, {at, at + Vec3(0.0f, 0.0f, 5.0f)}, true);
    c->particle = &s.create_object("Particle");
    c->particle->set_active(false);
    c->lose = &panel(s, "Lose");
    // Speed zero keeps the path started but the person in place. Without it, a person placed
    // exactly at the range could step beyond it before being checked.
    if (still) c->person.path->speed = 0.0f;
    // No step runs inside this function, so the catcher has all its references, including the two
    // set below, before its first frame.
    c->catcher = &cc.make(*c);
    c->catcher->player.reset(c->player);
    c->catcher->particle.reset(c->particle);
    return c;
}

TEST(Catchers, CatchWithinTheirRangeInclusiveAndLoseTheGameAfterTheirDelay) {
    for (const CatcherCase& cc : kCatchers) {
        SCOPED_TRACE(cc.what);
        auto c = make_catch(cc, cc.range, true);
        c->world.run(1, kStep);
        // Greater than zero rather than equal to one, because the catch repeats on each frame the
        // spider stays in range.
        EXPECT_GT(c->catcher->catches, 0) << "at exactly the range";
        EXPECT_TRUE(c->person.path->is_paused());
        EXPECT_TRUE(c->person.anim->is_name(cc.attack));
        c->world.run(frames(0.55f), kStep);
        EXPECT_TRUE(c->particle->active_self());
        // Brings the total to just under the delay: for 1.5 s, one step plus about 0.55 s plus 0.9
        // s is roughly 1.47 s; for 3 s it is roughly 2.97 s. The last wait of 0.7 s then passes
        // the delay with time left for the panel to reach full size.
        c->world.run(frames(cc.loss_after - 0.6f), kStep);
        EXPECT_FALSE(shown(*c->lose)) << "not before the loss delay";
        c->world.run(frames(0.7f), kStep);
        EXPECT_TRUE(shown(*c->lose)) << "the loss panel opens although the catch repeats every frame";
    }
}

TEST(Catchers, OneTenthBeyondTheRangeNothingHappens) {
    for (const CatcherCase& cc : kCatchers) {
        SCOPED_TRACE(cc.what);
        // Not held still this time: the path runs at right angles to the line to the spider, so
        // the distance can only grow from range + 0.1.
        auto c = make_catch(cc, cc.range + 0.1f);
        const Vec3 start = c->person.root->transform().position();
        // Outlasts the longest loss delay in the table, 3 s, so a late panel would be caught too.
        c->world.run(frames(4.0f), kStep);
        EXPECT_EQ(c->catcher->catches, 0);
        EXPECT_FALSE(c->particle->active_self());
        EXPECT_FALSE(shown(*c->lose));
        EXPECT_GT(glm::distance(c->person.root->transform().position(), start), 1.0f) << "walks on";
    }
}

TEST(Catchers, MomWithoutHitNeverCatchesButStillStopsToTalkAtBothMarkers) {
    // At 0.5 she is far inside her range of 1.5, so `hit` being false is the only thing that
    // prevents a catch.
    auto c = make_catch(kCatchers[1], 0.5f, true);
    auto& mom = static_cast<spider::MomS&>(*c->catcher);
    mom.hit = false;
    c->world.run(frames(0.5f), kStep);
    EXPECT_EQ(mom.catches, 0);
    const struct {
        const char* tag;
        const char* talk;
    } markers[] = {{"P1", "F_talk2"}, {"P2", "F_talk1"}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.tag);
        // The marker stands 50 units away, where nobody can touch it, and is handed to the trigger
        // callback directly. That way the talk starts once, at a known moment.
        vc::Collider& marker =
            *zone(c->world.scene(), m.tag, {50.0f, 0.0f, 0.0f}, 0.5f).get_component<vc::BoxCollider>();
        mom.on_trigger_enter(marker);
        c->world.run(1, kStep);
        EXPECT_TRUE(c->person.path->is_paused());
        EXPECT_TRUE(c->person.anim->is_name(m.talk));
        const Vec3 held = c->person.root->transform().position();
        c->world.run(frames(3.8f), kStep);
        EXPECT_EQ(c->person.root->transform().position(), held) << "talks for 4 seconds";
        // Takes the time since the trigger from about 3.82 s to about 4.22 s, past the end of the
        // 4 s talk. The second marker thus starts from a mother who is walking again.
        c->world.run(frames(0.4f), kStep);
        EXPECT_FALSE(c->person.path->is_paused());
        EXPECT_TRUE(c->person.anim->is_name("F_walk"));
    }
    EXPECT_EQ(mom.catches, 0);
    EXPECT_FALSE(shown(*c->lose));
}

TEST(Catchers, TheLevelFourMotherSetsOffTwentySecondsAfterHerFirstEnabling) {
    // A gap of 5 is well outside her range of 1.5, so no catch can interfere with the path or the
    // animation during the long wait.
    auto c = make_catch(kCatchers[2], 5.0f);
    auto& mom = static_cast<spider::l4Mom&>(*c->catcher);
    c->person.path->set_enabled(false);
    // Switched off before any frame has run, so the timed period is counted from the explicit
    // enabling two lines further on.
    mom.set_enabled(false);
    c->world.run(1, kStep);
    mom.set_enabled(true);
    c->world.run(frames(10.0f), kStep);
    mom.set_enabled(false);  // a second enabling starts no second timer
    mom.set_enabled(true);
    // The total is now 19.9 s since the enabling, and 20.1 s after the next wait. The timer
    // therefore has to survive the component being switched off and on at 10 s.
    c->world.run(frames(9.9f), kStep);
    EXPECT_FALSE(c->person.path->enabled());
    c->world.run(frames(0.2f), kStep);
    EXPECT_TRUE(c->person.path->is_moving());
    EXPECT_TRUE(c->person.anim->is_name("F_walk"));
    // A timer begun by the second enabling would end at about 30 s and play F_walk again. Setting
    // "Idle" at 20.1 s and waiting 11 s, to about 31.1 s, would expose it.
    c->person.anim->play("Idle");
    c->world.run(frames(11.0f), kStep);
    EXPECT_TRUE(c->person.anim->is_name("Idle")) << "the second enabling started no second timer";
}

TEST(FFreeWalk, ChasesFromTenResumesAtTenOrMoreAndAttacksAtTwo) {
    // Both limits are inclusive, and the chase and resume ranges meet at one point: at exactly 10
    // the chaser both chases and resumes its path, at 9.9 it only chases, at 10.1 it only resumes.
    // Attacking starts at 2 and is part of the chase, so those rows have `chase` set as well.
    const struct {
        float d;
        bool chase, resume, attack;
    } cases[] = {
        {10.0f, true, true, false}, {9.9f, true, false, false}, {10.1f, false, true, false},
        {2.1f, true, false, false}, {2.0f, true, false, true},  {0.5f, true, false, true},
    };
    // Kind 0 is FFreeWalk and kind 1 is FreeFollow. They share the distances and differ here only
    // in the animator flag they set.
    for (int kind = 0; kind < 2; ++kind) {
        const char* flag = kind == 0 ? "F_walk" : "M_walk";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(flag) + " at " + std::to_string(c.d));
            // A new world for each distance, so flags and running timers of one case cannot leak
            // into the next.
            vctest::World world;
            vc::Scene& s = world.scene();
            vc::GameObject& player = s.create_object("Spider");
            vc::GameObject& house = s.create_object("House");
            // Both path points are the same, so following the path does not alter the distance
            // being tested.
            auto p = content::spider::build_person(s, house, "Walker", {c.d, 0.0f, 0.0f}, 0.0f, {},
                                                   {{c.d, 0.0f, 0.0f}, {c.d, 0.0f, 0.0f}}, true);
            auto& capsule = p.root->add_component<vc::CapsuleCollider>();
            capsule.set_is_trigger(true);
            // The cast on the first branch gives both branches a common type; two unrelated
            // derived classes could not be mixed in one conditional expression.
            spider::FreeChaser& w = kind == 0
                                        ? static_cast<spider::FreeChaser&>(p.root->add_component<spider::FFreeWalk>())
                                        : p.root->add_component<spider::FreeFollow>();
            vc::GameObject& lost = panel(s, "CompleteLost");
            w.player.reset(&player);
            w.walker.reset(p.root);
            w.sp.reset(p.path);
            w.ani.reset(p.anim);
            w.completelost.reset(&lost);
            world.run(1, kStep);
            EXPECT_EQ(w.chasing, c.chase);
            EXPECT_EQ(w.resumed, c.resume);
            EXPECT_EQ(w.attacking, c.attack);
            // At exactly 10 the resume wins over the pause: `chase` and `resume` are both true
            // there and the path is expected to keep running.
            EXPECT_EQ(p.path->is_paused(), c.chase && !c.resume);
            EXPECT_EQ(p.anim->get_bool(flag), c.chase && !c.attack);
            EXPECT_EQ(capsule.enabled(), !c.attack);
            world.run(frames(1.8f), kStep);
            EXPECT_EQ(shown(lost), c.attack) << "the game is lost 1.5 s after the attack";
        }
    }
}

TEST(FakeEgg, TheSpiderDropsTheEggOnTheBoyWhoIsScaredThenRunsOffAlongHisPath) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject& house = s.create_object("House");
    auto boy = content::spider::build_person(s, house, "Boy", {0.0f, 0.0f, 0.0f}, 0.0f, {},
                                             {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}}, false, false);
    // The trap looks for the tag "Boy", which this box carries. Its top is at 1.4 + 0.25 = 1.65,
    // so an egg of radius 0.1 touches it once its centre is down to about 1.75, which is why the
    // height after the hit is checked against 1.8.
    vc::GameObject& head = zone(s, "Boy", {0.0f, 1.4f, 0.0f}, 0.5f);
    head.transform().set_parent(&boy.root->transform(), true);
    vc::GameObject& egg = s.create_object("FakeEgg");
    egg.transform().set_position({0.0f, 2.5f, 0.0f});
    auto& body = egg.add_component<vc::Rigidbody>();
    // No gravity and kinematic together keep the egg hanging in the air; letting it go is the job
    // of the trap component.
    body.set_use_gravity(false);
    body.set_is_kinematic(true);
    auto& shell = egg.add_component<vc::SphereCollider>();
    shell.set_radius(0.1f);
    shell.set_is_trigger(true);
    auto& trap = egg.add_component<spider::FakeEgg>();
    std::map<std::string, vc::GameObject*> o;
    for (const char* n : {"ui", "mCam", "boycam", "hitcam", "particle"}) {
        o[n] = &s.create_object(n);
        // The state of normal play: interface and main camera on, the two scene cameras and the
        // particle off. The end of the test expects interface and main camera to be back on.
        o[n]->set_active(std::string(n) == "ui" || std::string(n) == "mCam");
    }
    trap.body.reset(&body);
    trap.ui.reset(o["ui"]);
    trap.mCam.reset(o["mCam"]);
    trap.boycam.reset(o["boycam"]);
    trap.hitcam.reset(o["hitcam"]);
    trap.particle.reset(o["particle"]);
    trap.anim.reset(boy.anim);
    trap.boyS.reset(boy.path);
    world.run(frames(1.0f), kStep);
    EXPECT_NEAR(egg.transform().position().y, 2.5f, 1e-4f) << "held until the spider touches it";

    // The centres are 0.05 apart and each radius is 0.1, so spider and egg overlap at once, while
    // the spider stays well above the box on the boy's head.
    spider_body(s, {0.0f, 2.55f, 0.0f});
    world.run(2, kStep);
    EXPECT_FALSE(o["ui"]->active_self());
    EXPECT_FALSE(o["mCam"]->active_self());
    EXPECT_TRUE(o["boycam"]->active_self());
    // It falls about a metre onto the boy's head within half a second.
    int t = 0;
    // Waits for the hit itself instead of a fixed time, so the later waits count from the impact.
    // The limit of 50 steps turns a missed boy into a failed assertion rather than an endless
    // loop.
    while (!o["hitcam"]->active_self() && t < frames(1.0f)) {
        world.run(1, kStep);
        ++t;
    }
    ASSERT_TRUE(o["hitcam"]->active_self()) << "the egg hit the boy";
    EXPECT_LT(egg.transform().position().y, 1.8f);
    EXPECT_TRUE(o["particle"]->active_self());
    EXPECT_TRUE(boy.anim->is_name("Scared"));
    EXPECT_FALSE(o["boycam"]->active_self());
    world.run(frames(2.4f), kStep);
    EXPECT_FALSE(boy.path->enabled()) << "scared for 2.5 seconds";
    world.run(frames(0.2f), kStep);
    EXPECT_TRUE(boy.path->is_moving());
    EXPECT_TRUE(boy.anim->is_name("TTB_run"));
    EXPECT_FALSE(o["hitcam"]->active_self());
    // The interface is still off as he starts to run, about 2.6 s after the hit; it is back by the
    // check at about 3.6 s.
    EXPECT_FALSE(o["ui"]->active_self());
    world.run(frames(1.0f), kStep);
    EXPECT_TRUE(o["ui"]->active_self());
    EXPECT_TRUE(o["mCam"]->active_self());
}

TEST(Doggy, EatsTheFoodThenRunsOffAndStoresLevelOneDone) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject& dog = s.create_object("Dog");
    dog.add_component<vc::Rigidbody>().set_is_kinematic(true);
    auto& box = dog.add_component<vc::BoxCollider>();
    box.set_is_trigger(true);
    auto& anim = dog.add_component<vc::Animator>();
    vc::AnimatorControllerBuilder b("dog");
    b.layer("Base").state("Armature|Walk").state("Armature|Eating").state("Armature|Run");
    anim.set_controller(b.build());
    auto& walk = dog.add_component<vc::SplineMover>();
    walk.waypoints = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}};
    walk.shape = vc::PathShape::Linear;
    walk.speed = 1.0f;
    walk.start_move();
    auto& doggy = dog.add_component<spider::Doggy>();
    doggy.dogmove.reset(&walk);
    doggy.anim.reset(&anim);
    vc::GameObject& done = panel(s, "Levelcomplete");
    doggy.Levelcomplete.reset(&done);
    world.run(1, kStep);
    // The food is put where the dog has just walked to, so the meal begins within the next two
    // steps and the timings below can count from here.
    zone(s, "DFood", dog.transform().position(), 0.3f);
    world.run(2, kStep);
    EXPECT_TRUE(anim.is_name("Armature|Eating"));
    EXPECT_FALSE(box.enabled());
    // The progress is stored as the meal starts, not when the panel opens, so it is kept even if
    // the player leaves before the end.
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kLevel2), "Level2S");
    const Vec3 at = dog.transform().position();
    world.run(frames(3.8f), kStep);
    EXPECT_EQ(dog.transform().position(), at) << "eats for 4 seconds";
    // About 4.24 s after the food appeared, so the 4 s meal is over and the dog must have moved on
    // from `at`.
    world.run(frames(0.4f), kStep);
    EXPECT_TRUE(anim.is_name("Armature|Run"));
    EXPECT_GT(dog.transform().position().z, at.z);
    EXPECT_FALSE(shown(done));
    // About 7.74 s in total: past the 7 s delay, with some time left for the panel to open fully.
    world.run(frames(3.5f), kStep);
    EXPECT_TRUE(shown(done)) << "the level-complete panel 7 seconds after the meal";
}

TEST(FreeMode, StartsThePeopleAndShowsItsBannerForSixSeconds) {
    std::unique_ptr<vctest::World> w;
    spider::FreeMode* fm = nullptr;
    content::spider::HousePerson people[3];
    vc::GameObject* banner = nullptr;
    vc::GameObject* map = nullptr;
    // The scene is filled inside the builder so that FreeMode has its references in place before
    // the first frame runs.
    w = std::make_unique<vctest::World>("free", [&](vc::Scene& s) {
        vc::GameObject& house = s.create_object("House");
        const char* names[] = {"Girl", "Woman", "Boy"};
        for (int i = 0; i < 3; ++i) {
            const Vec3 at{static_cast<float>(i), 0.0f, 0.0f};
            people[i] =
                content::spider::build_person(s, house, names[i], at, 0.0f, {}, {at, at + Vec3(0.0f, 0.0f, 3.0f)});
        }
        banner = &panel(s, "freemodde");
        map = &s.create_object("map");
        map->set_active(false);
        vc::GameObject& root = s.create_object("FreeMode");
        fm = &root.add_component<spider::FreeMode>();
        fm->map.reset(map);
        fm->freemodde.reset(banner);
        fm->girl.reset(people[0].path);
        fm->woman.reset(people[1].path);
        fm->boy.reset(people[2].path);
        // The animators are assigned by position, not by what the field names suggest: `larka`
        // receives the second person, the one expected in M_walk, and `aunti` the third, expected
        // in F_walk.
        fm->larki.reset(people[0].anim);
        fm->larka.reset(people[1].anim);
        fm->aunti.reset(people[2].anim);
    });
    w->run(frames(1.0f), kStep);
    EXPECT_TRUE(map->active_self());
    for (auto& p : people) EXPECT_TRUE(p.path->is_moving());
    EXPECT_TRUE(people[0].anim->is_name("F_walk"));
    EXPECT_TRUE(people[1].anim->is_name("M_walk"));
    EXPECT_TRUE(people[2].anim->is_name("F_walk"));
    EXPECT_TRUE(shown(*banner));
    // Now 6.6 s in, just after the banner's 6 s. Only a scale below 0.5 is asked for, since it may
    // still be shrinking.
    w->run(frames(5.6f), kStep);
    EXPECT_LT(banner->transform().local_scale().x, 0.5f);
}

// The player spider with its briefing references, and a scene "SpiderSelection 1" to go home to.
struct Briefing {
    std::map<std::string, vc::GameObject*> o;
    spider::Spooder* sp = nullptr;
    vc::Camera* ccam = nullptr;
    vc::UiElement* bl1 = nullptr;
    // Must stay the last member: creating the world runs build(), which writes to the members
    // above, so they have to be constructed first.
    std::unique_ptr<vctest::World> world;

    Briefing() {
        // The lambda keeps `this` for later reloads, so a Briefing must not be moved to another
        // address. While build() runs for the first time `world` is still null, so build() may use
        // only the scene it is given.
        world = std::make_unique<vctest::World>("house", [this](vc::Scene& s) { build(s); });
        world->engine->scenes().register_scene(spider::Spooder::kHomeScene,
                                               [](vc::Scene& s) { s.create_object("SelectionScreen"); });
        world->run(1, kStep);
    }
    void build(vc::Scene& s) {
        // Restarting the level builds the scene anew, so the old pointers are dropped and replaced
        // here. A test must read `sp` and `o` again after a restart instead of keeping copies.
        o.clear();
        vc::GameObject& spider = spider_body(s, {0.0f, 0.0f, -5.0f});
        sp = &spider.add_component<spider::Spooder>();
        ccam = &s.create_object("PlayerCamera").add_component<vc::Camera>();
        sp->ccam.reset(ccam);
        bl1 = &s.create_object("bl1").add_component<vc::UiElement>();
        sp->bl1.reset(bl1);
        // Pairs each reference of the spider with the name its object gets in the scene and in
        // `o`. Note that `instruction3` is filed under "ins3".
        const std::pair<vc::Weak<vc::GameObject>*, const char*> refs[] = {
            {&sp->first, "first"},       {&sp->second, "second"}, {&sp->third, "third"},
            {&sp->fourth, "fourth"},     {&sp->arrow4, "arrow4"}, {&sp->controls, "controls"},
            {&sp->instruction3, "ins3"}, {&sp->pause, "pause"},   {&sp->startP, "startP"},
        };
        for (auto [ref, name] : refs) {
            // "ins3" and "pause" are opened by scale, so they start as closed panels and remain
            // active; the others are switched by their active flag.
            vc::GameObject& g =
                std::string(name) == "ins3" || std::string(name) == "pause" ? panel(s, name) : s.create_object(name);
            g.set_active(std::string(name) == "controls" || std::string(name) == "startP" ||
                         std::string(name) == "ins3" || std::string(name) == "pause");
            ref->reset(&g);
            o[name] = &g;
        }
    }
    // Lists the active slides in a fixed order, separated by spaces, for example "second arrow4",
    // so one comparison also proves that no other slide is showing. The scaled panels are left out
    // because their active flag says nothing about being visible.
    std::string slides() const {
        std::string out;
        for (const char* n : {"first", "second", "third", "fourth", "arrow4", "controls"}) {
            if (!o.at(n)->active_self()) continue;
            if (!out.empty()) out += ' ';
            out += n;
        }
        return out;
    }
};

TEST(Spooder, TheLevelFourBriefingShowsFourSlidesThreeSecondsApartAndGivesControlBackAtTwelve) {
    Briefing b;
    // Placed right on the spider, so the briefing starts in the very next step.
    zone(b.world->scene(), "Mission4", {0.0f, 0.0f, -5.0f}, 0.5f);
    b.world->run(1, kStep);
    const struct {
        float until;
        const char* shown;
    } timeline[] = {
        {2.9f, "first"}, {5.9f, "second arrow4"}, {8.9f, "third"}, {11.9f, "fourth"}, {13.0f, "controls"},
    };
    EXPECT_FALSE(b.ccam->enabled());
    EXPECT_FALSE(b.o["startP"]->active_self());
    float t = 0.0f;
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.until);
        // The times are counted from the start, so only the difference to the previous row is run,
        // for example 5.9 - 2.9 = 3 s.
        b.world->run(frames(step.until - t), kStep);
        t = step.until;
        EXPECT_EQ(b.slides(), step.shown);
    }
    EXPECT_TRUE(b.ccam->enabled());
    EXPECT_NEAR(b.bl1->anchored_position.y, 56.0f, 1e-3f) << "bars out";
    EXPECT_FALSE(shown(*b.o["ins3"]));
}

TEST(Spooder, PauseKeepsTimeRunningAndHomeOrRestartPutsTimeBackToNormal) {
    Briefing b;
    vc::Time& time = b.world->engine->time();
    const double before = time.time();
    EXPECT_TRUE(b.sp->call("pauseGame"));
    b.world->run(frames(0.5f), kStep);
    EXPECT_TRUE(shown(*b.o["pause"]));
    EXPECT_GT(time.time(), before + 0.4) << "the game keeps running behind the panel";
    // An odd scale is set first, because otherwise the check for 1 would pass even if the call did
    // nothing.
    time.set_time_scale(0.1f);
    EXPECT_TRUE(b.sp->call("resume"));
    EXPECT_EQ(time.time_scale(), 1.0f);
    b.world->run(frames(0.5f), kStep);
    EXPECT_FALSE(shown(*b.o["pause"]));

    time.set_time_scale(0.1f);
    EXPECT_TRUE(b.sp->call("Restart"));
    // Checked before another frame runs, so it is the call itself that resets the time and not the
    // loading of the scene.
    EXPECT_EQ(time.time_scale(), 1.0f);
    b.world->run(1, kStep);
    EXPECT_EQ(b.world->scene().name(), "house");
    EXPECT_NE(b.world->scene().find("Spider"), nullptr);

    time.set_time_scale(0.25f);
    // `sp` is now the spider of the rebuilt scene, since the step after the restart has run
    // build() again.
    EXPECT_TRUE(b.sp->call("home"));
    EXPECT_EQ(time.time_scale(), 1.0f);
    b.world->run(1, kStep);
    EXPECT_EQ(b.world->scene().name(), "SpiderSelection 1");
}

// In the house itself: walking sounds follow the walk, and the spider seen in mum's sight in level 2
// stops and the loss panel opens 2 seconds later.
TEST(SpiderAudio, InTheHouseTheWalkIsHeardAndTheSpiderSeenByMumLosesTheLevel) {
    vctest::World world;
    content::register_scenes(*world.engine);
    // Saved before loading, because the house takes its level from the stored progress when it is
    // set up.
    Save_Playerpref::Save_string(foundation::keys::kLevel2, "Level2S");
    world.engine->scenes().load_now("spider_house");
    world.run(2);
    vc::GameObject* spider = world.scene().find("PlayerSpider");
    vc::GameObject* sight = world.scene().find("MumSight");
    vc::GameObject* lost = world.scene().find("LostPanel");
    ASSERT_TRUE(spider && sight && lost);
    auto* audio = spider->get_component<spider::SpiderAudio>();
    auto* controller = spider->get_component<spider::SpiderController>();
    ASSERT_TRUE(audio && controller && audio->walk);
    world.engine->input().set_axis("Vertical", 1.0f);
    world.run(30);
    EXPECT_TRUE(audio->walk->enabled()) << "the walk is heard";
    world.engine->input().set_axis("Vertical", 0.0f);
    world.run(30);
    EXPECT_FALSE(audio->walk->enabled()) << "and stops with the spider";

    // Moves the spider into the sight zone, 0.3 below its centre. The checks after 1.8 s and 3.8 s
    // lie on either side of the 2 s delay, the second with time for the panel to open.
    spider->transform().set_position(sight->transform().position() - Vec3(0.0f, 0.3f, 0.0f));
    world.run(frames(1.8f), kStep);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(shown(*lost));
    world.run(frames(2.0f), kStep);
    EXPECT_FALSE(controller->enabled()) << "the spider is down";
    EXPECT_TRUE(shown(*lost));
}

// In the house with level 3 restored: the spider at the trap egg on the shelf drops it on the boy,
// who is scared, runs off along his path, and the broken egg is cleared away.
TEST(FakeEgg, InTheHouseTheEggOnTheShelfFallsOnTheBoyWhoRunsOff) {
    vctest::World world;
    content::register_scenes(*world.engine);
    Save_Playerpref::Save_string(foundation::keys::kLevel2, "Level2S");
    // With both keys stored the house comes up in level 3, the level with the trap egg; they must
    // be written before load_now.
    Save_Playerpref::Save_string(foundation::keys::kLevel2End, "EndLevel2");
    world.engine->scenes().load_now("spider_house");
    world.run(2);
    vc::GameObject* spider = world.scene().find("PlayerSpider");
    vc::GameObject* egg = world.scene().find("TrapEgg");
    vc::GameObject* boy = world.scene().find("Boy");
    ASSERT_TRUE(spider && egg && boy);
    auto* anim = boy->get_component<vc::Animator>();
    const Vec3 seat = boy->transform().position();
    // On the shelf beside the egg, out of the boy's reach.
    spider->get_component<vc::SurfaceWalker>()->place({-4.6f, 1.9f, -0.1f}, vc::kUp, vc::kForward);
    world.run(frames(1.0f), kStep);
    // Shows that the scare came from the egg and not from the boy noticing the spider himself.
    EXPECT_EQ(boy->get_component<spider::Boy>()->catches, 0);
    EXPECT_TRUE(anim->is_name("Scared")) << "the egg fell on him";
    // Three seconds after the placing, so the 2.5 s scare is over and he is already running when
    // the last second is measured.
    world.run(frames(2.0f), kStep);
    EXPECT_FALSE(egg->active_self()) << "the broken egg is cleared away";
    EXPECT_TRUE(anim->is_name("TTB_run"));
    world.run(frames(1.0f), kStep);
    EXPECT_GT(glm::distance(boy->transform().position(), seat), 1.0f) << "he runs off along his path";
}

}  // namespace
