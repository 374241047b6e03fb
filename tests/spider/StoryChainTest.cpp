// The story's menus, cut-scenes, hints and markers: the second chain's menu restoring its furthest
// scene from exact-case flags and the writers of those flags, the timed cut-scene chain step by
// step, the mode menu, the opening's skip, the tutorial hints, level 4's start, the level-4 egg
// drop and the markers. Objects are plain named scene objects; the clock is the game's.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiElement.h"
#include "spider/Collect.h"
#include "spider/CutSceneManager.h"
#include "spider/FirstScene.h"
#include "spider/Last.h"
#include "spider/Lastpoint.h"
#include "spider/Level2.h"
#include "spider/Level3.h"
#include "spider/Level4Manage.h"
#include "spider/MainMenu.h"
#include "spider/MissionManage.h"
#include "spider/MissionSave.h"
#include "spider/NexPoint.h"
#include "spider/SpaceShip.h"
#include "spider/StartPoint.h"
#include "spider/Tutorial.h"
#include "spider/Tuts.h"
#include "spider/l3Egg.h"
#include "spider/level2Manager.h"
#include "support/TestSupport.h"

namespace {

namespace keys = foundation::keys;
using vc::Vec2;
using vc::Vec3;

// Something to switch on and off (a sound, a camera's animation controller, a path).
class Switch : public vc::Component {};

// Named objects made in a scene, and which of them are on.
struct Objects {
    // Keyed by name, which gives on() its fixed order. The pointers belong to the scene, so a
    // build function that can run again clears the map first.
    std::map<std::string, vc::GameObject*> o;
    // Objects start off unless asked otherwise, so one that shows up in on() was usually switched
    // on by the code under test. Using a name twice makes the later object replace the earlier one
    // here.
    vc::GameObject& make(vc::Scene& s, const std::string& name, bool on = false) {
        vc::GameObject& g = s.create_object(name);
        g.set_active(on);
        o[name] = &g;
        return g;
    }
    vc::Weak<vc::GameObject> ref(vc::Scene& s, const std::string& name, bool on = false) { return &make(s, name, on); }
    // The objects that are on, in name order, as "a b c".
    std::string on() const {
        // The order is plain character order: capitals, then the underscore, then small letters.
        // "Alex", "_Level3" and "date" therefore come out in that sequence, and expected strings
        // must be written the same way.
        std::string out;
        for (const auto& [name, g] : o) {
            if (!g->active_self()) continue;
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    }
    // at() throws on a name that was never made, so a misspelt name fails the test instead of
    // reading as off.
    bool is_on(const std::string& name) const { return o.at(name)->active_self(); }
};

// The words of `list` in the order Objects::on() gives them.
std::string in_name_order(const std::string& list) {
    // The set sorts the words and drops repeats: "env _first lastscene" becomes "_first env
    // lastscene". This lets a case list its objects without placing the shared "env" by hand.
    std::set<std::string> words;
    std::istringstream in(list);
    for (std::string w; in >> w;) words.insert(w);
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Has to run inside the build function, ahead of the components that read the flags. If a key
// occurs twice, the later value stays.
void store(const std::vector<std::pair<const char*, const char*>>& flags) {
    for (auto [k, v] : flags) Save_Playerpref::Save_string(k, v);
}

// A volume tagged `tag`, to hand to a component's trigger handler.
vc::Collider& tagged(vc::Scene& s, const char* tag, const Vec3& at = Vec3(0.0f)) {
    // The prefix keeps these objects apart from ones a test names itself, such as "Player" beside
    // "TaggedPlayer". The tests pass the collider to a handler directly, so no real contact is
    // needed.
    vc::GameObject& g = s.create_object(std::string("Tagged") + tag);
    g.set_tag(tag);
    g.transform().set_position(at);
    auto& box = g.add_component<vc::BoxCollider>();
    box.set_is_trigger(true);
    return box;
}

// ---- the second chain ----

struct Chain {
    // Must stay above world: the world's constructor already runs the build function, which fills
    // this map and sets menu. Declared below it, both would be initialised after they had been
    // used.
    Objects obj;
    spider::MissionSave* menu = nullptr;
    vctest::World world;
    explicit Chain(const std::vector<std::pair<const char*, const char*>>& flags)
        : world("chain", [this, flags](vc::Scene& s) {
              // The flags go in before the menu exists, so the menu meets them as if left by an
              // earlier run.
              store(flags);
              obj.o.clear();
              vc::GameObject& m = s.create_object("MissionSave");
              menu = &m.add_component<spider::MissionSave>();
              menu->_first = obj.ref(s, "_first");
              menu->second = obj.ref(s, "second");
              // Handed over switched off; the test expects it on after the first frame, so the
              // menu itself must bring it out.
              menu->env = obj.ref(s, "env");
              menu->menuPanel = obj.ref(s, "menuPanel", true);
              menu->_startDia = obj.ref(s, "_startDia");
              menu->level1 = obj.ref(s, "level1");
              menu->level2 = obj.ref(s, "level2");
              // level3, level4, lastscene and points start on, so that a case can show them being
              // switched off. "fourth" loses level3 and level4 but keeps the other two, and
              // "fifth" loses all four.
              menu->level3 = obj.ref(s, "level3", true);
              menu->level4 = obj.ref(s, "level4", true);
              menu->level5 = obj.ref(s, "level5");
              menu->controls = obj.ref(s, "controls");
              menu->lastscene = obj.ref(s, "lastscene", true);
              menu->points = obj.ref(s, "points", true);
              menu->enjoyfree = obj.ref(s, "enjoyfree");
          }) {
        world.run(1);
    }
};

// Each case builds its own chain from its flags, presses play and compares the complete set of
// objects that are on, so an object wrongly left on fails just like a missing one. The controls
// are timed separately.
TEST(MissionSave, PlayRestoresTheFurthestSceneFromExactCaseFlagsAndBringsTheControlsLater) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> flags;
        const char* on;        // besides "env" and the controls
        float controls_after;  // seconds; negative: never
    };
    // A later flag wins without the ones between: "third" has no second flag, and "fifth" has
    // neither the second nor the fourth. A flag in the wrong case counts as absent, so "Third"
    // beside "First" gives the same result as "First" alone.
    const Case cases[] = {
        {"fresh", {}, "_first _startDia lastscene level3 level4 points", -1.0f},
        {"first scene seen", {{keys::kFirstScene, "First"}}, "lastscene level3 level4 points second", -1.0f},
        {"wrong case is not seen",
         {{keys::kFirstScene, "first"}},
         "_first _startDia lastscene level3 level4 points",
         -1.0f},
        {"second",
         {{keys::kFirstScene, "First"}, {keys::kSecondScene, "second"}},
         "lastscene level1 level3 level4 points",
         5.0f},
        {"third",
         {{keys::kFirstScene, "First"}, {keys::kThirdScene, "third"}},
         "lastscene level2 level3 level4 points",
         3.0f},
        {"wrong case third",
         {{keys::kFirstScene, "First"}, {keys::kThirdScene, "Third"}},
         "lastscene level3 level4 points second",
         -1.0f},
        {"fourth",
         {{keys::kFirstScene, "First"}, {keys::kThirdScene, "third"}, {keys::kFourthScene, "fourth"}},
         "lastscene level5 points",
         2.0f},
        {"fifth",
         {{keys::kFirstScene, "First"}, {keys::kThirdScene, "third"}, {keys::kFifthScene, "fifth"}},
         "enjoyfree",
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain ch(c.flags);
        EXPECT_TRUE(ch.obj.is_on("env")) << "made at creation";
        EXPECT_TRUE(ch.obj.is_on("menuPanel")) << "until play is pressed";
        EXPECT_TRUE(ch.menu->call("Menu"));
        vc::GameObject* controls = ch.obj.o.at("controls");
        // Taken out so that on() leaves it out of the comparison, then put back because is_on()
        // throws for a name that is not in the map.
        ch.obj.o.erase("controls");  // checked by its own timing below
        EXPECT_EQ(ch.obj.on(), in_name_order(std::string("env ") + c.on));
        ch.obj.o["controls"] = controls;
        if (c.controls_after < 0.0f) {
            // 6 s, longer than the longest delay in the table (5 s), so controls that were coming
            // by mistake would be out by now.
            ch.world.run(360);
            EXPECT_FALSE(ch.obj.is_on("controls"));
        } else {
            // Looks 0.1 s before and 0.1 s after the due time. For 5 s that is 294 frames, still
            // off, and 306 frames, on.
            ch.world.run(static_cast<int>(c.controls_after * 60.0f) - 6);
            EXPECT_FALSE(ch.obj.is_on("controls"));
            ch.world.run(12);
            EXPECT_TRUE(ch.obj.is_on("controls"));
        }
    }
}

// Each block has its own world and store, so no flag carries over from one scene to the next. The
// stored text is compared with MissionSave's own constants: a writer that differs from the menu
// even in case would leave the menu stuck at an earlier scene.
TEST(ChainWriters, EachSceneStoresTheFlagItsMenuActsOnAtItsMoment) {
    // The first scene: 6 s in its cut-scene comes out, the flag is stored and the opening goes.
    {
        Objects obj;
        vc::GameObject* first = nullptr;
        vctest::World world("chain", [&](vc::Scene& s) {
            first = &s.create_object("FirstScene");
            first->add_component<spider::FirstScene>().cut = obj.ref(s, "cut");
        });
        // 354 frames are 5.9 s and the 12 below make 6.1 s, so the change must fall within 0.1 s
        // of 6 s.
        world.run(354);
        // A flag that was never stored reads as an empty text.
        EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kFirstScene), "");
        EXPECT_FALSE(obj.is_on("cut"));
        world.run(12);
        EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kFirstScene), spider::MissionSave::kFirst);
        EXPECT_TRUE(obj.is_on("cut"));
        EXPECT_FALSE(first->active_self());
    }
    // The third scene: stored at once; 4 s later the instructions and controls replace the camera.
    {
        Objects obj;
        vctest::World world("chain", [&](vc::Scene& s) {
            auto& l2 = s.create_object("level2Manager").add_component<spider::level2Manager>();
            l2.level2start = obj.ref(s, "level2start");
            l2._Instruction = obj.ref(s, "_Instruction");
            l2._cam1 = obj.ref(s, "_cam1", true);
            l2._controls = obj.ref(s, "_controls");
        });
        world.run(1);
        EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kThirdScene), spider::MissionSave::kThird);
        // One frame is enough for the flag and for level2start, which was made off. The camera was
        // made on and has to stay until the 4 s are over.
        EXPECT_EQ(obj.on(), "_cam1 level2start");
        world.run(240);
        EXPECT_EQ(obj.on(), "_Instruction _controls level2start");
    }
    // The last scene: its panel at 10 s; at 14 s the flag, the closing text and a fresh start.
    {
        Objects obj;
        // Counts runs of the build function; a second run is how the test sees the scene start
        // again.
        int builds = 0;
        vctest::World world("chain", [&](vc::Scene& s) {
            ++builds;
            // The second build makes new objects under the same names, and the pointers from the
            // first must not stay behind.
            obj.o.clear();
            auto& last = s.create_object("Last").add_component<spider::Last>();
            last.panel = obj.ref(s, "panel");
            last.text = obj.ref(s, "text");
        });
        // The looks come at 9.9 s, 10.1 s, 13.9 s and 14.1 s, one pair around each of the two
        // moments.
        world.run(594);
        EXPECT_FALSE(obj.is_on("panel"));
        world.run(12);
        EXPECT_TRUE(obj.is_on("panel"));
        world.run(228);
        EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kFifthScene), "");
        // Still one build at 13.9 s: the panel alone must not restart the scene.
        EXPECT_EQ(builds, 1);
        world.run(12);
        EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kFifthScene), spider::MissionSave::kFifth);
        EXPECT_EQ(builds, 2) << "the scene starts again";
    }
}

