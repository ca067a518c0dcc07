// A figure held to its target, printed in the one shape `make bench` gathers at the end of its
// run (the lines of every benchmark together, in the order they came):
//
//     target: GROUP | ITEM | VALUE UNIT | <= LIMIT UNIT | ok
//
// with OVER in place of ok when the figure misses, and
//
//     target: GROUP | ITEM | skipped: WHY | <= LIMIT UNIT | skipped
//
// for a figure that could not be measured here (a peer engine that is not installed): neither
// met nor missed. GROUP is the kind of figure ("allocations
// per frame", "peer world ratio", "software frame", "scene load", ...), ITEM what it was
// measured on (a scene, a peer engine). A benchmark prints one line per figure, after its own
// table; the lines are for the summary and read alone.
#pragma once

#include <cstdio>
#include <string>

inline bool printTarget(const std::string& group, const std::string& item, double value, const char* unit, double limit) {
    const bool ok = value <= limit;
    std::printf("target: %s | %s | %.2f %s | <= %.2f %s | %s\n", group.c_str(), item.c_str(), value, unit, limit, unit,
                ok ? "ok" : "OVER");
    std::fflush(stdout);
    return ok;
}

inline void printSkipped(const std::string& group, const std::string& item, const std::string& why, double limit, const char* unit) {
    std::printf("target: %s | %s | skipped: %s | <= %.2f %s | skipped\n", group.c_str(), item.c_str(), why.c_str(), limit, unit);
    std::fflush(stdout);
}
