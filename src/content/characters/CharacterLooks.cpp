/*
 * Turns a kind, a tag and a seed into a CharacterLook by drawing from a random generator that
 * lives only for the one call. Skin, hair and default shoes and accent are drawn or set first for
 * everyone, then the branch for the kind overwrites or adds what its outfit needs. The helpers all
 * draw from that same generator, so the order of the draws is part of the result: adding, removing
 * or moving one changes the looks that existing seeds give from that point on. No state is kept
 * between calls, so equal arguments give equal looks.
 */
#include "content/characters/CharacterLooks.h"

#include <array>

#include "foundation/GameTags.h"
#include "platform/core/Random.h"

namespace content::characters {

namespace {

using vc::Color;

// Counts on the integer range leaving out its upper end: for the seven skins the index has to stay
// within 0 to 6. An empty array would have no valid index.
template <std::size_t N>
Color pick(vc::Random& r, const std::array<Color, N>& from) {
    return from[static_cast<std::size_t>(r.range(0, static_cast<int>(N)))];
}

// A colour a little lighter or darker, so two uniforms are never quite the same cloth.
Color shade(vc::Random& r, Color c, float spread) {
    // One factor serves all three channels, so the colour keeps its hue and only its brightness
    // moves. With a spread of 0.12 the factor lies between 0.88 and 1.12; a channel of 0.95 could
    // reach 1.064 and is cut to 1.
    const float k = 1.0f + r.range(-spread, spread);
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1.0f};
}

// Multiplies by k without a clamp, so a factor above 1 lightens. The police cap passes 1.1, which
// takes a blue of 0.22 to 0.242. Callers have to keep the products within 1 themselves.
Color darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

constexpr std::array<Color, 7> kSkins{{{0.96f, 0.80f, 0.69f, 1.0f},
                                       {0.90f, 0.72f, 0.58f, 1.0f},
                                       {0.82f, 0.62f, 0.47f, 1.0f},
                                       {0.70f, 0.50f, 0.36f, 1.0f},
                                       {0.55f, 0.38f, 0.26f, 1.0f},
                                       {0.42f, 0.28f, 0.19f, 1.0f},
                                       {0.32f, 0.21f, 0.15f, 1.0f}}};
constexpr std::array<Color, 6> kHair{{{0.08f, 0.06f, 0.05f, 1.0f},
                                      {0.25f, 0.16f, 0.09f, 1.0f},
                                      {0.45f, 0.30f, 0.16f, 1.0f},
                                      {0.80f, 0.66f, 0.38f, 1.0f},
                                      {0.55f, 0.22f, 0.10f, 1.0f},
                                      {0.62f, 0.62f, 0.60f, 1.0f}}};
// Also the source of hat colours for civilians and drivers, so a change here recolours their caps
// too.
constexpr std::array<Color, 14> kEverydayTops{{{0.85f, 0.85f, 0.82f, 1.0f},
                                               {0.20f, 0.35f, 0.65f, 1.0f},
                                               {0.75f, 0.20f, 0.20f, 1.0f},
                                               {0.25f, 0.55f, 0.30f, 1.0f},
                                               {0.95f, 0.75f, 0.20f, 1.0f},
                                               {0.55f, 0.30f, 0.60f, 1.0f},
                                               {0.15f, 0.15f, 0.17f, 1.0f},
                                               {0.90f, 0.50f, 0.60f, 1.0f},
                                               {0.40f, 0.70f, 0.80f, 1.0f},
                                               {0.60f, 0.45f, 0.30f, 1.0f},
                                               {0.95f, 0.55f, 0.20f, 1.0f},
                                               {0.50f, 0.50f, 0.52f, 1.0f},
                                               {0.20f, 0.50f, 0.50f, 1.0f},
                                               {0.85f, 0.80f, 0.60f, 1.0f}}};
constexpr std::array<Color, 7> kEverydayBottoms{{{0.18f, 0.25f, 0.45f, 1.0f},
                                                 {0.30f, 0.38f, 0.55f, 1.0f},
                                                 {0.12f, 0.12f, 0.13f, 1.0f},
                                                 {0.60f, 0.52f, 0.38f, 1.0f},
                                                 {0.35f, 0.35f, 0.37f, 1.0f},
                                                 {0.40f, 0.28f, 0.18f, 1.0f},
                                                 {0.25f, 0.32f, 0.22f, 1.0f}}};
// The first entry is the default shoe colour that character_look gives every kind before its own
// branch runs, so keep a colour there that suits uniforms.
constexpr std::array<Color, 5> kShoes{{{0.08f, 0.07f, 0.06f, 1.0f},
                                       {0.35f, 0.22f, 0.12f, 1.0f},
                                       {0.90f, 0.90f, 0.90f, 1.0f},
                                       {0.50f, 0.50f, 0.52f, 1.0f},
                                       {0.20f, 0.20f, 0.40f, 1.0f}}};

// Replaces the shoes, accent and hair style that character_look set beforehand; skin and hair
// colour stay. The accent is a darker tone of either the top or the bottom, at even odds, so it
// matches the clothes just drawn.
void everyday(vc::Random& r, vc::BodyStyle& s) {
    s.top = shade(r, pick(r, kEverydayTops), 0.12f);
    s.bottom = shade(r, pick(r, kEverydayBottoms), 0.1f);
    s.shoes = pick(r, kShoes);
    s.accent = r.value() < 0.5f ? darker(s.top, 0.6f) : darker(s.bottom, 0.5f);
    const float h = r.value();
    // One draw splits three ways: below 0.55 is short hair, from there to 0.9 long, the rest none,
    // so roughly 55, 35 and 10 in a hundred.
    s.hair_style = h < 0.55f ? vc::HairStyle::Short : (h < 0.9f ? vc::HairStyle::Long : vc::HairStyle::None);
    s.long_sleeves = r.value() < 0.5f;
}

}  // namespace

