#pragma once
// Internal to the navigation service (src/platform/navigation and the engine benchmark only):
// the Detour state behind NavigationWorld. Exposes Detour types, so game code never includes it.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <vector>

#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavigationWorld.h"

namespace vc {

struct NavigationWorld::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { release(); }

    NavSurface surface;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    float placement_extents[3] = {2.0f, 2.0f, 2.0f};
    std::vector<NavMeshAgent*> agents;        // switched on; each knows its slot
    std::vector<NavMeshObstacle*> obstacles;  // switched on
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filter_masks{};
    int filter_count = 0;

    // Adds a crowd agent, growing the crowd when it is full. -1 when there is no crowd.
    int add(NavigationWorld& world, const float* foot, const dtCrowdAgentParams& params);
    const dtCrowdAgent* agent_of(const NavMeshAgent& agent) const;
    // Distance along the agent's path to its end (straight-line while the path is not planned).
    static float remaining(const dtCrowdAgent& agent);

    void release() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        crowd = nullptr;
        query = nullptr;
        capacity = 0;
        filter_count = 0;
    }
    static void set_filter(dtQueryFilter& filter, int area_mask) {
        filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(area_mask) & 0xffffu));
        filter.setExcludeFlags(0);
    }
    // The crowd filter slot for an area mask; masks beyond the slots share the last one.
    int filter_for(int area_mask) {
        for (int i = 0; i < filter_count; ++i)
            if (filter_masks[static_cast<std::size_t>(i)] == area_mask) return i;
        if (!crowd || filter_count >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return filter_count - 1;
        filter_masks[static_cast<std::size_t>(filter_count)] = area_mask;
        set_filter(*crowd->getEditableFilter(filter_count), area_mask);
        return filter_count++;
    }
};

}  // namespace vc
