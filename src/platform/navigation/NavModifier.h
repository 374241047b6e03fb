#pragma once
// Designer marks on level geometry for the navigation surface: put on an object with static
// colliders (or on a parent of them) to choose the area its volumes carry, or to leave them out
// of the surface altogether. Read when the surface is built (NavigationWorld::build).
#include "platform/core/Component.h"
#include "platform/navigation/NavTypes.h"

namespace vc {

class NavModifier : public Component {
public:
    // kNavNotWalkableArea keeps the volumes as walls with no surface on top (roofs, car bodies).
    int area = kNavWalkableArea;
    bool ignore = false;  // the volumes neither carry surface nor block it
};

}  // namespace vc
