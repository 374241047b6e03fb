#pragma once
// The hero mode's way to the persistent progress store (the spider mode may use it too): five
// static operations over the process's one store. The app attaches the engine's store after
// creating the engine; tests attach theirs. With no store attached reads give 0 or the empty text
// and writes are dropped. Writes are committed before they return.
#include <cstdint>
#include <string>

namespace vc {
class KeyValueStore;
}

class Save_Playerpref {
public:
    static void Save_int(const std::string& key, std::int32_t value);
    static void Save_string(const std::string& key, const std::string& value);
    static std::int32_t Get_Save_int(const std::string& key);
    static std::string Get_Save_string(const std::string& key);
    // Removes the key; no component of the game calls it.
    static void delete_playerpref(const std::string& key);

    // Binds the facade to `store` (null detaches). Returns the store bound before.
    static vc::KeyValueStore* attach(vc::KeyValueStore* store);
    static vc::KeyValueStore* attached();
};
