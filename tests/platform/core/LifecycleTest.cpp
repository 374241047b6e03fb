/*
 * Builds small scenes in a test world, steps them by whole frames and compares what the components
 * recorded with the exact order expected. Most lifecycle tests share one pattern: recorders append
 * to a journal owned by the test, set-up entries are cleared, something is switched, and the new
 * entries are compared. The journal is declared before the world, so it outlives the components
 * that hold a reference to it. The later tests check transforms, component lookup, named
 * operations and the animator hook by direct calls, without stepping a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestSupport.h"

namespace {

// Records every moment it sees, with its own name, into a shared journal.
struct Recorder : vc::Component {
    // In the initialisers the outer name is the member and the inner one the parameter; the string
    // comes by value and is moved in.
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // Must outlive the component, since every moment, on_destroy included, writes through this
    // reference.
    std::vector<std::string>& journal;
    std::string name;
    // Joins name and moment with a colon, so "a" and "awake" give "a:awake". The filters below
    // match on that colon.
    void note(const char* what) { journal.push_back(name + ":" + what); }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    // Journalled as "late", so tests filter on ":late" rather than on the method's name.
    void late_update() override { note("late"); }
    void on_destroy() override { note("destroy"); }
};

// Sees a sibling in awake only if the whole template was built before awake ran.
struct NeedsSibling : vc::Component {
    bool saw_sibling = false;
    int designer_value = 0;
    // Starts at -1 so that an awake that never ran can be told from one that read the default 0.
    int value_at_awake = -1;
    void awake() override {
        // The answer is fixed during awake; a Recorder added after awake has run would leave this
        // false.
        saw_sibling = game_object().get_component<Recorder>() != nullptr;
        value_at_awake = designer_value;
    }
};

// A class-wide single instance, claimed by the first that wakes.
struct Singleton : vc::Component {
    // Shared by the whole test process, not by one world. Being weak, it reads null once its
    // component is destroyed, which lets the next scene claim it.
    static inline vc::Weak<Singleton> instance;
    void awake() override {
        // A later instance leaves a living holder alone.
        if (!instance) instance = this;
    }
};

// Returns a copy without the entries that end in the suffix and keeps the rest in order. Tests use
// it to leave out moments they do not want to pin down.
std::vector<std::string> without(const std::vector<std::string>& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& s : j) {
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // short entry. For "a:late" and ":late" the comparison starts at 6 - 5 = 1, matches, and
        // the entry is dropped.
        if (s.size() < suffix.size() || s.compare(s.size() - suffix.size(), suffix.size(), suffix) != 0)
            out.push_back(s);
    }
    return out;
}

TEST(Lifecycle, creation_comes_before_start_and_late_update_after_every_update) {
    std::vector<std::string> journal;
    vctest::World world("test", [&](vc::Scene& s) {
        s.create_object("a").add_component<Recorder>(journal, "a");
        s.create_object("b").add_component<Recorder>(journal, "b");
    });
    world.run(1);
    // Awake and enable come as a pair for each object before the next object's turn. Start, update
    // and late update each go through all components before the next kind begins.
    const std::vector<std::string> expected = {"a:awake", "a:enable", "b:awake",  "b:enable", "a:start",
                                               "b:start", "a:update", "b:update", "a:late",   "b:late"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, template_is_fully_built_before_awake) {
    std::vector<std::string> journal;
    vctest::World world;
    NeedsSibling* probe = nullptr;
    vc::Prefab prefab{"thing", [&](vc::GameObject& root) {
                          probe = &root.add_component<NeedsSibling>();
                          // Set after add_component has returned, and the Recorder is added later
                          // still. Awake can see both only if it is held back until the builder
                          // has finished.
                          probe->designer_value = 42;
                          root.add_component<Recorder>(journal, "r");
                      }};
    vc::GameObject& made = world.scene().instantiate(prefab, {1, 2, 3});
    // Stops here if the builder never ran, because the next lines read through the pointer.
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->saw_sibling);
    EXPECT_EQ(probe->value_at_awake, 42);
    EXPECT_EQ(made.transform().position(), vc::Vec3(1, 2, 3));
}

TEST(Lifecycle, switching_a_parent_enables_and_disables_its_children) {
    std::vector<std::string> journal;
    vc::GameObject* parent = nullptr;
    vctest::World world("test", [&](vc::Scene& s) {
        parent = &s.create_object("parent");
        vc::GameObject& child = s.create_object("child", parent);
        child.add_component<Recorder>(journal, "child");
    });
    world.run(1);
    // Drops the entries from creation and the first frame, so only the effects of the switch
    // remain.
    journal.clear();

    parent->set_active(false);
    world.run(1);
    // The recorder sits on the child while only the parent was switched. The frame that follows
    // adds neither an update nor a late entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:disable"}));

    journal.clear();
    parent->set_active(true);
    world.run(1);
    // No "child:start" here: start already ran in the first frame and is not repeated on enabling.
    EXPECT_EQ(without(journal, ":late"), (std::vector<std::string>{"child:enable", "child:update"}));
}

TEST(Lifecycle, object_built_inactive_wakes_on_first_activation_only) {
    std::vector<std::string> journal;
    vc::GameObject* pooled = nullptr;
    vctest::World world("test", [&](vc::Scene& s) {
        pooled = &s.create_object("pooled");
        pooled->add_component<Recorder>(journal, "p");
        // Switched off while the scene is still being built, before awake has been delivered, so
        // even that moment waits.
        pooled->set_active(false);
    });
    world.run(2);
    EXPECT_TRUE(journal.empty());
    pooled->set_active(true);
    pooled->set_active(false);
    pooled->set_active(true);
    // No frame runs between the switches, so these moments are delivered inside set_active itself.
    // Awake appears once although the object is switched on twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:enable", "p:disable", "p:enable"}));
}

TEST(Lifecycle, destroy_is_deferred_to_the_end_of_the_frame_and_weak_references_clear) {
    std::vector<std::string> journal;
    vc::GameObject* victim = nullptr;
    vctest::World world("test", [&](vc::Scene& s) {
        victim = &s.create_object("victim");
        victim->add_component<Recorder>(journal, "v");
    });
    world.run(1);
    vc::Weak<vc::GameObject> ref(victim);
    vc::Weak<Recorder> comp(victim->get_component<Recorder>());
    // Takes effect during the next run; until then the references below still hold.
    world.scene().destroy(*victim);
    EXPECT_TRUE(ref);  // still there until the frame ends
    journal.clear();
    world.run(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // Update entries are filtered out, so the test does not fix whether the object still gets them
    // in its last frame. It does fix that disable comes before destroy.
    EXPECT_EQ(without(without(journal, ":late"), ":update"), (std::vector<std::string>{"v:disable", "v:destroy"}));
    EXPECT_EQ(world.scene().find("victim"), nullptr);
}

TEST(Lifecycle, disabled_component_still_wakes_but_is_not_enabled_nor_updated) {
    std::vector<std::string> journal;
    Recorder* r = nullptr;
    vctest::World world("test", [&](vc::Scene& s) {
        r = &s.create_object("o").add_component<Recorder>(journal, "r");
        r->set_enabled(false);
    });
    world.run(1);
    // Awake depends on the object being active, not on the component being enabled. Start is held
    // back together with enable and update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:awake"}));
    r->set_enabled(true);
    world.run(1);
    // The journal was not cleared, so the single "r:awake" also shows that enabling does not wake
    // the component again.
    EXPECT_EQ(without(journal, ":late"), (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update"}));
}

// Switching things off and on inside a build scope (a template builder, a scene builder) must not
// lose a moment: what goes off is told at once, what comes on is told when the scope ends.
TEST(Lifecycle, switching_off_and_on_inside_a_build_scope_keeps_disable_and_enable_paired) {
    // The first pass switches the component, the second the whole object; both must leave the same
    // journal.
    for (const bool whole_object : {false, true}) {
        SCOPED_TRACE(whole_object ? "object switched" : "component switched");
        std::vector<std::string> journal;
        vctest::World world;
        vc::GameObject& o = world.scene().create_object("o");
        Recorder& r = o.add_component<Recorder>(journal, "r");
        world.run(1);
        journal.clear();
        auto set = [&](bool on) { whole_object ? o.set_active(on) : r.set_enabled(on); };
        {
            vc::Scene::BuildScope scope(world.scene());
            set(false);
            // Checked while the scope is still open: disable does not wait for its end.
            EXPECT_EQ(journal, (std::vector<std::string>{"r:disable"}));
        }
        world.run(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"r:disable"})) << "stays off, not updated";
        {
            vc::Scene::BuildScope scope(world.scene());
            set(true);
            EXPECT_EQ(journal.size(), 1u) << "held back while building";
        }
        // The enable arrives when the scope object is destroyed, with no frame in between.
        EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "r:enable"}));
        {
            vc::Scene::BuildScope scope(world.scene());
            set(false);
            set(true);
        }
        set(false);
        // Off and on within one scope adds a full disable and enable pair instead of cancelling
        // out. The last switch is outside any scope and adds its disable at once, which makes five
        // entries.
        EXPECT_EQ(journal, (std::vector<std::string>{"r:disable", "r:enable", "r:disable", "r:enable", "r:disable"}));
    }
}

// The scene visits a component only for the per-frame moments its class overrides, found at
// compile time: an override inherited from a base class counts, so do a late one alone and a
// private one.
TEST(Lifecycle, per_frame_moments_reach_every_override_and_inherited_override) {
    std::vector<std::string> journal;
    struct LateOnly : vc::Component {
        // Must be set right after the component is added, because late_update uses it without a
        // null check.
        std::vector<std::string>* j = nullptr;
        void late_update() override { j->push_back("late-only:late"); }
    };
    struct Fixed : vc::Component {
        int steps = 0;
        void fixed_update() override { ++steps; }
    };
    // Overrides nothing itself, so each moment it receives comes from Recorder's overrides.
    struct InheritsRecorder : Recorder {
        using Recorder::Recorder;
    };
    struct Silent : vc::Component {};
    class Private : public vc::Component {
    public:
        int updates = 0;

    private:
        void update() override { ++updates; }
    };
    vctest::World world;
    vc::GameObject& o = world.scene().create_object("o");
    o.add_component<Silent>();
    o.add_component<InheritsRecorder>(journal, "inherited");
    o.add_component<LateOnly>().j = &journal;
    Fixed& fixed = o.add_component<Fixed>();
    Private& hidden = o.add_component<Private>();
    // The flags follow the overrides: Fixed has the fixed update hook but not the update one, and
    // Silent lacks the late update hook.
    EXPECT_TRUE(fixed.has_hook(vc::Component::kHookFixedUpdate));
    EXPECT_FALSE(fixed.has_hook(vc::Component::kHookUpdate));
    EXPECT_FALSE(o.get_component<Silent>()->has_hook(vc::Component::kHookLateUpdate));
    world.run(1);
    EXPECT_EQ(without(journal, ":enable"),
              (std::vector<std::string>{"inherited:awake", "inherited:start", "inherited:update", "inherited:late",
                                        "late-only:late"}));
    // Together with the frame above this makes 60 frames of 1/60 s, one second of game time. At
    // 0.02 s a step that is 1 / 0.02 = 50 fixed steps, against 60 updates.
    world.run(59);
    EXPECT_EQ(fixed.steps, 50) << "one fixed step per 0.02 s of game time";
    EXPECT_EQ(hidden.updates, 60) << "a private override is still an override";
}

// Components waiting for their first start start in creation order, whatever order they came on in;
// one that goes off before its turn starts when it comes back.
TEST(Lifecycle, starts_come_in_creation_order_and_wait_for_a_component_that_went_off) {
    std::vector<std::string> journal;
    vctest::World world;
    vc::GameObject* objects[3] = {};
    const char* const names[3] = {"0", "1", "2"};
    {
        vc::Scene::BuildScope scope(world.scene());
        for (int i = 0; i < 3; ++i) {
            objects[i] = &world.scene().create_object(names[i]);
            objects[i]->add_component<Recorder>(journal, names[i]);
            // Switched off before the scope ends, so none of the three comes on until the calls
            // below.
            objects[i]->set_active(false);
        }
    }
    objects[2]->set_active(true);
    objects[0]->set_active(true);
    objects[1]->set_active(true);
    // Object 1 has come on and gone off again before any frame ran, so its start is still owed.
    objects[1]->set_active(false);
    journal.clear();
    world.run(1);
    // Object 2 was switched on first, yet 0 starts before it, because creation order decides.
    EXPECT_EQ(without(journal, ":late"), (std::vector<std::string>{"0:start", "2:start", "0:update", "2:update"}));
    journal.clear();
    objects[1]->set_active(true);
    world.run(1);
    // Object 1 gets its owed start before any update of the frame, and its update falls between 0
    // and 2 instead of at the end.
    EXPECT_EQ(without(journal, ":late"),
              (std::vector<std::string>{"1:enable", "1:start", "0:update", "1:update", "2:update"}));
}

TEST(Lifecycle, single_instance_reads_null_after_scene_reload_so_the_next_scene_claims_it) {
    vctest::World world("test", [](vc::Scene& s) {
        s.create_object("first").add_component<Singleton>();
        s.create_object("second").add_component<Singleton>();
    });
    Singleton* first = world.scene().find("first")->get_component<Singleton>();
    EXPECT_EQ(Singleton::instance.get(), first);  // never replaced by the later one
    world.engine->scenes().reload();
    world.run(1);
    ASSERT_TRUE(Singleton::instance);
    // This holds only if the old component is gone before the new one wakes; otherwise the check
    // in awake would leave the claim with the old one.
    EXPECT_EQ(Singleton::instance.get(), world.scene().find("first")->get_component<Singleton>());
    // Clears the static so that nothing carries over into another test.
    Singleton::instance.reset();
}

TEST(Transform, hierarchy_keeps_world_pose_when_reparented_and_finds_children_by_path) {
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject& a = s.create_object("a");
    vc::GameObject& b = s.create_object("b", &a);
    vc::GameObject& c = s.create_object("c", &b);
    a.transform().set_position({10, 0, 0});
    a.transform().set_rotation(vc::euler_degrees(0, 90, 0));
    b.transform().set_local_position({0, 0, 1});  // one unit along a's forward, which is +X
    // The yaw of 90 degrees turns b's local +Z offset of 1 into world +X, so x is 10 + 1 = 11.
    EXPECT_NEAR(b.transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(b.transform().forward().x, 1.0f, 1e-5f);

    const vc::Vec3 before = c.transform().position();
    // Detaching must rewrite c's local pose, since its world position no longer includes a and b.
    c.transform().set_parent(nullptr);
    EXPECT_NEAR(vc::distance(c.transform().position(), before), 0.0f, 1e-5f);
    c.transform().set_parent(&b.transform());
    // The path starts below the transform it is called on, so a itself is not named.
    EXPECT_EQ(a.transform().find("b/c"), &c.transform());
    EXPECT_EQ(&c.transform().root(), &a.transform());

    // A cycle is refused.
    a.transform().set_parent(&c.transform());
    // c is already a's grandchild, so accepting the call would leave a chain with no root. The
    // refused call leaves a without a parent.
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(Transform, euler_round_trip_and_look_at) {
    const vc::Vec3 angles{20, 130, 0};
    const vc::Vec3 back = vc::to_euler_degrees(vc::euler_degrees(angles));
    EXPECT_NEAR(back.x, 20.0f, 1e-3f);
    EXPECT_NEAR(back.y, 130.0f, 1e-3f);

    vctest::World world;
    vc::GameObject& o = world.scene().create_object("o");
    // The argument is a point to look at, not a direction.
    o.transform().look_at(vc::Vec3{-5, 0, 0});
    EXPECT_NEAR(o.transform().forward().x, -1.0f, 1e-5f);
    EXPECT_NEAR(o.transform().right().z, 1.0f, 1e-5f);  // facing -X, right is +Z
}

TEST(Components, lookup_in_children_and_parents_respects_activity) {
    struct Marker : vc::Component {};
    vctest::World world;
    vc::Scene& s = world.scene();
    vc::GameObject& root = s.create_object("root");
    vc::GameObject& mid = s.create_object("mid", &root);
    vc::GameObject& leaf = s.create_object("leaf", &mid);
    Marker& m = leaf.add_component<Marker>();
    EXPECT_EQ(root.get_component_in_children<Marker>(), &m);
    mid.set_active(false);
    // The leaf's own flag was not touched; an inactive ancestor is enough to hide it. Passing true
    // below includes inactive objects.
    EXPECT_EQ(root.get_component_in_children<Marker>(), nullptr);
    EXPECT_EQ(root.get_component_in_children<Marker>(true), &m);
    root.add_component<Marker>();
    // The search starts at the object itself, so the leaf's own marker is found before the root's.
    // It is found even though mid is still switched off.
    EXPECT_EQ(leaf.get_component_in_parent<Marker>(), &m);
}

TEST(Components, named_operations_reach_every_component_that_offers_them) {
    struct Listener : vc::Component {
        int hits = 0;
        int last = 0;
        Listener() {
            // The handler captures this, so it is valid only while the component stays alive at
            // the same address.
            bind("Hit", [this](const vc::OpArg& a) {
                ++hits;
                last = a.as_int();
            });
        }
    };
    vctest::World world;
    vc::GameObject& o = world.scene().create_object("o");
    Listener& a = o.add_component<Listener>();
    Listener& b = o.add_component<Listener>();
    // One send reaches both listeners on the object; the result tells whether anything there
    // offered the name.
    EXPECT_TRUE(o.send("Hit", 7));
    EXPECT_FALSE(o.send("Miss"));
    EXPECT_EQ(a.hits + b.hits, 2);
    EXPECT_EQ(b.last, 7);
}

}  // namespace

// The animator asks each component whether it takes root motion over; only an override does.
TEST(Components, animator_move_is_handled_only_by_an_override) {
    struct Plain : vc::Component {};
    struct Mover : vc::Component {
        int calls = 0;
        void on_animator_move() override { ++calls; }
    };
    struct PassesOn : vc::Component {
        // Passing the call on to the base counts as not handled, so overriding alone does not make
        // deliver_animator_move return true.
        void on_animator_move() override { vc::Component::on_animator_move(); }
    };
    vctest::World w;
    vc::GameObject& o = w.scene().create_object("o");
    auto& plain = o.add_component<Plain>();
    auto& mover = o.add_component<Mover>();
    auto& passes = o.add_component<PassesOn>();
    EXPECT_FALSE(plain.deliver_animator_move());
    EXPECT_TRUE(mover.deliver_animator_move());
    EXPECT_TRUE(mover.deliver_animator_move());
    EXPECT_EQ(mover.calls, 2);
    EXPECT_FALSE(passes.deliver_animator_move());
}
