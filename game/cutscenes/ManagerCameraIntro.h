#pragma once
// The cutscene player of a story scene. Each step shows its picture on "ImagenPrincipal" for
// tiempoRetardo seconds (twice as long with its second picture), then the background
// "FondoNegro" fades in over 2 s of real time (red, white or black by the step's kind) and,
// unless that was the last step, out again over the next picture. After the last step, or at
// once when LoadNextLevel is called (the skip button), the background covers the screen, the
// music fades out over 2 s, the scene's key is stored as watched and nombreEscena loads.
//
// The last step is the one whose picture is the last step's picture, or the last in the list,
// whichever comes first: a list that ends on a SpecialSprite step still ends.
//
// ClaveVista is the save key stored at the end: each intro stores its own key (the one its level
// button and its replay button read), the other story scenes none (empty).
//
// Scene objects: "FondoNegro", "ImagenPrincipal"; the music is the main camera's audio source.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/cutscenes/EstructuraCutScene.h"

namespace eng {
class UiImage;
class AudioSource;
}  // namespace eng

namespace nuko {

class ManagerCameraIntro : public eng::Component {
public:
    // The manager of the running cutscene (null when none).
    static ManagerCameraIntro* instance;

    std::vector<EstructuraCutScene> spritesEscena;
    int indice = 0;
    bool finEscena = false;
    eng::Ref<eng::UiImage> spriteFondoNegro;
    eng::Ref<eng::UiImage> imagenPrincipal;
    std::string nombreEscena = "MainScene";
    std::string ClaveVista = "IntroBoss01";

    static constexpr float kFundido = 2;        // seconds of real time for each fade of the background
    static constexpr float kVelocidadMusica = 0.5f;  // the end's timer per second

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Ends the cutscene now: the background covers, the music fades, the next scene loads.
    void LoadNextLevel();
    eng::Routine StartIntro();

    bool terminando() const { return terminando_; }
    float alphaFondo() const { return alphaActual_; }

    ENG_FIELDS(ManagerCameraIntro, spritesEscena, indice, nombreEscena, ClaveVista)

private:
    void fundirFondo(Comportamientos tipo, float hacia);
    void mostrarObjetos(const EstructuraCutScene& paso, bool on);

    float alphaDesde_ = 0, alphaHacia_ = 0, alphaActual_ = 0, tiempoFundido_ = kFundido;
    bool terminando_ = false;
    bool cargado_ = false;
    float timer_ = 0;
    eng::Ref<eng::AudioSource> musica_;
};

}  // namespace nuko
