#include "ui/initialize.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/Scene.h"

namespace ui {

void initialize::start() {
    auto& analytics = scene().system<vc::LocalAnalytics>();
    // The continuation runs when the check finishes; the analytics system dies with the scene, so
    // it never outlives this component's scene.
    analytics.check_and_fix_dependencies([this, &analytics](bool) {
        dependencies_checked = true;
        if (!Save_Playerpref::Get_Save_string(foundation::keys::kGdpr).empty()) analytics.set_collection_enabled(true);
    });
}

}  // namespace ui
