#pragma once
// The autoplay pilot (nuko --autoplay): plays an on-foot level as a decent player would, to prove
// the level (a flight stage it flies with app/autoplay_flight.h). Every frame it reads what is on screen through the world and its physics queries
// (ground, walls, pits, hazards, enemies and their shots, stardust, pickups), plans how to hold
// the jet pack (app/autoplay_plan.h), and presses and lifts the two halves of the screen through
// the input system, as fingers and the window's keys do. It taps to fire when an enemy is in
// line, and pays a revive when it dies and can afford one. It never reads the level's files and
// never writes the game's state. Its results go into the run's report. docs/autoplay.md.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class World;
class InputSystem;
}  // namespace eng

namespace nukoapp {

class Autoplay {
public:
    Autoplay();
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Before a frame: reads the world, decides, and presses or lifts the pilot's touches.
    void steer(eng::World& world, eng::InputSystem& input);
    // After the frame: hits, deaths, stardust, walls that held Nuko, and the end of the level.
    void observe(eng::World& world);
    // The level is over (rated, or lost with no revive to pay) since at least `seconds` of real
    // time; or there is no level: no Nuko came on screen in the first seconds.
    bool over(double seconds) const;
    // Nuko was there to play.
    bool steered() const;

    // The run so far, for the report (docs/autoplay.md), and one line of it.
    nlohmann::json report() const;
    std::string summary() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nukoapp
