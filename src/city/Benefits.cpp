/*
 * Books the next call at the end of each call, so the cycle goes on even when no wanted level
 * exists.
 */
#include "city/Benefits.h"

#include "city/Police_Five_Stars.h"

namespace city {

Benefits::Benefits() {
    bind("one_star", &Benefits::one_star);
}

void Benefits::start() {
    invoke("one_star", kPeriod);
}

void Benefits::one_star() {
    if (auto* level = Police_Five_Stars::instance.get()) level->star_change_first();
    invoke("one_star", kPeriod);
}

}  // namespace city
