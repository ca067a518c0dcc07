#pragma once
// The running score of a flight stage, as the ship and its fuel bar drive it: it starts counting
// at "Go" and stops, handing its total to the level's score keeper, when the fuel is gone. The
// score label's behaviour takes this role.

namespace nuko {

class FlightScore {
public:
    virtual void ComenzarScore() = 0;
    virtual void TerminarScore() = 0;

protected:
    ~FlightScore() = default;
};

}  // namespace nuko
