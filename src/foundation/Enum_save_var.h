#pragma once
// The key of the money balance that both modes share. Every reader and writer of the balance
// passes Enum_save_var::score; it differs from every other key the game stores (see
// PersistentKeys.h, the table of every key).
#include <string>

#include "foundation/PersistentKeys.h"

class Enum_save_var {
public:
    static inline const std::string score = foundation::keys::kBalance;
};
