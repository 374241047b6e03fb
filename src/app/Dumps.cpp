#include "app/Dumps.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/serial/SaveFolder.h"
#include "platform/store/KeyValueStore.h"

namespace app {

int dump_store(vc::Engine& engine, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // Looking must not create a store where there is none, nor need to write: a read-only store
    // (which the game refuses to play on) can still be looked at.
    if (!std::filesystem::exists(engine.store_path(), ec)) return 0;
    vc::KeyValueStore store;
    if (const std::string problem = store.open_for_reading(engine.store_path()); !problem.empty()) {
        err << "vigilcity: " << problem << "\n";
        return 1;
    }
    for (const vc::StoreEntry& e : store.entries()) {
        out << nlohmann::json(e.key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (e.type == vc::StoreEntry::Type::Int) {
            out << " int " << e.int_value << "\n";
        } else {
            out << " text "
                << nlohmann::json(e.text_value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
    }
    return 0;
}

int dump_save(const std::string& file, std::ostream& out, std::ostream& err) {
    const vc::SaveFolder::ReadResult r = vc::SaveFolder::read_path(file);
    if (r.status == vc::SaveFolder::ReadResult::Status::Missing) {
        err << "vigilcity: " << file << ": no such file\n";
        return 1;
    }
    if (!r.loaded()) {
        err << "vigilcity: refused: " << r.error << "\n";
        return 1;
    }
    out << r.record.to_json().dump(2) << "\n";
    return 0;
}

}  // namespace app
