// The designer-value loaders of data/hero.json and data/characters.json: any text loads or is
// refused with one message naming the file.
#include "FuzzInput.h"
#include "content/characters/CharacterValues.h"
#include "content/hero/HeroValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_text(data, size);
    const content::hero::HeroValuesLoad hero = content::hero::parse_hero_values(text, "hero.json");
    if (!hero.ok() && hero.error.rfind("hero.json", 0) != 0) fuzz_fault();
    const content::characters::CharacterValuesLoad people =
        content::characters::parse_character_values(text, "characters.json");
    if (!people.ok() && people.error.rfind("characters.json", 0) != 0) fuzz_fault();
    return 0;
}
