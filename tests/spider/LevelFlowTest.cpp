// The story's level flow against the real store and physics: the level manager's restore rows
// in order with exact-case flags, the continue buttons, a level completed by its finish volume
// and by an egg delivery writing its flag at once (a restart then restores the next level), and
// the carrying and delivering of eggs.
#include <gtest/gtest.h>

#include <map>

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UiElement.h"
#include "spider/CollectEggs.h"
#include "spider/Level2Manage.h"
#include "spider/Level3Manager.h"
#include "spider/LevelManageMent.h"
#include "support/TestSupport.h"

namespace {

using spider::LevelManageMent;
using vc::Vec3;
namespace keys = foundation::keys;

// A story scene: the level manager with its roots and panels as the designer leaves them
// (level 1 and the cut-scene on, the rest off), and a spider that carries eggs.
struct Story {
    // These point into the loaded scene. Each load runs build again and sets them anew, so a
    // pointer copied before a restart is stale after it.
    LevelManageMent* lm = nullptr;
    spider::Level2Manage* carrier = nullptr;
    vc::GameObject* spider = nullptr;
    std::map<std::string, vc::GameObject*> o;
    // Adds a test's own objects on every load, restarts included. It is kept in the story because
    // the scene's builder needs it again each time.
    std::function<void(Story&, vc::Scene&)> extra;
    // Declared last because members are initialised in order and the builder uses the map and the
    // extra hook, which must exist by then. It is also destroyed first, while they still do.
    vctest::World world;

    // The before hook runs ahead of each build, so its flags are in the store before the manager
    // exists. The builder captures this, so a Story must stay where it was made.
    explicit Story(std::function<void()> before = {}, std::function<void(Story&, vc::Scene&)> more = {})
        : extra(std::move(more)), world("house", [this, before](vc::Scene& s) {
              if (before) before();
              build(s);
          }) {
        // The first step lets the manager start and apply its restore, so a test sees the restored
        // state as soon as the constructor returns.
        world.run(1, 0.02f);
    }

    vc::GameObject& make(vc::Scene& s, const std::string& name, bool on) {
        vc::GameObject& g = s.create_object(name);
        g.set_active(on);
        o[name] = &g;
        return g;
    }

    void build(vc::Scene& s) {
        // The entries point to objects of the scene that was just replaced.
        o.clear();
        spider = &s.create_object("Spider");
        spider->set_tag("Player");
        spider->add_component<vc::Rigidbody>().set_is_kinematic(true);
        auto& volume = spider->add_component<vc::SphereCollider>();
        volume.set_radius(0.1f);
        volume.set_is_trigger(true);
        // The member named spider hides the namespace in ordinary use, but a name in front of ::
        // is looked up among namespaces and types only, so this still finds the class.
        carrier = &spider->add_component<spider::Level2Manage>();
        carrier->spider.reset(spider);

        vc::GameObject& m = s.create_object("LevelManageMent");
        if (extra) extra(*this, s);  // before the manager, so its references are in place
        // The manager's references are bound further down in the same build, ahead of the step
        // that follows each load.
        lm = &m.add_component<LevelManageMent>();
        const std::pair<vc::Weak<vc::GameObject>*, const char*> roots[] = {
            {&lm->Level1, "Level1"},       {&lm->Level2, "Level2"},       {&lm->level3, "level3"},
            {&lm->level4, "level4"},       {&lm->level5, "level5"},       {&lm->freemode, "freemode"},
            {&lm->complete1, "complete1"}, {&lm->complete2, "complete2"}, {&lm->complete3, "complete3"},
            {&lm->complete4, "complete4"}, {&lm->complete5, "complete5"}, {&lm->cutscene, "cutscene"},
            {&lm->player, "player"},       {&lm->controls, "controls"},   {&lm->tuto, "tuto"},
        };
        for (auto [ref, name] : roots) {
            const std::string n = name;
            // The continue panels and the hint start active too. They are left out of active(), so
            // the tests that care about them ask for them by name.
            ref->reset(&make(s, n, n == "Level1" || n == "cutscene" || n == "tuto" || n.starts_with("complete")));
        }
        lm->bl1.reset(&s.create_object("bl1").add_component<vc::UiElement>());
        lm->bl2.reset(&s.create_object("bl2").add_component<vc::UiElement>());
    }

    // The active roots, in order, as "Level1 cutscene ...".
    std::string active() const {
        std::string out;
        // A fixed order, so that a whole state can be compared as one string. A root that is on by
        // mistake shows up as well as one that is missing.
        for (const char* n :
             {"Level1", "Level2", "level3", "level4", "level5", "freemode", "cutscene", "player", "controls"}) {
            if (!o.at(n)->active_self()) continue;
            if (!out.empty()) out += ' ';
            out += n;
        }
        return out;
    }

