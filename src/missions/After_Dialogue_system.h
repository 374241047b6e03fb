#pragma once
// Bound by designers to a button or an event after a dialogue: the money man appears and this
// object goes away.
#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class After_Dialogue_system : public vc::Component {
public:
    vc::GameObject* money_man = nullptr;
    After_Dialogue_system();
    void Get_money_from_man();
};

}  // namespace missions