// ---- the timed cut-scene chain ----

TEST(TimedCutScene, EachStepComesAtItsTimeFromTheShipsCreation) {
    // Objects that are switched as a whole go into obj, and components that are enabled or
    // disabled go into sw. Each step checks both lists completely, so something that changes too
    // early is caught as well.
    Objects obj;
    std::map<std::string, Switch*> sw;
    vctest::World world("chain", [&](vc::Scene& s) {
        vc::GameObject& g = s.create_object("Chain");
        auto& l3 = g.add_component<spider::Level3>();
        // Off at the start, with the ship holding a reference to it. In the first step nothing
        // given to this component has changed yet; its objects begin to move by the second.
        l3.set_enabled(false);
        for (const char* n : {"luciecam", "_Level3", "loverm", "Alex", "nA", "Ecame", "Enemies", "lucie", "part4",
                              "Sadmsg", "msglevel3", "date"}) {
            obj.make(s, n);
        }
        // These two start on because the chain takes them away: SC is gone by 4.1 s, and oA gives
        // way to nA by 15.1 s.
        obj.make(s, "SC", true);
        obj.make(s, "oA", true);
        l3.SC = obj.o["SC"];
        l3.luciecam = obj.o["luciecam"];
        l3._Level3 = obj.o["_Level3"];
        l3.loverm = obj.o["loverm"];
        l3.Alex = obj.o["Alex"];
        l3.oA = obj.o["oA"];
        l3.nA = obj.o["nA"];
        l3.Ecame = obj.o["Ecame"];
        l3.Enemies = obj.o["Enemies"];
        l3.lucie = obj.o["lucie"];
        l3.part4 = obj.o["part4"];
        l3.Sadmsg = obj.o["Sadmsg"];
        for (const char* n : {"audioSource", "cam", "ss", "love"}) {
            sw[n] = &s.create_object(n).add_component<Switch>();
            // audioSource and love start enabled because their steps switch them off, by 4.1 s and
            // 22.1 s. cam and ss start disabled and are switched on.
            sw[n]->set_enabled(std::string(n) == "audioSource" || std::string(n) == "love");
        }
        l3.audioSource = sw["audioSource"];
        l3.cam = sw["cam"];
        l3.ss = sw["ss"];
        l3.love = sw["love"];
        auto& ship = g.add_component<spider::SpaceShip>();
        ship.msglevel3 = obj.o["msglevel3"];
        ship.date = obj.o["date"];
        ship.level3 = &l3;
    });
    // Times are counted from the start of the world, and each row is looked at 0.1 s after its
    // change is due. A row lists everything that is on, not just what is new: between 22.1 s and
    // 25.1 s Enemies goes while Sadmsg and part4 come.
    const struct {
        float at;
        const char* on;
        const char* enabled;
    } steps[] = {
        {0.1f, "SC msglevel3 oA", "audioSource love"},
        {4.1f, "_Level3 date luciecam msglevel3 oA", "love"},
        {9.1f, "_Level3 date loverm luciecam msglevel3 oA", "cam love"},
        {11.1f, "Alex _Level3 date loverm luciecam msglevel3 oA", "cam love"},
        {15.1f, "Alex _Level3 date loverm luciecam msglevel3 nA", "cam love ss"},
        {22.1f, "Alex Ecame Enemies _Level3 date loverm lucie luciecam msglevel3", "cam ss"},
        {25.1f, "Alex Ecame Sadmsg _Level3 date loverm lucie luciecam msglevel3 part4", "cam ss"},
    };
    float now = 0.0f;
    for (const auto& st : steps) {
        SCOPED_TRACE(st.at);
        // Runs only the time since the previous row. The added half rounds to the nearest frame:
        // 4.1 - 0.1 gives 240 frames, where a plain cast could cut 239.99 down to 239.
        world.run(static_cast<int>((st.at - now) * 60.0f + 0.5f));
        now = st.at;
        EXPECT_EQ(obj.on(), st.on);
        std::string en;
        // The map is sorted by name, so the enabled names come out in the order used in the table.
        for (const auto& [name, c] : sw) {
            if (c->enabled()) en += (en.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(en, st.enabled);
    }
}

// ---- the mode menu and the opening ----

TEST(MainMenu, PlaySlidesThePanelsAwayThenLoadsAndTheCutSceneButtonSwapsTheMenu) {
    // Goes through the menu's three handlers in one world, so what one leaves behind is still
    // there for the next: the loading object from play stays on in the later lists.
    Objects obj;
    spider::MainMenu* menu = nullptr;
    vc::UiElement *upper = nullptr, *lower = nullptr;
    vctest::World world("menu", [&](vc::Scene& s) {
        menu = &s.create_object("MainMenu").add_component<spider::MainMenu>();
        upper = &s.create_object("Upper").add_component<vc::UiElement>();
        lower = &s.create_object("Lower").add_component<vc::UiElement>();
        menu->Upper = upper;
        menu->Lower = lower;
        menu->loading = obj.ref(s, "loading");
        menu->cutscene = obj.ref(s, "cutscene");
        menu->menu = obj.ref(s, "menu", true);
    });
    world.run(1);
    EXPECT_TRUE(menu->call("Menu"));
    // 32 frames after the press, about 0.53 s, both panels have reached their end positions. The 6
    // frames further down bring it to 0.63 s, past the moment of loading.
    world.run(32);
    EXPECT_NEAR(upper->anchored_position.y, 140.0f, 1e-3f);
    EXPECT_NEAR(lower->anchored_position.y, -130.0f, 1e-3f);
    EXPECT_FALSE(obj.is_on("loading")) << "not before 0.6 s";
    world.run(6);
    EXPECT_TRUE(obj.is_on("loading"));
    EXPECT_TRUE(menu->call("cutt"));
    // 22 frames are about 0.37 s and the menu is still there; with 4 more, about 0.43 s, the
    // cut-scene has taken its place. The swap is delayed, not done at the press.
    world.run(22);
    EXPECT_EQ(obj.on(), "loading menu");
    world.run(4);
    EXPECT_EQ(obj.on(), "cutscene loading");
    EXPECT_TRUE(menu->call("Exit"));
    EXPECT_TRUE(world.engine->quit_requested());
}

TEST(CutSceneManager, BarsSlideInAndAStartedGameSkipsTheCutSceneOnlyOnTheExactText) {
    // No flag, the right word in the wrong case, and the exact text. The first two must behave
    // alike.
    for (const char* started : {"", "gameStarted", "GameStarted"}) {
        SCOPED_TRACE(started);
        Objects obj;
        vc::UiElement *top = nullptr, *bottom = nullptr;
        vctest::World world("house", [&](vc::Scene& s) {
            // For the empty case nothing is stored at all, so the key is missing as in a new game.
            if (*started) Save_Playerpref::Save_string(keys::kStartG, started);
            top = &obj.make(s, "b11", true).add_component<vc::UiElement>();
            bottom = &obj.make(s, "b22", true).add_component<vc::UiElement>();
            // Each bar begins at a place of its own, so the end positions below can only come from
            // the slide: the top bar moves down by 80 and the bottom one up by 106.
            top->anchored_position = Vec2(0.0f, 71.0f);
            bottom->anchored_position = Vec2(0.0f, -94.0f);
            auto& m = s.create_object("CutSceneManager").add_component<spider::CutSceneManager>();
            m.bl1 = top;
            m.bl2 = bottom;
            m.b11 = obj.o["b11"];
            m.b22 = obj.o["b22"];
            m.spidershop = obj.ref(s, "spidershop");
            m.spiderui = obj.ref(s, "spiderui");
            m.cutscene = obj.ref(s, "cutscene", true);
        });
        world.run(62);
        // Checked for all three texts. Even when the cut-scene is skipped, the bars must have
        // reached their places, although they end up switched off there.
        EXPECT_NEAR(top->anchored_position.y, -9.0f, 1e-3f);
        EXPECT_NEAR(bottom->anchored_position.y, 12.0f, 1e-3f);
        // Made a std::string because == on two character pointers would compare addresses and not
        // the text.
        const bool skip = std::string(started) == "GameStarted";
        EXPECT_EQ(obj.on(), skip ? "spidershop spiderui" : "b11 b22 cutscene");
    }
}

// ---- the tutorial hints ----

TEST(Tutorial, TheFirstWallBringsTheSecondHintTwoSecondsLaterAndClosingStoresIt) {
    Objects obj;
    spider::Tutorial* tut = nullptr;
    spider::Tuts* tuts = nullptr;
    vc::Collider *wall = nullptr, *floor = nullptr;
    vctest::World world("house", [&](vc::Scene& s) {
        tut = &s.create_object("Spider").add_component<spider::Tutorial>();
        // The field is given the component itself, and touching the wall is expected to leave this
        // component disabled.
        tut->tutorial = tut;
        tut->tutspanel = obj.ref(s, "tutspanel");
        tut->tut1 = obj.ref(s, "tut1", true);
        tut->tut2 = obj.ref(s, "tut2");
        tuts = &s.create_object("Tuts").add_component<spider::Tuts>();
        tuts->controls = obj.ref(s, "controls");
        tuts->tutorialP = obj.ref(s, "tutorialP", true);
        wall = &tagged(s, "wall");
        floor = &tagged(s, "Untagged");
    });
    world.run(1);
    tut->on_trigger_enter(*floor);
    // 2.5 s, longer than the 2 s delay, so a hint wrongly started by the floor would be visible by
    // now.
    world.run(150);
    EXPECT_EQ(obj.on(), "tut1 tutorialP") << "only a wall counts";
    tut->on_trigger_enter(*wall);
    // Off at once, while its hint is still 2 s away. The waiting step therefore has to carry on
    // with the component disabled.
    EXPECT_FALSE(tut->enabled());
    // 1.9 s after the wall the first hint is still up; the 12 frames below make 2.1 s, when the
    // second has replaced it and the panel is open.
    world.run(114);
    EXPECT_EQ(obj.on(), "tut1 tutorialP");
    world.run(12);
    EXPECT_EQ(obj.on(), "tut2 tutorialP tutspanel");
    EXPECT_TRUE(tut->call("cross"));
    // Closing does two things: it stores the text and takes away both the panel and the second
    // hint. tutorialP belongs to the other component and stays until that one's disable.
    EXPECT_EQ(Save_Playerpref::Get_Save_string(keys::kStartTuts), "tutSave");
    EXPECT_EQ(obj.on(), "tutorialP");
    EXPECT_TRUE(tuts->call("disable"));
    EXPECT_EQ(obj.on(), "controls");
}

// ---- level 4 ----

TEST(Level4Manage, ThePlayerAtTheStartRunsTheDoorCutSceneAndPlayComesBackAfterFifteenPointSix) {
    Objects obj;
    spider::Level4Manage* l4 = nullptr;
    std::map<std::string, Switch*> sw;
    vc::Collider *player = nullptr, *other = nullptr;
    vctest::World world("house", [&](vc::Scene& s) {
        // The component sits on the very object it is given as startPoint. That object goes off at
        // the contact, yet the return of play 15.6 s later must still happen, so the wait may not
        // depend on its own object being active.
        l4 = &obj.make(s, "startPoint", true).add_component<spider::Level4Manage>();
        l4->startPoint = obj.o["startPoint"];
        l4->arrow = obj.ref(s, "arrow", true);
        l4->ui = obj.ref(s, "ui", true);
        l4->clips = obj.ref(s, "clips");
        l4->cam = obj.ref(s, "cam", true);
        for (const char* n : {"l4Mom", "door", "doorSound"}) {
            sw[n] = &s.create_object(n).add_component<Switch>();
            sw[n]->set_enabled(false);
        }
        l4->l4Mom = sw["l4Mom"];
        l4->door = sw["door"];
        l4->doorSound = sw["doorSound"];
        player = &tagged(s, "Player");
        other = &tagged(s, "Dog");
    });
    world.run(1);
    // Another tag must change nothing; the list is the same as at the start.
    l4->on_trigger_enter(*other);
    EXPECT_EQ(obj.on(), "arrow cam startPoint ui");
    l4->on_trigger_enter(*player);
    // Everything that was on goes at the same moment, the start point included, and clips is the
    // one object out.
    EXPECT_EQ(obj.on(), "clips");
    for (const auto& [name, c] : sw) EXPECT_TRUE(c->enabled()) << name;
    // The 12 frames below lead from 15.5 s to 15.7 s, around the due time of 15.6 s. Only the
    // camera and the screen return; the arrow and the start point stay off.
    world.run(930);  // 15.5 s
    EXPECT_EQ(obj.on(), "clips");
    world.run(12);
    EXPECT_EQ(obj.on(), "cam ui");
}

TEST(l3Egg, TheLevelFourEggDeliveredLandsWhereThePlayerIsAndStaysWithTheBox) {
    Objects obj;
    spider::l3Egg* drop = nullptr;
    vc::GameObject *egg = nullptr, *box = nullptr, *player = nullptr;
    vc::Collider *dad = nullptr, *egg_tag = nullptr, *other = nullptr;
    vctest::World world("house", [&](vc::Scene& s) {
        drop = &s.create_object("Drop").add_component<spider::l3Egg>();
        egg = &s.create_object("Egg");
        egg->transform().set_position(Vec3(0.1f, 0.0f, 0.0f));  // its placement is kept as the player's offset
        egg->add_component<vc::BoxCollider>().set_is_trigger(true);
        box = &s.create_object("Box");
        // Placed away from the player, so that landing at the box and landing at the player give
        // different positions.
        box->transform().set_position(Vec3(0.0f, 0.0f, 3.0f));
        player = &s.create_object("Player");
        player->transform().set_position(Vec3(1.0f, 0.0f, 2.0f));
        dad = &s.create_object("Dad").add_component<vc::BoxCollider>();
        drop->egg = egg;
        drop->box = box;
        drop->player = player;
        drop->dad = dad;
        egg_tag = &tagged(s, "L4Egg");
        // A tag close to the right one, which must not pass for it.
        other = &tagged(s, "Eg");
    });
    world.run(1);
    drop->on_trigger_enter(*other);
    // The wrong tag leaves both things the drop would change as they were: the collider enabled
    // and the egg without a parent.
    EXPECT_TRUE(dad->enabled());
    EXPECT_EQ(egg->transform().parent(), nullptr);
    drop->on_trigger_enter(*egg_tag);
    EXPECT_FALSE(dad->enabled());
    EXPECT_FALSE(egg->get_component<vc::Collider>()->enabled());
    EXPECT_EQ(&egg->transform().parent()->game_object(), box);
    // The player's (1, 0, 2) plus the kept offset (0.1, 0, 0) gives (1.1, 0, 2). The box at z = 3
    // becomes the parent but must not shift the egg.
    EXPECT_NEAR(vc::length(egg->transform().position() - Vec3(1.1f, 0.0f, 2.0f)), 0.0f, 1e-4f);
}

TEST(Collect, ThePlayerWalkingIntoTheEggTakesItAlongWhereItLies) {
    vc::GameObject *egg = nullptr, *player = nullptr;
    spider::Collect* c = nullptr;
    vc::Collider *p = nullptr, *other = nullptr;
    vctest::World world("house", [&](vc::Scene& s) {
        egg = &s.create_object("Egg");
        egg->transform().set_position(Vec3(2.0f, 1.0f, 0.0f));
        player = &s.create_object("Player");
        player->transform().set_position(Vec3(1.0f, 0.0f, 0.0f));
        c = &egg->add_component<spider::Collect>();
        c->egg = egg;
        // The parent comes from this field. The collider passed in below belongs to a different
        // object that merely carries the "Player" tag.
        c->player = player;
        p = &tagged(s, "Player");
        other = &tagged(s, "Dog");
    });
    world.run(1);
    c->on_trigger_enter(*other);
    EXPECT_EQ(egg->transform().parent(), nullptr);
    c->on_trigger_enter(*p);
    EXPECT_EQ(&egg->transform().parent()->game_object(), player);
    // Taking the egg along must keep its place in the world. Had (2, 1, 0) been kept as an offset
    // from the player at (1, 0, 0), the egg would have jumped to (3, 1, 0).
    EXPECT_NEAR(vc::length(egg->transform().position() - Vec3(2.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
}

// ---- markers ----

TEST(Markers, GuidePointsStartPointsAndMissionMarkersReactToTheirOwnTagOnly) {
    // Puts several kinds of marker into one scene, so that the single list of active objects also
    // shows that none of them touches another's objects.
    Objects obj;
    spider::NexPoint* next = nullptr;
    spider::Lastpoint* last = nullptr;
    spider::MissionManage* mission = nullptr;
    vc::Collider *player = nullptr, *mission1 = nullptr;
    vc::GameObject* game = nullptr;
    vctest::World world("chain", [&](vc::Scene& s) {
        game = &s.create_object("Game");
        // This marker is attached to the object it has to switch off, so reaching it ends the
        // marker itself.
        next = &obj.make(s, "current", true).add_component<spider::NexPoint>();
        next->current = obj.o["current"];
        next->next = obj.ref(s, "next");
        last = &s.create_object("Last").add_component<spider::Lastpoint>();
        last->enemies = obj.ref(s, "enemies");
        mission = &s.create_object("Mission").add_component<spider::MissionManage>();
        // Two entries, so the test can tell that "Mission1" brings out the first one and leaves
        // ins2 off.
        mission->MissionIns = {obj.ref(s, "ins1"), obj.ref(s, "ins2")};
        vc::GameObject& start = obj.make(s, "start", true);
        start.transform().set_position(Vec3(1.0f, 2.0f, 3.0f));
        auto& sp = start.add_component<spider::StartPoint>();
        sp.game = game;
        sp.uis = obj.ref(s, "uis");
        player = &tagged(s, "Player");
        mission1 = &tagged(s, "Mission1");
    });
    world.run(1);
    // The start marker needs no contact: it has done its work within the first frame. The other
    // markers have not reacted yet.
    EXPECT_EQ(obj.on(), "current uis") << "the start point moves the player, goes, and brings out the screen";
    EXPECT_NEAR(vc::length(game->transform().position() - Vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    // The tags are crossed on purpose: the point markers get the mission's tag and the mission
    // marker gets the player's. The list must stay as it was.
    next->on_trigger_enter(*mission1);
    last->on_trigger_enter(*mission1);
    mission->on_trigger_enter(*player);
    EXPECT_EQ(obj.on(), "current uis");
    next->on_trigger_enter(*player);
    last->on_trigger_enter(*player);
    mission->on_trigger_enter(*mission1);
    // current has given way to next, the last point has brought out the enemies, and the mission
    // marker its first instruction.
    EXPECT_EQ(obj.on(), "enemies ins1 next uis");
    // A level's start marker moves the player and goes.
    vctest::World level("chain", [&](vc::Scene& s) {
        // game now points into the second world, so the position checked below is that of the new
        // object. obj still holds the first world's entries, which is why the check asks for
        // level2 by name and not for the whole list.
        game = &s.create_object("Game");
        vc::GameObject& m = obj.make(s, "level2", true);
        m.transform().set_position(Vec3(-2.0f, 0.0f, 1.0f));
        m.add_component<spider::Level2>().game = game;
    });
    level.run(1);
    EXPECT_FALSE(obj.is_on("level2"));
    EXPECT_NEAR(vc::length(game->transform().position() - Vec3(-2.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
}

}  // namespace