CharacterLook character_look(AI_Types kind, const std::string& tag, std::uint32_t seed) {
    // The unsigned product wraps around, and because the multiplier is odd, different seeds still
    // give different starting values. Neighbouring seeds such as 1 and 2 end up far apart.
    vc::Random r(seed * 2654435761u + 0x68E31DA4u);
    CharacterLook look;
    vc::BodyStyle& s = look.style;
    s.skin = shade(r, pick(r, kSkins), 0.05f);
    s.hair = pick(r, kHair);
    s.hair_style = r.value() < 0.8f ? vc::HairStyle::Short : vc::HairStyle::None;
    s.shoes = kShoes[0];
    s.accent = {0.08f, 0.08f, 0.08f, 1.0f};
    // There is no default branch: a kind not listed here returns with only the common skin, hair,
    // shoes and accent set.
    switch (kind) {
        case AI_Types::Police_AI:
            s.top = shade(r, {0.12f, 0.18f, 0.48f, 1.0f}, 0.06f);
            s.bottom = shade(r, {0.08f, 0.09f, 0.22f, 1.0f}, 0.06f);
            s.hat = darker(s.bottom, 1.1f);
            s.headwear = vc::Headwear::Cap;
            s.long_sleeves = r.value() < 0.6f;
            look.height = r.range(0.97f, 1.05f);
            break;
        case AI_Types::Army_AI: {
            constexpr std::array<Color, 3> olive{
                {{0.33f, 0.38f, 0.22f, 1.0f}, {0.40f, 0.40f, 0.28f, 1.0f}, {0.28f, 0.32f, 0.20f, 1.0f}}};
            s.top = shade(r, pick(r, olive), 0.06f);
            // Trousers and helmet are derived from the shirt already drawn, so the three stay in
            // one family of olive. A shirt green of 0.38 gives 0.323 for the trousers before their
            // own small variation, and 0.285 for the helmet.
            s.bottom = shade(r, darker(s.top, 0.85f), 0.05f);
            s.hat = darker(s.top, 0.75f);
            s.shoes = {0.18f, 0.13f, 0.08f, 1.0f};
            s.accent = {0.22f, 0.2f, 0.14f, 1.0f};
            s.headwear = vc::Headwear::Helmet;
            s.long_sleeves = true;
            look.height = r.range(0.98f, 1.06f);
            break;
        }
        case AI_Types::Gangster_AI:
            s.top = shade(r, {0.62f, 0.08f, 0.08f, 1.0f}, 0.15f);
            s.bottom = shade(r, {0.1f, 0.1f, 0.1f, 1.0f}, 0.2f);
            s.hat = {0.08f, 0.08f, 0.08f, 1.0f};
            s.headwear = r.value() < 0.35f ? vc::Headwear::Cap : vc::Headwear::None;
            s.long_sleeves = r.value() < 0.3f;
            look.height = r.range(0.96f, 1.05f);
            break;
        case AI_Types::Thugs_AI:
            s.top = shade(r, {0.14f, 0.14f, 0.15f, 1.0f}, 0.2f);
            s.bottom = shade(r, {0.32f, 0.24f, 0.16f, 1.0f}, 0.15f);
            s.accent = {0.55f, 0.45f, 0.1f, 1.0f};  // a gold chain's colour at the collar
            s.long_sleeves = r.value() < 0.5f;
            look.height = r.range(0.97f, 1.06f);
            break;
        case AI_Types::Sit_in_car:
            // A driver with a faction's tag is dressed wholly as that faction. The call starts a
            // fresh generator from the same seed, so the result equals that of a character on foot
            // with this seed, and what was drawn above is dropped. It goes one level deep, since
            // none of the kinds passed on leads back here.
            if (tag == foundation::tags::kEnemyPolice) return character_look(AI_Types::Police_AI, tag, seed);
            if (tag == foundation::tags::kEnemyArmy) return character_look(AI_Types::Army_AI, tag, seed);
            if (tag == foundation::tags::kEnemyGangster) return character_look(AI_Types::Gangster_AI, tag, seed);
            // Drivers: everyday clothes, often a jacket and a cap.
            everyday(r, s);
            // Drawn again after everyday has set it, which raises the odds of long sleeves from
            // 0.5 to 0.7.
            s.long_sleeves = r.value() < 0.7f;
            s.hat = pick(r, kEverydayTops);
            s.headwear = r.value() < 0.4f ? vc::Headwear::Cap : vc::Headwear::None;
            look.height = r.range(0.95f, 1.05f);
            break;
        case AI_Types::Civilian_AI:
            everyday(r, s);
            // The hat colour is drawn even when no cap follows, so the later draws do not depend
            // on whether one is worn.
            s.hat = pick(r, kEverydayTops);
            s.headwear = r.value() < 0.1f ? vc::Headwear::Cap : vc::Headwear::None;
            look.height = r.range(0.93f, 1.06f);
            break;
    }
    return look;
}

}  // namespace content::characters
