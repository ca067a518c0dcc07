/*
 * Hands each debug line to the installed sink if there is one, whatever the flag says, and
 * otherwise to SDL_Log while the flag is set.
 */
#include "engine/core/log.h"

#include <SDL2/SDL_log.h>

namespace eng {

namespace {
bool on = false;
DebugLogSink& sink() {
    static DebugLogSink s;
    return s;
}
}  // namespace

void setDebugLog(bool v) { on = v; }
bool debugLogOn() { return on; }

void debugLog(const std::string& line) {
    if (sink()) sink()(line);
    else if (on) SDL_Log("%s", line.c_str());
}

DebugLogSink setDebugLogSink(DebugLogSink s) {
    DebugLogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace eng