    // Plays a new start of the game: the scene is built from nothing while the stored flags
    // remain. The before and extra hooks run again, which also renews the pointers that tests fill
    // in there.
    void restart() {
        world.engine->scenes().load_now("house");
        world.run(1, 0.02f);
    }
};

void store(const std::vector<std::pair<const char*, const char*>>& flags) {
    for (auto [k, v] : flags) Save_Playerpref::Save_string(k, v);
}

TEST(LevelManageMent, RestoresTheFurthestLevelFromExactCaseFlagsWithLaterRowsWinning) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> flags;
        const char* active;
    };
    // The rows try out gaps and spelling. With flags for levels 1 and 3 but none for level 2,
    // level 4 is restored. The level 3 flag alone begins with a small letter, so "EndLevel3" is
    // ignored. In the last row the misspelt level 4 flag is skipped, so the level 1 flag decides.
    const Case cases[] = {
        {"fresh install", {}, "Level1 cutscene"},
        {"level 1 done", {{keys::kLevel2, "Level2S"}}, "Level2 player controls"},
        {"level 2 done", {{keys::kLevel2, "Level2S"}, {keys::kLevel2End, "EndLevel2"}}, "level3 player controls"},
        {"level 3 done after level 1",
         {{keys::kLevel2, "Level2S"}, {keys::kLevel3End, "endLevel3"}},
         "level4 player controls"},
        {"level 4 done",
         {{keys::kLevel2End, "EndLevel2"}, {keys::kLevel3End, "endLevel3"}, {keys::kLevel4End, "EndLevel4"}},
         "level5 player controls"},
        {"all done",
         {{keys::kLevel2, "Level2S"},
          {keys::kLevel2End, "EndLevel2"},
          {keys::kLevel3End, "endLevel3"},
          {keys::kLevel4End, "EndLevel4"},
          {keys::kLevel5End, "EndLevel5"}},
         "freemode player controls"},
        {"upper-case level 3 flag restores nothing", {{keys::kLevel3End, "EndLevel3"}}, "Level1 cutscene"},
        {"lower-case level 1 flag restores nothing", {{keys::kLevel2, "level2S"}}, "Level1 cutscene"},
        {"flag under a wrongly cased key restores nothing", {{"level2End", "EndLevel2"}}, "Level1 cutscene"},
        {"a later row wins over a wrongly cased one",
         {{keys::kLevel2, "Level2S"}, {keys::kLevel4End, "endLevel4"}},
         "Level2 player controls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a story of its own, with its flags stored before the scene is built.
        Story st([&] { store(c.flags); });
        EXPECT_EQ(st.active(), c.active);
    }
}

TEST(LevelManageMent, ARestoreMovesTheLetterboxBarsOutAndTheTutorialHintGoesOnceClosed) {
    Story st([] { store({{keys::kLevel2, "Level2S"}}); });
    // 40 steps are 0.8 s, enough for both bars to reach their end positions.
    st.world.run(40, 0.02f);
    EXPECT_NEAR(st.lm->bl1->anchored_position.y, 71.0f, 1e-3f);
    EXPECT_NEAR(st.lm->bl2->anchored_position.y, -94.0f, 1e-3f);
    EXPECT_TRUE(st.o["tuto"]->active_self());
    // The flag changes while the game is running and one step later the hint reacts, so the
    // manager must look at the store during play and not just at the start.
    Save_Playerpref::Save_string(keys::kStartTuts, "TutSave");
    st.world.run(1, 0.02f);
    EXPECT_TRUE(st.o["tuto"]->active_self()) << "wrong case";
    Save_Playerpref::Save_string(keys::kStartTuts, "tutSave");
    st.world.run(1, 0.02f);
    EXPECT_FALSE(st.o["tuto"]->active_self());
}

// Walks through all five levels in one scene without a reload. No restore takes place, so the
// cut-scene stays on and the player and controls stay off, which is why each expected state ends
// in "cutscene".
TEST(LevelManageMent, ContinueButtonsMoveOnToTheNextLevel) {
    Story st;
    // The first operation takes the text to store; the four in the table below are called without
    // one.
    EXPECT_TRUE(st.lm->call("level1End", std::string("Done1")));
    EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kLvl1End), "Done1");
    const struct {
        // Operations are called by name and must match in case as well: "level3End" but
        // "level4end".
        const char* op;
        const char* root_on;
        const char* panel_off;
    } steps[] = {
        {"level2End", "level3", "complete2"},
        {"level3End", "level4", "complete3"},
        {"level4end", "level5", "complete4"},
        {"level5end", "freemode", "complete5"},
    };
    EXPECT_EQ(st.active(), "Level2 cutscene");
    EXPECT_FALSE(st.o["complete1"]->active_self());
    for (const auto& s : steps) {
        SCOPED_TRACE(s.op);
        EXPECT_TRUE(st.lm->call(s.op));
        // Names just the new root, so the comparison also proves that the previous level was
        // switched off.
        std::string want = s.root_on;
        want += " cutscene";
        EXPECT_EQ(st.active(), want);
        EXPECT_FALSE(st.o[s.panel_off]->active_self());
    }
}

