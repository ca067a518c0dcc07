#pragma once
// The results of a flight stage as the ship's parts see them: each ring passed writes its number
// (the stage is rated by the last ring flown through, not by a count), and the empty fuel bar
// ends the stage. The results behaviour on "FinEscena" takes this role.

namespace nuko {

class BonusResults {
public:
    // The number (1 to 3) of the ring just passed.
    virtual void setEstrellas(int numeroAro) = 0;
    // The fuel is gone: the stage ends (called once).
    virtual void ActivarFinal() = 0;

protected:
    ~BonusResults() = default;
};

}  // namespace nuko
