// Fuzzes the input-script parser: any text is either a script or one ScriptError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        nukoapp::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const nukoapp::ScriptError&) {
    }
    return 0;
}
