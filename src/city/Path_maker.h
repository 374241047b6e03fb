#pragma once
// A road or pavement loop placed by designers: its child objects are the nodes, in order, and the
// loop closes from the last node back to node 0. Pedestrians and cars placed on a node remember
// the path object (`path_ref`) and the node's index (`currentnode`).
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {
class Transform;
}

namespace city {

class Path_maker : public vc::Component {
public:
    // Colour of the authoring drawing; no effect in play.
    vc::Color line_color{1.0f, 1.0f, 0.0f, 1.0f};
    // Scratch list of the authoring drawing.
    std::vector<vc::Transform*> nodes;
    // Every position holder below the path object, depth first, the path object excluded.
    std::vector<vc::Transform*> optimized_list_of_nodes;

    void awake() override;
    // Rebuilds `optimized_list_of_nodes` from the current children.
    void build_node_list();
    // Index of the node after / before `index` on the loop (0 for an empty path).
    std::size_t next_index(std::size_t index) const;
    std::size_t previous_index(std::size_t index) const;
};

}  // namespace city
