/*
 * Every builder makes its object through one shared function, adds the collider and, for bodies, a
 * rigidbody, then returns the component so a test can adjust it before the first step. The world
 * and a step counter live together, and an attached probe reads that counter through a pointer
 * whenever a callback arrives. A test builds its volumes, attaches probes, advances the scene and
 * then queries the recorded list by event name.
 */
#pragma once
// Small builders for physics tests: boxes, spheres and capsules in a scene, and a component that
// records every trigger and contact event it receives with the physics step it came in.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace vctest {

inline constexpr float kStep = 0.02f;

struct Recorded {
    std::string what;   // "trigger_enter", "collision_exit", ...
    std::string other;  // the other volume's object
    int step = 0;
    float relative_speed = 0.0f;
    // Null for triggers; for collisions it is the body the collision names. The pointer is
    // borrowed, so it must not be followed after that body is destroyed.
    vc::Rigidbody* other_body = nullptr;
    vc::Vec3 normal{0.0f};
};

class EventProbe : public vc::Component {
public:
    std::vector<Recorded> events;
    int* step = nullptr;

    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) n += e.what == what ? 1 : 0;
        return n;
    }
    // The result points into the vector, so an event recorded later may reallocate it and leave
    // the pointer dangling; read it before stepping again. Null means no such event came.
    const Recorded* first(const std::string& what) const {
        for (const auto& e : events) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }

    void on_trigger_enter(vc::Collider& c) override { add("trigger_enter", c); }
    void on_trigger_stay(vc::Collider& c) override { add("trigger_stay", c); }
    void on_trigger_exit(vc::Collider& c) override { add("trigger_exit", c); }
    void on_collision_enter(const vc::Collision& c) override { add("collision_enter", *c.collider, &c); }
    void on_collision_exit(const vc::Collision& c) override { add("collision_exit", *c.collider, &c); }

private:
    void add(const char* what, vc::Collider& other, const vc::Collision* c = nullptr) {
        Recorded r;
        r.what = what;
        r.other = other.game_object().name();
        r.step = step ? *step : 0;
        if (c) {
            r.relative_speed = c->relative_speed;
            r.other_body = c->rigidbody;
            r.normal = c->normal;
        }
        events.push_back(r);
    }
};

// A world that advances exactly one physics step per frame and counts them.
struct PhysicsScene {
    World world;
    int steps = 0;

    vc::Scene& scene() { return world.scene(); }
    vc::PhysicsWorld& physics() { return scene().system<vc::PhysicsWorld>(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Raised before the frame runs, so events from the first frame carry step 1.
            ++steps;
            world.engine->frame(kStep);
        }
    }

    vc::GameObject& object(const std::string& name, const vc::Vec3& at, int layer = 0,
                           vc::GameObject* parent = nullptr) {
        vc::GameObject& o = scene().create_object(name, parent);
        o.set_layer(layer);
        // Set after the parent is in place, because the position is meant in world space: a part
        // at {1, 3, 0} under a car at {0, 3, 0} sits one unit to its side.
        o.transform().set_position(at);
        return o;
    }
    vc::BoxCollider& box(const std::string& name, const vc::Vec3& at, const vc::Vec3& size, int layer = 0) {
        auto& b = object(name, at, layer).add_component<vc::BoxCollider>();
        b.set_size(size);
        return b;
    }
    // A falling (or kinematic) box body.
    vc::Rigidbody& box_body(const std::string& name, const vc::Vec3& at, const vc::Vec3& size, float mass = 1.0f,
                            int layer = 0) {
        vc::GameObject& o = object(name, at, layer);
        o.add_component<vc::BoxCollider>().set_size(size);
        auto& r = o.add_component<vc::Rigidbody>();
        r.set_mass(mass);
        return r;
    }
    vc::Rigidbody& sphere_body(const std::string& name, const vc::Vec3& at, float radius, float mass = 1.0f,
                               int layer = 0) {
        vc::GameObject& o = object(name, at, layer);
        o.add_component<vc::SphereCollider>().set_radius(radius);
        auto& r = o.add_component<vc::Rigidbody>();
        r.set_mass(mass);
        return r;
    }
    EventProbe& probe(vc::GameObject& o) {
        auto& p = o.add_component<EventProbe>();
        // Borrows the scene's own counter, so the scene must stay at its address while the probe
        // lives.
        p.step = &steps;
        return p;
    }
};

}  // namespace vctest
