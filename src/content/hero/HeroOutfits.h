#pragma once
// The looks of the hero's outfits and of the football form that goes with each, made by code and
// put in the scene's texture library under the outfit's texture name and under
// football_texture(outfit). An outfit name without a look of its own keeps the library's
// fallback (a pattern chosen from the name), so designers may add outfits freely.
#include <string>
#include <vector>

namespace vc {
class TextureLibrary;
}

namespace content::hero {

// The football skin that goes with an outfit ("football_" and the outfit's name).
std::string football_texture(const std::string& outfit);
// The football skins of `outfits`, in the same order (what the football form looks up by position).
std::vector<std::string> football_textures(const std::vector<std::string>& outfits);
// Defines the look of every outfit in `outfits` and of its football skin.
void define_outfit_textures(vc::TextureLibrary& library, const std::vector<std::string>& outfits);

}  // namespace content::hero
