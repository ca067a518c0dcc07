#pragma once
// The loading scene (build index 0). Every pass through it passes on the build index stored
// under "NivelACargar" and stores 1 in its place, so the next pass leads to the menu; the very
// first start of a fresh install plays build index 2 instead. Memory of the scene left behind is
// freed as its objects go, so there is nothing more to collect here.
//
// The cover runs two fades every frame, in this order, on one shared tparam: a fade from black
// while Started, then a fade to black while Fundido. Both begin together. When the fade to black
// reaches 1 first the scene loads then; when the fade from black does, it ends and sets tparam
// back to 0, and the fade to black goes on alone to its end.
//
// Scene objects: the cover image (FundidoNegro; the object "FundidoNegro" when not set).

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

// The black cover of the scene loaders: the given image, else the one on "FundidoNegro" (a
// cover that is missing is reported once; the fade then only keeps its time).
eng::UiImage* fundidoNegro(eng::Component& loader, eng::Ref<eng::UiImage>& cover);
// One step of a loader's fade: tparam grows by `paso` and the cover's alpha follows (1 - tparam
// fading in, tparam fading out). True when tparam has reached 1.
bool pasoFundido(float& tparam, float& alpha, float paso, bool haciaNegro, eng::UiImage* cover);
// The scene names by build index that a loader knows.
struct NombreEscena {
    int indice;
    const char* nombre;
};
// The name of `indice` in the map, or `actual` when the map has none.
std::string nombreDe(const std::map<int, std::string>& nombres, int indice, const std::string& actual);
// A loader's end: stores the build index the loading scene passes on next (`siguiente`) and the
// name of the level being opened (`nombre`) together, then loads build index `escena`.
void cargarEscena(eng::World& world, int siguiente, const std::string& nombre, int escena);

class LimpiarEscena : public eng::Component {
public:
    int Nivel = 0;  // the build index to load
    std::map<int, std::string> NivelesNombre;  // filled at start
    std::string NombreNivel;
    eng::Ref<eng::UiImage> FundidoNegro;
    bool Started = true;
    bool Fundido = false;
    float tparam = 0;
    float alpha = 0;

    static constexpr float kVelocidadFundido = 1.2f;  // tparam per second of game time
    static constexpr int kPrimerNivel = 2;            // played on the very first start
    static constexpr int kMenu = 1;                   // where the next pass goes

    void start() override;
    void update() override;

    ENG_FIELDS(LimpiarEscena, Nivel, NivelesNombre, NombreNivel, FundidoNegro, Started, Fundido, tparam, alpha)
};

}  // namespace nuko
