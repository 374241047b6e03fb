/*
 * Forwards reads and writes to the one attached store through a file-level pointer that is checked
 * on every call, so the order of attaching and first use cannot cause a null access.
 */
#include "foundation/Save_Playerpref.h"

#include "platform/store/KeyValueStore.h"

namespace {
vc::KeyValueStore* g_store = nullptr;
}

void Save_Playerpref::Save_int(const std::string& key, std::int32_t value) {
    if (g_store) g_store->set_int(key, value);
}

void Save_Playerpref::Save_string(const std::string& key, const std::string& value) {
    if (g_store) g_store->set_text(key, value);
}

std::int32_t Save_Playerpref::Get_Save_int(const std::string& key) {
    return g_store ? g_store->get_int(key) : 0;
}

std::string Save_Playerpref::Get_Save_string(const std::string& key) {
    return g_store ? g_store->get_text(key) : std::string();
}

void Save_Playerpref::delete_playerpref(const std::string& key) {
    if (g_store) g_store->remove(key);
}

// Returning the previous store lets a caller swap in its own and restore the old one afterwards.
// The pointer is not owned: detach a store before destroying it.
vc::KeyValueStore* Save_Playerpref::attach(vc::KeyValueStore* store) {
    vc::KeyValueStore* before = g_store;
    g_store = store;
    return before;
}

vc::KeyValueStore* Save_Playerpref::attached() {
    return g_store;
}
