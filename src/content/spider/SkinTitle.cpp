/*
 * Rebuilds the caption each frame from the selected record, so a purchase or a new selection shows
 * without any notice.
 */
#include "content/spider/SkinTitle.h"

#include <string>

#include "platform/ui/Label.h"
#include "spider/SpiderSelection.h"

namespace content::spider {

void SkinTitle::late_update() {
    if (!selection || !label) return;
    const auto& records = selection->spBlue;
    const auto i = static_cast<std::size_t>(selection->index);
    // A negative index turns into a huge unsigned number, so this one test covers both ends and an
    // empty list; the old caption then stays.
    if (i >= records.size()) return;
    std::string text = records[i].Name;
    text += records[i].UnlockedSpider ? "  (owned)" : "  (locked)";
    label->text = text;
}

}  // namespace content::spider
