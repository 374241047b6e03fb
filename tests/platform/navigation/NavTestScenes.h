#pragma once
// Small walkable layouts for the navigation tests, built from boxes.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace navtest {

// A 40 x 40 m floor whose top is at y = 0, centred on the origin.
inline void add_floor(vc::NavigationWorld& nav) {
    nav.extra_geometry().add_box({0.0f, -0.25f, 0.0f}, {20.0f, 0.25f, 20.0f});
}

// The floor with an 8 x 8 x 10 m building in the middle.
inline void build_block(vc::NavigationWorld& nav) {
    add_floor(nav);
    nav.extra_geometry().add_box({0.0f, 5.0f, 0.0f}, {4.0f, 5.0f, 4.0f});
    nav.build();
}

// The floor cut in two along z = 0 by a 3 m high wall with two gaps: a 3 m corridor at
// x in [-1.5, 1.5] and a 4 m one at the edge, x in [16, 20].
inline void build_wall_with_gaps(vc::NavigationWorld& nav) {
    add_floor(nav);
    nav.extra_geometry().add_box({-10.75f, 1.5f, 0.0f}, {9.25f, 1.5f, 0.5f});
    nav.extra_geometry().add_box({8.75f, 1.5f, 0.0f}, {7.25f, 1.5f, 0.5f});
    nav.build();
}

inline vc::NavMeshAgent& spawn_agent(vc::Scene& scene, const vc::Vec3& at, const char* name = "agent") {
    vc::GameObject& o = scene.create_object(name);
    o.transform().set_position(at);
    return o.add_component<vc::NavMeshAgent>();
}

}  // namespace navtest
