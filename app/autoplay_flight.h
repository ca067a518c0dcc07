#pragma once
// The autoplay pilot in a flight stage (docs/autoplay.md, "In the ship"): it steers the ship
// through the rings and round the meteors by holding the left half of the screen (climb), the
// right half (dive) or neither (level), as a finger or the fly and fire keys do. Every frame it
// plays a few ways of steering over the next 1.5 s forward with the ship's rules against what it
// sees, and acts on the best one's first part. It reads the stage from the screen and never
// writes the game's state.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class World;
class InputSystem;
class Object;
}  // namespace eng

namespace nukoapp {

class FlightPilot {
public:
    FlightPilot();
    ~FlightPilot();
    FlightPilot(const FlightPilot&) = delete;
    FlightPilot& operator=(const FlightPilot&) = delete;

    // Before a frame: the ship is `ship` (the "Player" with the ship controller).
    void steer(eng::World& world, eng::InputSystem& input, eng::Object& ship);
    void liftAll(eng::InputSystem& input);
    // After the frame: rings passed, meteors that cost fuel, the end of the fuel.
    void observe(eng::World& world, eng::Object& ship);

    bool finished() const;
    double finishTime() const;
    // Seconds after the end of the fuel until the stage's results are up and stored.
    static constexpr double kResultsAfter = 3.5;
    int ringsPassed() const;
    int ringsInStage() const;
    int hits() const;
    int presses() const;
    // Report entries of the flight: rings, ringsInStage, climbPresses, divePresses.
    void addTo(nlohmann::json& report) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nukoapp
