// A headless run's script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/scenes/script.h"

// Hands the raw bytes, embedded zeros included, to the script parser and drops the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    game::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
