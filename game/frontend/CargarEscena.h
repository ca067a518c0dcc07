#pragma once
// Small loaders that leave a scene at once: the clock is set running again and build index
// NivelACargar is read in the background, replacing this scene when it is ready. Each starts one
// load at most.
//
// CargarEscena: when anything enters the trigger volume of its object.
// CargarEscenaPrueba: when the control bound to OnClick is used.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace eng {
class Collider;
}

namespace nuko {

class CargarEscena : public eng::Component {
public:
    int NivelACargar = 0;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(CargarEscena, NivelACargar)

private:
    bool cargando_ = false;
};

class CargarEscenaPrueba : public eng::Component {
public:
    int NivelACargar = 0;

    void OnClick();

    ENG_FIELDS(CargarEscenaPrueba, NivelACargar)

private:
    bool cargando_ = false;
};

}  // namespace nuko
