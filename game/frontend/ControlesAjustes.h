#pragma once
// The controls of the settings panel, one role each, all reading and writing the player's
// settings (game/shared/Ajustes.h) and showing what they hold:
//
// - InterruptorAjuste, on a switch button: a tap flips its setting ("PantallaCompleta",
//   "Vsync", "SilencioEnFondo", "DestellosSuaves", "TemblorSuave") or steps the frame cap
//   ("LimiteFps"); its picture and its label follow.
// - DeslizadorAjuste, on a slider: the music or effects volume ("Musica", "Efectos"), 0 to 100,
//   with a label showing the percentage.
// - TeclaAjuste, on a button: a tap waits for the next key (or pad button, `Mando`) and binds
//   it to its action ("Volar", "Disparar", "Pausa"); its label names what is bound.

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class InterruptorAjuste : public eng::Component {
public:
    std::string Ajuste;
    eng::ObjectRef Texto;  // the label on the switch
    eng::SpriteRef SpriteOn{"ui_switch_on"}, SpriteOff{"ui_switch_off"};

    void onEnable() override { mostrar(); }
    void update() override { mostrar(); }
    void onTapped() override;

    ENG_FIELDS(InterruptorAjuste, Ajuste, Texto, SpriteOn, SpriteOff)

private:
    void mostrar();
};

class DeslizadorAjuste : public eng::Component {
public:
    std::string Ajuste;
    eng::ObjectRef Texto;  // "80%"

    void onEnable() override;
    void Cambiar(float valor);  // the slider's onValueChangedMethod

    ENG_FIELDS(DeslizadorAjuste, Ajuste, Texto)

private:
    void mostrar(int valor);
};

class TeclaAjuste : public eng::Component {
public:
    std::string Accion;  // "Volar", "Disparar", "Pausa"
    bool Mando = false;  // a pad button rather than a key
    eng::ObjectRef Texto;

    void onEnable() override { mostrar(); }
    void onDisable() override;
    void update() override;
    void onTapped() override;

    ENG_FIELDS(TeclaAjuste, Accion, Mando, Texto)

private:
    void mostrar();
    bool esperando_ = false;
};

}  // namespace nuko
