#pragma once
// The alternation counter that the population manager shares with its pedestrians: each
// pedestrian switched on reads it for its walking direction (0 forward, else backward) and
// increments it; the manager sets it back to 0 once it has reached 2. One value for the run.
namespace combat {

struct Population_Shared {
    static inline int count = 0;
};

}  // namespace combat
