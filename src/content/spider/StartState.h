#pragma once
// Plays a state of its object's animation controller when the object first comes on (a person
// who starts the scene sitting, a television's picture).
#include <string>

#include "platform/core/Component.h"

namespace content::spider {

class StartState : public vc::Component {
public:
    std::string state;

    void start() override;
};

}  // namespace content::spider
