#pragma once
// The platform's leaderboard: the final results report the best score to it.

#include <functional>
#include <string_view>

namespace nuko {

class Leaderboard {
public:
    // Reports `score` to the board named `board`; `done` is called once with whether the board
    // took it (possibly later, possibly never when the service goes away first).
    virtual void ReportScore(long long score, std::string_view board, std::function<void(bool)> done) = 0;

protected:
    ~Leaderboard() = default;
};

}  // namespace nuko
