#pragma once
// Where the per-application writable folder is: the option given on the command line, else
// $VIGILCITY_DATA_DIR, else $XDG_DATA_HOME/vigilcity, else ~/.local/share/vigilcity.
#include <filesystem>
#include <string>

namespace vc {

std::filesystem::path default_data_dir();
// Creates the folder (and parents) if needed. Returns an empty text on success, else the reason.
std::string ensure_data_dir(const std::filesystem::path& dir);

}  // namespace vc
