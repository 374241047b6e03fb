#pragma once
// Textures by name, made by the repository: a few built-in procedural patterns ("white",
// "checker", "grid", "bricks", "asphalt", "grass", "noise", "stripes", "dots", "windows",
// "road", "beam") and any the game defines. A name nobody defined still gets a texture: a pattern and
// two colours chosen from the name's hash, so an outfit named by designers is distinct and never
// blank. Images are RGBA8, top row first. The renderer uploads by name and re-uploads when a
// texture's version changes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;
    Color pixel(int x, int y) const;
};

enum class TexturePattern { Solid, Checker, Grid, Bricks, Noise, Stripes, Dots, Windows, Road, Beam };

class TextureLibrary {
public:
    // The named texture, generated on first request.
    const TextureImage& get(const std::string& name);
    bool has(const std::string& name) const { return images_.count(name) != 0; }
    // Defines (or replaces) a texture by pattern and colours, e.g. an outfit's look.
    void define(const std::string& name, TexturePattern pattern, Color a, Color b, int size = 64);
    void define(const std::string& name, TextureImage image);

    static TextureImage generate(TexturePattern pattern, Color a, Color b, int size, std::uint32_t seed = 1);

private:
    std::map<std::string, TextureImage> images_;
    std::uint32_t next_version_ = 1;
};

}  // namespace vc
