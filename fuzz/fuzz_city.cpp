// The city file's loader (data/city.json): any text loads or is refused naming the file.
#include "FuzzInput.h"
#include "content/city/CityValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const content::city::CityValuesLoad city = content::city::parse_city_values(fuzz_text(data, size), "city.json");
    if (!city.ok() && city.error.rfind("city.json", 0) != 0) fuzz_fault();
    return 0;
}
