/*
 * Formats the version of the SDL library linked at run time, not the headers'.
 */
#include "platform/sdl/SdlInfo.h"

#include <SDL.h>

namespace vc::sdl {

std::string linked_version() {
    SDL_version v;
    SDL_GetVersion(&v);
    return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace vc::sdl
