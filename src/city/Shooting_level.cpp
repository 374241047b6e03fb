/*
 * Looks the wanted level up when the delay ends, so it need not exist yet at the start.
 */
#include "city/Shooting_level.h"

#include "city/Police_Five_Stars.h"

namespace city {

Shooting_level::Shooting_level() {
    bind("five_stars", &Shooting_level::five_stars);
}

void Shooting_level::start() {
    invoke("five_stars", 2.0f);
}

void Shooting_level::five_stars() {
    if (auto* level = Police_Five_Stars::instance.get()) level->star_change_fifth();
}

}  // namespace city
