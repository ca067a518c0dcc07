#pragma once
// The planets of the galaxy map.
//
//   LoadPlanet            one per planet button: shows the planet open or locked from
//                         "DatosPlaneta" (planet 0 is always open), and a tap opens the
//                         planet's level list, locked or not, pointing the back button back to
//                         the galaxy.
//   LoadPlanetFinal       shows the last planet only once its entry is set.
//   ActivarBrilloPlaneta  lights the glow of the newest open planet whenever it is enabled.
//
// Scene objects: the header label "LabelCabecera" and the back button "Salir" (an
// ActivarCamara), both found by name when not set.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/frontend/ActivarCamara.h"

namespace nuko {

inline constexpr eng::Color kPlanetaAbierto{1, 1, 1, 1};
inline constexpr eng::Color kPlanetaBloqueado{0.5f, 0.5f, 0.5f, 1};

class LoadPlanet : public eng::Component {
public:
    eng::Ref<eng::TextLabel> LabelCabecera;   // the header; "LabelCabecera" when not set
    eng::Ref<eng::TextLabel> LabelPlaneta;    // the planet's name
    eng::Ref<eng::UiImage> Candado;           // padlock
    eng::Ref<eng::UiImage> Estrellas;         // shown while locked, with LabelEstrellas
    eng::Ref<eng::TextLabel> LabelEstrellas;
    eng::Ref<eng::UiImage> SpritePlaneta;     // the button's own image when not set
    int NivelDatos = 0;                       // planet slot of "DatosPlaneta"
    eng::Color coloralpha = eng::Color::white();  // the name's colour while open
    std::string TextoBloqueado;
    std::string TextoDesbloqueado;
    eng::ObjectRef CamaraOrigen;   // the galaxy screen
    eng::ObjectRef CamaraDestino;  // this planet's level list
    eng::Ref<ActivarCamara> CamaraSalirSiguiente;  // the back button; "Salir" when not set
    bool NivelDesbloqueado = false;
    bool Islocked = true;  // read by the bonus stage button

    void awake() override;
    void start() override;
    void onTapped() override;
    // Shows the planet open or locked as the store says now.
    void ComprobarBloqueo();

    ENG_FIELDS(LoadPlanet, LabelCabecera, LabelPlaneta, Candado, Estrellas, LabelEstrellas, SpritePlaneta, NivelDatos,
               coloralpha, TextoBloqueado, TextoDesbloqueado, CamaraOrigen, CamaraDestino, CamaraSalirSiguiente,
               NivelDesbloqueado, Islocked)
};

class LoadPlanetFinal : public eng::Component {
public:
    eng::ObjectRef PlanetaFinal;  // the last planet, shown with all its children while open
    int NivelDatos = 0;

    void start() override;
    void ComprobarBloqueo();

    ENG_FIELDS(LoadPlanetFinal, PlanetaFinal, NivelDatos)
};

class ActivarBrilloPlaneta : public eng::Component {
public:
    std::vector<eng::Ref<eng::UiImage>> BrilloPlaneta;  // one glow per planet, in planet order
    int TotalPlanet = 0;  // the glow lit: the newest open planet

    void onEnable() override;
    void start() override;
    // Enables the glow (it lights the newest planet as it is enabled).
    void ActivarEnable();

    ENG_FIELDS(ActivarBrilloPlaneta, BrilloPlaneta, TotalPlanet)
};

}  // namespace nuko
