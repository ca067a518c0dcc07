/*
 * Each control works on a copy of the settings: it takes valores(), finds the member its name
 * stands for, changes it there and hands the whole set back with cambiar(). Switches redraw every
 * frame, so they also follow changes made elsewhere; sliders and key buttons redraw when enabled
 * and after their own changes. Key buttons add a wait, held in esperando_, between the tap and the
 * binding.
 */
#include "game/frontend/ControlesAjustes.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/Ajustes.h"

namespace nuko {

namespace {

// Writes only when the text differs, since switches call this every frame. A missing object or
// label is skipped.
void escribir(const eng::ObjectRef& o, const std::string& texto) {
    if (!o) return;
    if (auto* label = o->get<eng::TextLabel>(); label && label->text != texto) label->text = texto;
}

// The switch settings by name; null for a name that is none.
bool* interruptor(ValoresAjustes& v, const std::string& nombre) {
    // The pointer leads into `v` and must not outlive it; writing through it changes nothing
    // stored until `v` goes to cambiar().
    if (nombre == "PantallaCompleta") return &v.PantallaCompleta;
    if (nombre == "Vsync") return &v.Vsync;
    if (nombre == "SilencioEnFondo") return &v.SilencioEnFondo;
    if (nombre == "DestellosSuaves") return &v.DestellosSuaves;
    if (nombre == "TemblorSuave") return &v.TemblorSuave;
    return nullptr;
}

int* volumen(ValoresAjustes& v, const std::string& nombre) {
    if (nombre == "Musica") return &v.Musica;
    if (nombre == "Efectos") return &v.Efectos;
    return nullptr;
}

// The binding of an action on the keyboard or a pad.
std::string* tecla(ValoresAjustes& v, const std::string& accion, bool mando) {
    if (accion == "Volar") return mando ? &v.BotonVolar : &v.TeclaVolar;
    if (accion == "Disparar") return mando ? &v.BotonDisparar : &v.TeclaDisparar;
    if (accion == "Pausa") return mando ? &v.BotonPausa : &v.TeclaPausa;
    return nullptr;
}

// Any other name counts as Fly, so callers must reject unknown names first, as
// TeclaAjuste::mostrar does through tecla().
eng::Action accionDe(const std::string& accion) {
    if (accion == "Disparar") return eng::Action::Fire;
    if (accion == "Pausa") return eng::Action::Pause;
    return eng::Action::Fly;
}

}  // namespace

// ---- switches

void InterruptorAjuste::mostrar() {
    ValoresAjustes v = world().system<Ajustes>().valores();
    bool on = true;
    std::string texto;
    // These two come before the general lookup because their labels are not ON and OFF; `on` stays
    // true, so they keep the SpriteOn picture.
    if (Ajuste == "LimiteFps") {
        texto = v.LimiteFps > 0 ? std::to_string(v.LimiteFps) + " FPS" : "NONE";
    } else if (Ajuste == "SilencioEnFondo") {
        texto = v.SilencioEnFondo ? "MUTE" : "PAUSE";
    } else if (bool* b = interruptor(v, Ajuste)) {
        on = *b;
        texto = on ? "ON" : "OFF";
    } else {
        texto = "?";
    }
    escribir(Texto, texto);
    if (auto* boton = get<eng::UiButton>()) {
        const eng::SpriteRef& sprite = on ? SpriteOn : SpriteOff;
        if (boton->sprite.name() != sprite.name()) boton->sprite = sprite;
    }
}

void InterruptorAjuste::onTapped() {
    Ajustes& ajustes = world().system<Ajustes>();
    ValoresAjustes v = ajustes.valores();
    if (Ajuste == "LimiteFps") v.LimiteFps = Ajustes::siguienteLimite(v.LimiteFps);
    else if (bool* b = interruptor(v, Ajuste)) *b = !*b;
    else {
        world().warn("InterruptorAjuste on \"" + object().name() + "\": no setting named \"" + Ajuste + "\"");
        return;
    }
    ajustes.cambiar(v);
    mostrar();
}

// ---- volumes

void DeslizadorAjuste::onEnable() {
    ValoresAjustes v = world().system<Ajustes>().valores();
    int* vol = volumen(v, Ajuste);
    if (!vol) {
        world().warn("DeslizadorAjuste on \"" + object().name() + "\": no volume named \"" + Ajuste + "\"");
        return;
    }
    // Without notifying, so that showing the stored volume does not come back through Cambiar as a
    // change.
    if (auto* slider = get<eng::UiSlider>()) slider->setValueWithoutNotify(float(*vol));
    mostrar(*vol);
}

// Rounds to the nearest whole percent, then clamps: 79.6 becomes 80, 100.7 becomes 101 and then
// 100. An unknown name is ignored here, as onEnable has already reported it.
void DeslizadorAjuste::Cambiar(float valor) {
    Ajustes& ajustes = world().system<Ajustes>();
    ValoresAjustes v = ajustes.valores();
    int* vol = volumen(v, Ajuste);
    if (!vol) return;
    *vol = std::clamp(int(valor + 0.5f), 0, 100);
    ajustes.cambiar(v);
    mostrar(*vol);
}

void DeslizadorAjuste::mostrar(int valor) { escribir(Texto, std::to_string(valor) + "%"); }

// ---- keys

void TeclaAjuste::mostrar() {
    if (esperando_) {
        escribir(Texto, Mando ? "PRESS A BUTTON" : "PRESS A KEY");
        return;
    }
    ValoresAjustes v = world().system<Ajustes>().valores();
    std::string* t = tecla(v, Accion, Mando);
    if (!t) {
        escribir(Texto, "?");
        return;
    }
    if (!t->empty()) {
        escribir(Texto, Ajustes::nombreTecla(*t));
        return;
    }
    // The defaults of that kind, the first two.
    std::string texto;
    // Counts the names taken; the comma goes before the second only.
    int n = 0;
    const eng::Bindings defaults = eng::Bindings::defaults();
    for (const auto& k : defaults[accionDe(Accion)]) {
        if (eng::isPadKey(k) != Mando || n == 2) continue;
        texto += (n++ ? ", " : "") + Ajustes::nombreTecla(k);
    }
    escribir(Texto, texto);
}

void TeclaAjuste::onTapped() {
    auto& input = world().system<eng::InputSystem>();
    input.captureNextKey(Mando);
    esperando_ = true;
    mostrar();
}

void TeclaAjuste::update() {
    if (!esperando_) return;
    auto& input = world().system<eng::InputSystem>();
    bool terminado = false;
    std::string k = input.takeCaptured(&terminado);
    // Waiting goes on only while the capture is active and unfinished; one ended from elsewhere
    // also clears esperando_, so the label does not stick on the prompt.
    if (!terminado && input.capturing()) return;
    esperando_ = false;
    // An empty key leaves the binding as it was.
    if (!k.empty()) {
        Ajustes& ajustes = world().system<Ajustes>();
        ValoresAjustes v = ajustes.valores();
        if (std::string* t = tecla(v, Accion, Mando)) {
            *t = k;
            ajustes.cambiar(v);
        }
    }
    mostrar();
}

void TeclaAjuste::onDisable() {
    // Cancels only its own wait: the input system is shared, and another button may be capturing.
    if (esperando_) world().system<eng::InputSystem>().cancelCapture();
    esperando_ = false;
}

ENG_REGISTER(InterruptorAjuste);
ENG_REGISTER(DeslizadorAjuste, ENG_METHOD(DeslizadorAjuste, Cambiar));
ENG_REGISTER(TeclaAjuste);

}  // namespace nuko
