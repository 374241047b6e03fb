/*
 * Flattens the tree below the path object into one list at creation and steps around it as a
 * closed loop.
 */
#include "city/Path_maker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace city {

namespace {
// Each child goes in before its own children, so nested nodes keep the designers' order.
void collect(vc::Transform& t, std::vector<vc::Transform*>& out) {
    for (vc::Transform* c : t.children()) {
        out.push_back(c);
        collect(*c, out);
    }
}
}  // namespace

void Path_maker::awake() {
    build_node_list();
}

void Path_maker::build_node_list() {
    optimized_list_of_nodes.clear();
    collect(transform(), optimized_list_of_nodes);
}

std::size_t Path_maker::next_index(std::size_t index) const {
    const std::size_t n = optimized_list_of_nodes.size();
    if (n == 0) return 0;
    return index + 1 >= n ? 0 : index + 1;
}

std::size_t Path_maker::previous_index(std::size_t index) const {
    const std::size_t n = optimized_list_of_nodes.size();
    if (n == 0) return 0;
    // An index past the end also lands on the last node: with 4 nodes, both 0 and 9 give 3.
    return index == 0 || index > n ? n - 1 : index - 1;
}

}  // namespace city
