#pragma once
// On the market's preview model of the hero: at its start-up the model puts on the outfit the
// hero wears now (the texture named by the stored "Clothes_save"); with none stored, or a name
// that is not one of `clothes`, it keeps its own texture. It looks once and does not follow later
// purchases. The model plays the hero's fight animations, whose events land here and are ignored.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class MeshRenderer;
}

namespace ui {

class market_clothes_start_texture_selection : public vc::Component {
public:
    std::vector<std::string> clothes;         // every outfit texture, by name
    vc::Weak<vc::MeshRenderer> player_clone;  // the preview model's renderer

    market_clothes_start_texture_selection();
    void start() override;
};

}  // namespace ui
