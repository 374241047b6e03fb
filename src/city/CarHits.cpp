/*
 * Finds the car behind a hit volume and changes its health directly, leaving the consequences to
 * the car.
 */
#include "city/CarHits.h"

#include "city/main_car_ai_script.h"
#include "combat/CombatHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace city {

bool shoot_car(vc::GameObject& volume, float damage, bool by_hero) {
    main_car_ai_script* car = car_of_volume(volume);
    if (!car) return false;
    car->Car_health -= damage;
    // Tested after the loss, so a further hero shot on a car already at zero reports another
    // offence.
    if (by_hero && car->Car_health <= 0.0f) volume.scene().system<combat::CombatHooks>().report_offence();
    return true;
}

bool super_kick_car(vc::GameObject& volume) {
    main_car_ai_script* car = car_of_volume(volume);
    if (!car) return false;
    car->Car_health = 10.0f;
    return true;
}

}  // namespace city
