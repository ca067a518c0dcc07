#pragma once
// A target. Shots tagged "Armas" that reach it are destroyed; a hit brings it down only while its
// `Salud` is 0 or less (scene data: targets that fall to the first hit have Salud 0), awarding
// `Score`. Nuko running into it breaks it and costs him a heart.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class ManejadorBlancos : public eng::Component {
public:
    int Salud = 100;
    int Score = 0;
    eng::TemplateRef Explosion;
    eng::ObjectRef Arma;                   // the weapon template whose Damage a hit records
    int Danyo = 0;                         // taken from Arma when it starts
    eng::ObjectRef ManejadorNivelesArmas;  // the score keeper's object ("ManejadorNiveles" when not given)
    eng::ObjectRef ScriptCorazones;        // the hearts controller's object ("DibujadorCorazones" when not given)

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(ManejadorBlancos, Salud, Score, Explosion, Arma, ManejadorNivelesArmas, ScriptCorazones)

private:
    void golpe();
    void romper();
    bool roto_ = false;
};

}  // namespace nuko
