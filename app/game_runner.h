#pragma once
// Runs the game: in a window, or headless with a fixed frame time.

#include "app/options.h"

namespace nukoapp {

// Returns the process exit status: 0, or 2 for bad input (one line on stderr).
int runGame(const Options& options);

}  // namespace nukoapp
