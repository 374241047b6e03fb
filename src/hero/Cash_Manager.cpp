/*
 * Adds the starting cash through the shared money operations and keeps the returned balance for
 * the label.
 */
#include "hero/Cash_Manager.h"

#include "foundation/Money.h"
#include "platform/ui/Label.h"

namespace hero {

vc::Weak<Cash_Manager> Cash_Manager::cash;

void Cash_Manager::awake() {
    if (!cash) cash.reset(this);
}

void Cash_Manager::start() {
    score = Money::add(kStartingCash);
    if (score_text) score_text->text = Money::label_of(score);
}

}  // namespace hero
