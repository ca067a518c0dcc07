#pragma once
// Opening a web address in the player's browser (`world.system<eng::Links>()`). Only https
// addresses of plain printable characters are opened; anything else is refused with one warning.
// The address reaches the desktop's opener as one element of an argument vector
// (`xdg-open URL`, started with posix_spawnp, never through a shell). Until the run installs
// that launcher (a windowed game does), an address is only logged: tests and headless runs
// never start a browser.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class Links : public System {
public:
    // Starts a program from its argument vector; false, with the reason in `error`, when it could
    // not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    static constexpr std::size_t kLongitudMaxima = 2048;
    static constexpr const char* kOpener = "xdg-open";

    explicit Links(World& world) : world_(world) {}

    // Why `url` would be refused, in a few words ("not an https address"); nullopt for an
    // address that may be opened.
    static std::optional<std::string> refusal(std::string_view url);
    // The argument vector that opens `url`: {"xdg-open", url}.
    static std::vector<std::string> openerArguments(std::string_view url);
    // Opens `url`; false, with one warning, when it is refused or the opener cannot be started.
    bool open(std::string_view url);

    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The desktop's launcher: posix_spawnp of argv[0] with the environment of the game, the child
    // reaped by a thread of its own so that it never lingers.
    static bool spawnDetached(const std::vector<std::string>& argv, std::string& error);
    // Every address opened (or logged) so far in this world, in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    World& world_;
    Launcher launcher_;
    std::vector<std::string> opened_;
};

}  // namespace eng
