// Fuzzes the scene reader and checker: any text is either a checked scene or one LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game's own templates and resources, read once and kept, are what a scene may place.
    static eng::AssetLibrary library(std::string(NUKO_SOURCE_DIR) + "/content");
    try {
        library.parseScene(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const eng::LoadError&) {
    }
    return 0;
}
