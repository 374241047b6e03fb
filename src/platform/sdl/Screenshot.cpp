/*
 * Checks the buffer against the picture size, then has stb encode an opaque copy.
 */
#include "platform/sdl/Screenshot.h"

#include <stb_image_write.h>

namespace vc::sdl {

std::string write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps large sizes from overflowing int; 2 × 2 needs 16
    // bytes, and surplus bytes are not written.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return "no picture to write";
    }
    // Screenshots are opaque, whatever alpha the framebuffer kept.
    std::vector<std::uint8_t> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, opaque.data(), width * 4)) {
        return "cannot write " + file.string();
    }
    return {};
}

}  // namespace vc::sdl
