#pragma once
// The money balance: every buyer and payer in both modes goes through these, so each money
// operation is one read-check-write on the store under Enum_save_var::score, done at once.
// Nothing here keeps the balance between calls; the store is the only truth.
// Sums saturate at the 32-bit limits instead of wrapping (a huge reward never turns the
// balance negative).
#include <cstdint>
#include <string>

class Money {
public:
    // The balance as stored now (0 on a fresh install).
    static std::int32_t balance();
    // Adds `amount` (may be negative) and writes the new balance; returns it.
    static std::int32_t add(std::int32_t amount);
    // Pays `price` when the balance is at least the price: writes balance - price and returns true.
    // Otherwise (or for a negative price) changes nothing and returns false.
    static bool try_spend(std::int32_t price);
    // Writes `value` as the new balance.
    static void set(std::int32_t value);
    // The spider shop's purchase: pays `price` from the balance its screen read last
    // (`seen_balance`), not from the store; writes and returns seen_balance - price, clamped.
    static std::int32_t pay_from_seen(std::int32_t seen_balance, std::int32_t price);
    // "$" and the balance, e.g. "$2500".
    static std::string label();
    static std::string label_of(std::int32_t value);
    // a + b clamped to the 32-bit range.
    static std::int32_t saturating_add(std::int32_t a, std::int32_t b);
    static std::int32_t saturating_sub(std::int32_t a, std::int32_t b);
};