// A trigger volume with a tag at `at`; an egg has a moving (kinematic) body, so it meets the
// drop volume when carried there.
vc::GameObject& volume(vc::Scene& s, const std::string& name, const char* tag, const Vec3& at, bool on = true,
                       bool egg = false) {
    vc::GameObject& g = s.create_object(name);
    if (egg) g.add_component<vc::Rigidbody>().set_is_kinematic(true);
    g.set_tag(tag);
    g.transform().set_position(at);
    auto& box = g.add_component<vc::BoxCollider>();
    // The cube reaches 0.2 from its centre and the spider's sphere 0.1, so along an axis they
    // touch when their centres are within 0.3.
    box.set_size(Vec3(0.4f));
    box.set_is_trigger(true);
    g.set_active(on);
    return g;
}

TEST(Level2Manage, TouchingAFinishVolumeStoresItsFlagAtOnceAndARestartRestoresTheNextLevel) {
    // Level 3 has no row, because it is finished by delivering an egg, which the next test covers.
    const struct {
        const char* tag;
        const char* key;
        const char* flag;
        const char* next;
    } cases[] = {
        {"Level2F", keys::kLevel2End, "EndLevel2", "level3 player controls"},
        {"Finish", keys::kLevel4End, "EndLevel4", "level5 player controls"},
        {"Finish1", keys::kLevel5End, "EndLevel5", "freemode player controls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        vc::GameObject* panel = nullptr;
        Story st({}, [&](Story& story, vc::Scene& s) {
            // Placed 2 m from the origin, where the spider is built. After a restart the spider is
            // back there, clear of the volume, so the restored state comes from the stored flag
            // and not from a new touch.
            volume(s, "FinishVolume", c.tag, Vec3(2.0f, 0.0f, 0.0f));
            panel = &s.create_object("Complete");
            panel->transform().set_local_scale(Vec3(0.0f));
            // One panel serves all three references, since each case touches a single finish tag.
            story.carrier->level2Complete.reset(panel);
            story.carrier->level4comp.reset(panel);
            story.carrier->level5complete.reset(panel);
            story.carrier->finishPoint.reset(&story.make(s, "finishPoint", true));
        });
        st.world.run(5, 0.02f);
        EXPECT_EQ(Save_Playerpref::Get_Save_string(c.key), "") << "nothing before the spider gets there";
        st.spider->transform().set_position(Vec3(2.0f, 0.0f, 0.0f));
        st.world.run(2, 0.02f);
        // The flag is there two steps after the touch, while the panel below still needs its half
        // second to grow. A player who quits in between keeps the progress.
        EXPECT_EQ(Save_Playerpref::Get_Save_string(c.key), c.flag);
        st.world.run(25, 0.02f);
        EXPECT_NEAR(panel->transform().local_scale().x, 1.0f, 1e-3f) << "the level-complete panel pops up";
        if (std::string(c.tag) == "Level2F") {
            EXPECT_FALSE(st.o["finishPoint"]->active_self());
        }
        st.restart();  // left before pressing continue
        // The one flag is enough: no flags for earlier levels are stored here, and the next level
        // is still restored.
        EXPECT_EQ(st.active(), c.next);
    }
}

// Carries the egg by parenting it to the spider and delivers it by bringing the egg's own volume,
// not the spider, into the drop volume.
TEST(Level3Manager, DeliveringTheCarriedEggCompletesTheLevelAndLeavesTheEggInTheBox) {
    vc::GameObject *egg = nullptr, *box = nullptr, *panel = nullptr, *drop = nullptr;
    Story st({}, [&](Story& story, vc::Scene& s) {
        // The egg gets a body of its own, so that it can meet the drop volume, which has none.
        egg = &volume(s, "Egg", "Eg", Vec3(1.0f, 0.0f, 0.0f), true, true);
        drop = &volume(s, "Drop", "Untagged", Vec3(0.0f, 0.0f, 3.0f));
        box = &s.create_object("Box");
        box->transform().set_position(Vec3(0.0f, 0.0f, 3.2f));
        panel = &s.create_object("Complete");
        panel->transform().set_local_scale(Vec3(0.0f));
        auto& l3 = drop->add_component<spider::Level3Manager>();
        l3.egg.reset(egg);
        l3.box.reset(box);
        l3.player.reset(story.spider);
        l3.levelcomplete.reset(panel);
        story.carrier->EgG.reset(egg);
        story.carrier->lvl4drop.reset(&story.make(s, "lvl4drop", false));
    });
    // Standing in the egg's volume carries it (again every step, without harm).
    st.spider->transform().set_position(Vec3(0.9f, 0.0f, 0.0f));
    st.world.run(10, 0.02f);
    EXPECT_EQ(&egg->transform().parent()->game_object(), st.spider);
    // The spider stands at x = 0.9 and the egg stays at 1.0, so the egg now rides 0.1 ahead of it.
    // The next move counts on that.
    EXPECT_NEAR(vc::length(egg->transform().position() - Vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f)
        << "carrying keeps the egg's world placement";
    EXPECT_TRUE(st.o["lvl4drop"]->active_self());
    // Picking up alone must not finish the level; the flag may appear only with the delivery.
    EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kLevel3End), "");
    // Walking to the drop place brings the egg into the drop volume.
    st.spider->transform().set_position(Vec3(-0.1f, 0.0f, 3.0f));
    // With the spider at x = -0.1 the carried egg is at (0, 0, 3), the middle of the drop volume.
    st.world.run(3, 0.02f);
    EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kLevel3End), "endLevel3");
    // The new parent takes the egg off the spider, so it no longer follows when the spider moves
    // on.
    EXPECT_EQ(&egg->transform().parent()->game_object(), box) << "the egg stays with the box";
    st.world.run(30, 0.02f);
    EXPECT_NEAR(panel->transform().local_scale().x, 1.0f, 1e-3f);
    st.restart();
    EXPECT_EQ(st.active(), "level4 player controls");
}

