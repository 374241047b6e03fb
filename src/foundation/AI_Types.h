#pragma once
// Kinds and behaviours shared by the city characters, the hero's melee, the population manager
// and the wanted level. The numbers are fixed: designer data and save files use them.
// Kept below every subsystem so that none of them includes another for these names.

// The kind of a city character.
enum class AI_Types {
    Civilian_AI = 0,
    Police_AI = 1,
    Army_AI = 2,
    Gangster_AI = 3,
    Thugs_AI = 4,
    Sit_in_car = 5,
};

// What a character does now.
enum class AI_Behaviour_Actions {
    Sit_Car = 0,
    Wander = 1,
    Melee_Fight_and_shooting = 2,
    Fear_and_run = 3,
    Death = 4,
};

// The walking direction along a path loop.
enum class AI_Behaviour_Wander {
    Wandering_forward = 0,
    Wandering_backward = 1,
};

// The characters' four melee combos; their member names are also animation booleans.
enum class AI_Melee_Combos {
    Melee_Combo1 = 0,
    Melee_Combo2 = 1,
    Melee_Combo3 = 2,
    Melee_Combo4 = 3,
};

// The hero's four melee combo sets.
enum class Melee_Combos_Selection {
    melee_combo1 = 0,
    melee_combo2 = 1,
    melee_combo3 = 2,
    melee_combo4 = 3,
};

// The police wanted level.
enum class five_star_police {
    zero_star = 0,
    first_star = 1,
    secnd_star = 2,
    third_star = 3,
    fourth_star = 4,
    fifth_star = 5,
};

// Member names of AI_Melee_Combos, used as animation booleans.
inline const char* melee_combo_name(AI_Melee_Combos c) {
    switch (c) {
        case AI_Melee_Combos::Melee_Combo1:
            return "Melee_Combo1";
        case AI_Melee_Combos::Melee_Combo2:
            return "Melee_Combo2";
        case AI_Melee_Combos::Melee_Combo3:
            return "Melee_Combo3";
        case AI_Melee_Combos::Melee_Combo4:
            return "Melee_Combo4";
    }
    return "Melee_Combo1";
}
