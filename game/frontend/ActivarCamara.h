#pragma once
// Switching the screens of the menu scene. Each screen (a "camera") is one scene object shown or
// hidden as a whole; the header label "LabelCabecera" names the screen shown, and the back
// button "Salir" sits on the header bar.
//
//   ActivarCamara         the back button on "Salir" (other instances are plain screen buttons).
//                         From a planet's level list it goes back to the galaxy ("GALAXY"), and
//                         the next tap goes on to the title screen, hiding the header bar; from
//                         the shop screens it steps back as the shop buttons set its flags.
//   ActivarOtrasCamaras   a plain switch: hide one screen, show another.
//   ActivarCamaraInicial  hides every screen tagged "Camara" when the menu starts.
//   IniciarNiveles        fades the cover image out (1 s, real time) when the menu starts.
//   CamaraActivaBotonSalir  remembers the last one created.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"

namespace nuko {

// Header texts of the screens the back button returns to.
inline constexpr std::string_view kCabeceraGalaxia = "GALAXY";
inline constexpr std::string_view kCabeceraStardust = "STARDUST";  // the weapon shop, where stardust is spent
inline constexpr std::string_view kCabeceraTienda = "SHOP";        // the stardust packs

// The cover images of the menu turn transparent white at the start of a screen.
inline constexpr eng::Color kCoverTransparente{1, 1, 1, 0};

class ActivarCamara : public eng::Component {
public:
    eng::Ref<eng::TextLabel> LabelCabecera;  // the label "LabelCabecera", found when created
    eng::ObjectRef CamaraOrigen;             // the screen shown now
    eng::ObjectRef CamaraDestino;            // the screen a tap shows
    eng::ObjectRef CamaraMenuPrincipal;      // the title screen: CamaraDestino as created
    eng::ObjectRef CamaraGalaxia;
    eng::ObjectRef CamaraItemTienda;
    eng::ObjectRef CamaraItemStardust;
    bool IsMenuPrincipal = true;  // the next step goes to the title screen
    bool llenarMainMenu = false;  // the next tap turns into a return to the title screen
    bool IsTienda = false;
    bool IsStardust = false;
    bool IsStart = false;
    eng::Ref<eng::UiImage> FundidoNegro;

    void awake() override;
    void onTapped() override;
    // One step back (also what a tap does, after the llenarMainMenu turn).
    void ActivarCamaraGalaxia();

    ENG_FIELDS(ActivarCamara, LabelCabecera, CamaraOrigen, CamaraDestino, CamaraMenuPrincipal, CamaraGalaxia,
               CamaraItemTienda, CamaraItemStardust, IsMenuPrincipal, llenarMainMenu, IsTienda, IsStardust, IsStart,
               FundidoNegro)

private:
    void cabecera(std::string_view texto);
    void resetBotonTienda();
};

class ActivarOtrasCamaras : public eng::Component {
public:
    eng::ObjectRef CamaraOrigen;
    eng::ObjectRef CamaraDestino;
    bool IsStart = false;
    bool IsQuit = false;  // kept for the scene data; nothing reads it
    eng::Ref<eng::UiImage> FundidoNegro;

    void onTapped() override;

    ENG_FIELDS(ActivarOtrasCamaras, CamaraOrigen, CamaraDestino, IsStart, IsQuit, FundidoNegro)
};

class ActivarCamaraInicial : public eng::Component {
public:
    std::vector<eng::ObjectRef> Camaras;  // the objects tagged "Camara" when the menu starts

    void start() override;

    ENG_FIELDS(ActivarCamaraInicial, Camaras)
};

class IniciarNiveles : public eng::Component {
public:
    bool Fundido = true;
    eng::Ref<eng::UiImage> FundidoNegro;

    void start() override;

    ENG_FIELDS(IniciarNiveles, Fundido, FundidoNegro)
};

class CamaraActivaBotonSalir : public eng::Component {
public:
    // The last one created; reads as missing once it is gone.
    static eng::Ref<CamaraActivaBotonSalir> instance;

    void awake() override;

    ENG_NO_FIELDS(CamaraActivaBotonSalir)
};

// ---- the menu's shared parts, found by name (inactive objects too: the header bar is hidden
// on the title screen)

eng::TextLabel* buscarCabecera(eng::World& world);
ActivarCamara* buscarBotonSalir(eng::World& world);

}  // namespace nuko