TEST(CollectEggs, ThreeEggsOneAfterTheOtherBringOutTheFinishPoint) {
    vc::GameObject *eggs[3] = {}, *box = nullptr, *drop = nullptr;
    spider::CollectEggs* ce = nullptr;
    Story st({}, [&](Story& story, vc::Scene& s) {
        const char* tags[] = {"Egg", "Egg1", "Egg2"};
        for (int i = 0; i < 3; ++i) {
            // The eggs stand at x = 1, 2 and 3, far enough apart that the spider touches one at a
            // time. The first alone is active; each of the others has to be brought out by the
            // delivery before it.
            eggs[i] = &volume(s, tags[i], tags[i], Vec3(1.0f + i, 0.0f, 0.0f), i == 0, true);
        }
        drop = &volume(s, "Drop", "Untagged", Vec3(0.0f, 0.0f, 3.0f));
        box = &s.create_object("Box");
        ce = &drop->add_component<spider::CollectEggs>();
        ce->egg1.reset(eggs[0]);
        ce->egg2.reset(eggs[1]);
        ce->egg3.reset(eggs[2]);
        ce->box.reset(box);
        ce->player.reset(story.spider);
        auto& c = *story.carrier;
        c.egg1.reset(eggs[0]);
        c.egg2.reset(eggs[1]);
        c.egg3.reset(eggs[2]);
        for (auto* ref : {&c.pickUP, &c.DropUp, &c.finishPoint, &c.firstPick}) {
            // The name is the size of the map before the object is added, so each call gets a new
            // one. Of the four, only firstPick starts on.
            ref->reset(&story.make(s, std::to_string(story.o.size()), ref == &c.firstPick));
        }
        // The carrier and the drop script share these objects: picking up and delivering switch
        // the same hints, so both need the same references.
        ce->pickUP = c.pickUP;
        ce->DropUp = c.DropUp;
        ce->finishPoint = c.finishPoint;
    });
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // From the second round on, this proves that the previous delivery brought out the next
        // egg; without it the rest of the round would be pointless.
        ASSERT_TRUE(eggs[i]->active_self());
        st.spider->transform().set_position(Vec3(0.95f + i, 0.0f, 0.0f));
        st.world.run(3, 0.02f);
        // The spider stays in the egg's volume for three steps, and the egg must still count once.
        EXPECT_EQ(st.carrier->count, i + 1);
        EXPECT_TRUE(ce->pickUP->active_self());
        EXPECT_FALSE(ce->DropUp->active_self());
        // The egg rides 0.05 ahead of the spider, so this puts it at x = 0, in the middle of the
        // drop volume.
        st.spider->transform().set_position(Vec3(-0.05f, 0.0f, 3.0f));
        st.world.run(3, 0.02f);
        EXPECT_EQ(&eggs[i]->transform().parent()->game_object(), box);
        EXPECT_FALSE(ce->pickUP->active_self());
        EXPECT_TRUE(ce->DropUp->active_self());
        // The finish point must stay off after the first and second delivery and come on with the
        // third.
        EXPECT_EQ(ce->finishPoint->active_self(), i == 2);
        st.spider->transform().set_position(Vec3(-5.0f, 0.0f, -5.0f));  // away from everything
        // These steps let the contacts end, so the next round starts with a new touch.
        st.world.run(2, 0.02f);
    }
}

}  // namespace
