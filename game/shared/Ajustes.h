#pragma once
// The player's settings: music and effects volumes (two mixer buses under the master sound
// switch), fullscreen, vsync and the frame cap that stands in when vsync does not hold, what
// happens in the background, fewer flashes, less shake, and the fly, fire and pause keys and
// pad buttons. They live in the save store under the "Ajuste..." keys (docs/save-data.md);
// this system reads them when it is made and again as each scene loads (so a value written to
// the store some other way, a new game or a store installed later, holds from the next scene
// on), keeps them for the frame loop and the effects that ask on every hit, and writes each
// change at once. A value the store holds that makes no sense (a volume of 300, an unknown key
// name) reads as its default, with one warning.

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace nuko {

struct ValoresAjustes {
    int Musica = 100;   // percent
    int Efectos = 100;  // percent
    bool PantallaCompleta = false;
    bool Vsync = true;
    int LimiteFps = 60;          // frames a second at most when vsync is off or does not hold; 0: none
    bool SilencioEnFondo = false;  // in the background: false pauses (and mutes), true only mutes
    bool DestellosSuaves = false;  // hit flashes and strobing labels toned down
    bool TemblorSuave = false;     // screen and button shakes toned down
    // One key or pad button per action ("" keeps the defaults); pad buttons as "pad a".
    std::string TeclaVolar, TeclaDisparar, TeclaPausa;
    std::string BotonVolar, BotonDisparar, BotonPausa;
    bool operator==(const ValoresAjustes&) const = default;
};

class Ajustes : public eng::System {
public:
    static constexpr int kLimites[] = {30, 60, 120, 144, 240, 0};  // the frame caps offered, in order
    static constexpr float kSacudidaSuave = 0.3f;

    explicit Ajustes(eng::World& world);

    const ValoresAjustes& valores() const { return valores_; }
    // Stores what differs from the values now (one batch) and applies it.
    void cambiar(const ValoresAjustes& nuevos);
    // Reads the store again (after a new game, or a store installed later) and applies.
    void releer();
    // Each scene begins with what the store holds.
    void sceneUnloading(eng::World&) override { releer(); }

    // The store's settings, checked; a message per bad value in `problemas`.
    static ValoresAjustes leer(eng::World& world, std::vector<std::string>* problemas);
    // The key bindings these values make.
    static eng::Bindings teclas(const ValoresAjustes& v);
    // The next frame cap after `limite` in kLimites (wrapping).
    static int siguienteLimite(int limite);
    // How a key name reads on the screen: "Space", "Left Ctrl", "A", "Start", "LB".
    static std::string nombreTecla(const std::string& key);

    // For the effects: a shake's size (1, or kSacudidaSuave), and whether flashes are toned down.
    static float escalaSacudida(eng::World& world);
    static bool destellosSuaves(eng::World& world);

private:
    void aplicar();
    eng::World& world_;
    ValoresAjustes valores_;
};

}  // namespace nuko
