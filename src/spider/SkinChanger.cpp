#include "spider/SkinChanger.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"

namespace spider {

void SkinChanger::awake() {
    ss = Save_Playerpref::Get_Save_int(foundation::keys::kSelectedSP);
    // A choice past the end of this spider's list (an older store) shows the first skin.
    if (ss < 0 || ss >= static_cast<std::int32_t>(skins.size())) ss = 0;
    for (auto& s : skins) {
        if (s) s->set_active(false);
    }
    if (!skins.empty() && skins[static_cast<std::size_t>(ss)]) skins[static_cast<std::size_t>(ss)]->set_active(true);
}

}  // namespace spider
