#pragma once
// The executable's inspection options: --dump-store prints the progress store, --dump-save FILE
// prints one save file's record as JSON. Each returns the process exit code.
#include <iosfwd>
#include <string>

namespace vc {
class Engine;
}

namespace app {

// Every entry, one a line in key order: the key as a JSON string, "int" or "text", the value
// (texts as JSON strings). A data folder with no store prints nothing. 1 when the store is refused.
int dump_store(vc::Engine& engine, std::ostream& out, std::ostream& err);
// The record as JSON on `out`, or the reason the file is refused on `err` with exit code 1.
int dump_save(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace app
