/*
 * Keeps the balance as one saved integer under a single key, with no copy held here, so each
 * change is a read or a given value followed by a write. Additions stop at the 32-bit limits,
 * while try_spend refuses a price the balance can't cover and writes nothing.
 */
#include "foundation/Money.h"

#include <algorithm>
#include <limits>

#include "foundation/Enum_save_var.h"
#include "foundation/Save_Playerpref.h"

std::int32_t Money::saturating_add(std::int32_t a, std::int32_t b) {
    // Widened before adding, so 2147483647 + 1 is exact in 64 bits and then clamps back to
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Money::saturating_sub(std::int32_t a, std::int32_t b) {
    const std::int64_t diff = static_cast<std::int64_t>(a) - b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(diff, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Money::balance() {
    return Save_Playerpref::Get_Save_int(Enum_save_var::score);
}

std::int32_t Money::add(std::int32_t amount) {
    const std::int32_t now = saturating_add(balance(), amount);
    Save_Playerpref::Save_int(Enum_save_var::score, now);
    return now;
}

bool Money::try_spend(std::int32_t price) {
    const std::int32_t now = balance();
    // A negative price would raise the balance. Past this check the subtraction can't overflow or
    // go below zero: 100 less 100 leaves 0.
    if (price < 0 || now < price) return false;
    Save_Playerpref::Save_int(Enum_save_var::score, now - price);
    return true;
}

void Money::set(std::int32_t value) {
    Save_Playerpref::Save_int(Enum_save_var::score, value);
}

std::int32_t Money::pay_from_seen(std::int32_t seen_balance, std::int32_t price) {
    // Counts from the caller's figure, not the saved one: seen 500 and price 200 store 300
    // whatever was saved.
    const std::int32_t now = saturating_sub(seen_balance, price);
    set(now);
    return now;
}

std::string Money::label() {
    return label_of(balance());
}

std::string Money::label_of(std::int32_t value) {
    std::string text = "$";
    text += std::to_string(value);
    return text;
}
