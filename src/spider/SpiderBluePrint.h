#pragma once
// One spider skin of the selection screen (designer data): its name, which is also its
// ownership key in the store, its price (0: free) and whether the player owns it.
#include <cstdint>
#include <string>

namespace spider {

struct SpiderBluePrint {
    std::string Name;
    std::int32_t index = 0;  // designer bookkeeping; nothing reads it
    std::int32_t price = 0;
    bool UnlockedSpider = false;
};

}  // namespace spider
