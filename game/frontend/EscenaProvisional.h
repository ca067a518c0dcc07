#pragma once
// A stand-in for scenes to come (cutscenes, credits, arrivals not built yet): it shows its text
// on the text label of its object and, after TiempoDelay seconds of game time or at the first
// tap anywhere, loads build index NivelACargar, once.

#include <string>

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class EscenaProvisional : public eng::Component {
public:
    std::string Texto;     // shown on the label
    int NivelACargar = 1;
    float TiempoDelay = 3;

    void start() override;
    void update() override;
    eng::Routine Delay();
    void Cargar();

    ENG_FIELDS(EscenaProvisional, Texto, NivelACargar, TiempoDelay)

private:
    bool cargado_ = false;
};

}  // namespace nuko
