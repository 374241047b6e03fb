#pragma once
// The looks of the hero's outfits, made by code and put in the scene's texture library under the
// outfit's texture name (the football form's skins are drawn from them). An outfit name without a
// look of its own keeps the library's fallback (a pattern chosen from the name), so designers may
// add outfits freely.
#include <string>
#include <vector>

namespace vc {
class TextureLibrary;
}

namespace content::hero {

// Defines the look of every outfit in `outfits` that has one.
void define_outfit_textures(vc::TextureLibrary& library, const std::vector<std::string>& outfits);

}  // namespace content::hero
