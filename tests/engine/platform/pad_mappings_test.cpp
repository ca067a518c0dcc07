// Pad mappings from a gamecontrollerdb.txt: a pad SDL does not know works once its line is read.

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/platform/sdl_window.h"

namespace eng::test {
namespace {

// Writes a one-pad mapping file to a temporary directory, loads it through
// SdlWindow::addPadMappings and asks SDL for the mapping by GUID.
TEST(PadMappings, AGameControllerDbAddsItsPadsAndAMissingFileAddsNothing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("nuko-pads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(SdlWindow::addPadMappings((dir / "missing.txt").string()), -1);

    const char* guid = "03000000aa5500001a55000000000000";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded below.
    std::ofstream(dir / "gamecontrollerdb.txt")
        << "# A pad of our own\n"
        << guid << ",Nuko Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";
    EXPECT_EQ(SdlWindow::addPadMappings((dir / "gamecontrollerdb.txt").string()), 1);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Nuko Test Pad"), std::string::npos);
    // SDL allocates the returned string and the caller must free it.
    SDL_free(mapping);
    std::filesystem::remove_all(dir);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace eng::test
