#pragma once
// Where a revived Nuko comes back. While he runs on ground it remembers where he was, a few
// times a second for the last seconds; at a revive it picks the newest of those spots (the
// place he died first) with no spike, lava, enemy or enemy shot near him, so that he is never
// put back inside what killed him.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class PuntoSeguro : public eng::Component {
public:
    float Intervalo = 0.2f;    // seconds between two remembered spots
    int Recuerdos = 40;        // spots kept: the last 8 seconds on ground
    float RadioPeligro = 2.5f;  // nothing that hurts within this distance of his middle

    void start() override;
    void update() override;
    // Where to bring him back, having died at `muerte`: `muerte` itself when it is clear.
    eng::Vec3 Elegir(eng::Vec3 muerte) const;
    bool Despejado(eng::Vec3 pies) const;

    ENG_FIELDS(PuntoSeguro, Intervalo, Recuerdos, RadioPeligro)

private:
    std::vector<eng::Vec3> spots_;  // a ring of Recuerdos spots, next_ the oldest once full
    std::size_t next_ = 0;
    double siguiente_ = 0;  // game time of the next spot
};

}  // namespace nuko
