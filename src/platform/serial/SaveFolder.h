#pragma once
// Save files (one serialized record each) in one folder, normally the engine's data folder.
// A write replaces the file whole and atomically: the bytes go to a temporary file in the same
// folder, which is flushed to disk, renamed over the old file, and the folder is flushed; a
// failure at any step leaves the old file (or, past the rename, the new one) and no temporary.
// A name is one file name inside the folder: empty names, ".", "..", names with a separator or
// a NUL, names starting with "." (reserved for the temporaries) and over-long names are refused.
// Reads are bounded (kMaxFileBytes) and strict (see NrbfFormat).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/serial/FileSystem.h"
#include "platform/serial/NrbfFormat.h"

namespace vc {

class SaveFolder {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kMaxNameBytes = 200;

    explicit SaveFolder(std::filesystem::path dir, FileSystem& fs = real_file_system());

    // Empty when `name` is a usable file name, else why not.
    static std::string check_name(const std::string& name);
    std::filesystem::path path_of(const std::string& name) const { return dir_ / name; }

    bool exists(const std::string& name) const;
    // Empty on success, else the reason (naming the file).
    std::string write(const std::string& name, const NrbfRecord& record);
    std::string write_bytes(const std::string& name, std::span<const std::uint8_t> bytes);

    struct ReadResult {
        enum class Status { Missing, Loaded, Refused };
        Status status = Status::Missing;
        NrbfRecord record;  // set when Loaded
        std::string error;  // why it was refused, naming the file
        bool loaded() const { return status == Status::Loaded; }
    };
    // Reads the record in `name`; with a layout, a record of another shape is refused too.
    ReadResult read(const std::string& name, const NrbfLayout* layout = nullptr) const;
    // Moves a refused file out of the way, to "<name>.refused" (or "<name>.refused-2", -3, ...
    // when that is taken), so that a fresh file can take its name and the old bytes are kept for
    // a look. Empty and `new_name` set on success, else why not (the file is left where it was).
    std::string set_aside(const std::string& name, std::string& new_name);
    // The same for any path (the app's --dump-save).
    static ReadResult read_path(const std::filesystem::path& file, FileSystem& fs = real_file_system(),
                                const NrbfLayout* layout = nullptr);

private:
    std::filesystem::path dir_;
    FileSystem* fs_;
};

}  // namespace vc
