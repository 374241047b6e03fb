#pragma once
// What the city's characters wear: per kind an outfit (everyday clothes for passers-by, uniform
// and cap for the police, fatigues and helmet for the army, the gangs' colours, drivers), varied
// per character from a seed (skin tone, clothing colours, hair, height).
#include <cstdint>
#include <string>

#include "foundation/AI_Types.h"
#include "platform/render/BodyLook.h"

namespace content::characters {

struct CharacterLook {
    vc::BodyStyle style;
    float height = 1.0f;  // times the rig's designed size
};

// The look of one character of `kind` (drivers take their passengers' tag into account).
CharacterLook character_look(AI_Types kind, const std::string& tag, std::uint32_t seed);

}  // namespace content::characters
