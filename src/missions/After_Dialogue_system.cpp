/*
 * Swaps this object for the money man when called by name; with `money_man` unset it still hides
 * itself.
 */
#include "missions/After_Dialogue_system.h"

#include "platform/core/GameObject.h"

namespace missions {

After_Dialogue_system::After_Dialogue_system() {
    bind("Get_money_from_man", &After_Dialogue_system::Get_money_from_man);
}

void After_Dialogue_system::Get_money_from_man() {
    if (money_man) money_man->set_active(true);
    game_object().set_active(false);
}

}  // namespace missions
