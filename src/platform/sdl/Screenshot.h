#pragma once
// Writes RGBA pixels (top row first) to a PNG file. Returns an empty string, or why it failed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vc::sdl {

std::string write_png(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace vc::sdl
