#pragma once
// The engine's debug log: developer traces that mean nothing to a player. Quiet unless the
// game was started with --verbose; then each line goes out through SDL_Log.

#include <functional>
#include <string>

namespace eng {

void setDebugLog(bool on);
bool debugLogOn();
void debugLog(const std::string& line);

// Hands every line to `sink` instead (tests read the log this way); an empty sink restores
// the default. Returns the sink it replaces.
using DebugLogSink = std::function<void(const std::string&)>;
DebugLogSink setDebugLogSink(DebugLogSink sink);

}  // namespace eng
