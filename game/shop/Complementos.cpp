/*
 * Sells side guns and the spare heart, and spends that heart during the level. Both buttons follow
 * one path: read what is held, ask entregar to hand over one more if there is room, update the
 * running level, redraw the label, then move the tutorial on. The save is what links shop and
 * level: CorazonReserva copies "ShopCorazon" into Reserva and writes 0 back when the heart is
 * used.
 */
#include "game/shop/Complementos.h"

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/tutorial/Tutorial2.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

namespace {

void mostrarCantidad(const eng::Ref<eng::TextLabel>& label, const eng::ObjectRef& precio, int n, int max) {
    if (eng::TextLabel* l = label.get()) l->text = std::to_string(n) + "/" + std::to_string(max);
    // The price tag shows while there is still room: at 1 of 2 it stays, at 2 of 2 it goes.
    if (eng::Object* p = precio.get()) p->setActive(n < max);
}

// The shop tutorial, when it is on the step `paso` (its goods are free then).
Tutorial2* tutorialEn(eng::World& world, Tutorial2::Paso paso) {
    // Null when the tutorial is done, when the scene has no Tutorial2, or when it is on another
    // step; callers take null to mean the good must be paid for.
    if (!tutorialTiendaActivo(world)) return nullptr;
    Tutorial2* t = world.findOfType<Tutorial2>();
    return t && t->paso() == paso ? t : nullptr;
}

// Hands a good over: free on its tutorial step, paid for otherwise (too little stardust opens
// the stardust store). True when it was handed over.
bool entregar(eng::World& world, bool gratis, int precio, const std::function<void(SaveData&)>& entrega) {
    if (gratis) {
        SaveData save(world);
        entrega(save);
        return true;
    }
    const Pago pago = pagar(world, precio, entrega);
    if (pago == Pago::SinStardust) abrirTiendaStardust(world);
    return pago == Pago::Hecho;
}

}  // namespace

// ---- side guns

void ShopBulletPowerUp::start() {
    if (eng::Object* nuko = world().findWithTag(Tags::Player)) ScriptDisparo = nuko->get<DisparoSelectivoIphone>();
    mostrar();
}

int ShopBulletPowerUp::cantidad() const {
    SaveData save(world());
    // The saved number wins once the key exists, even if it is 0; the controller's count is the
    // fallback, and 0 when there is no controller.
    if (save.has(SaveKeys::ShopBullet)) return save.get(SaveKeys::ShopBullet);
    const DisparoSelectivoIphone* d = ScriptDisparo.get();
    return d ? d->CantidadBullets : 0;
}

void ShopBulletPowerUp::mostrar() { mostrarCantidad(LabelCantidad, EtiquetaPrecio, cantidad(), kMaxBullets); }

void ShopBulletPowerUp::onTapped() {
    const int n = cantidad();
    Tutorial2* paso = tutorialEn(world(), Tutorial2::Paso::Bullet);
    const bool gratis = paso != nullptr;
    bool comprado = false;
    if (n < kMaxBullets)
        comprado = entregar(world(), gratis, Precio, [n](SaveData& save) { save.set(SaveKeys::ShopBullet, n + 1); });
    // Brings the running controller in line with the save. Going from 1 to 2 stores 2, sets
    // ArmaCompl3 and makes the label "2/2"; going from 0 to 1 leaves ArmaCompl3 false.
    if (comprado)
        if (DisparoSelectivoIphone* d = ScriptDisparo.get()) {
            d->CantidadBullets = n + 1;
            d->ArmaCompl2 = true;
            d->ArmaCompl3 = n + 1 >= 2;
            d->PintarSpriteCompl();
        }
    mostrar();
    // Moves on even if nothing was handed over, so a player already holding the maximum is not
    // stuck on this step.
    if (paso) paso->ActivarHeart();
}

// ---- the spare heart

void ShopCorazonPowerUp::start() { mostrar(); }

void ShopCorazonPowerUp::mostrar() {
    mostrarCantidad(LabelCantidad, EtiquetaPrecio, SaveData(world()).get(SaveKeys::ShopCorazon) > 0 ? 1 : 0, 1);
}

void ShopCorazonPowerUp::onTapped() {
    Tutorial2* paso = tutorialEn(world(), Tutorial2::Paso::Heart);
    const bool gratis = paso != nullptr;
    bool comprado = false;
    // A spare already held blocks the sale, so a second tap takes no stardust.
    if (SaveData(world()).get(SaveKeys::ShopCorazon) <= 0)
        comprado = entregar(world(), gratis, Precio, [](SaveData& s) { s.set(SaveKeys::ShopCorazon, 1); });
    // The reserve reads the save at its start, so one already in the scene must read it again to
    // learn of this purchase.
    if (comprado)
        if (auto* reserva = world().findOfType<CorazonReserva>()) reserva->Recargar();
    mostrar();
    if (paso) paso->TerminarTutorial();
}

// ---- in the level

void CorazonReserva::start() {
    Corazones = findOn<DibujadorCorazones>(world(), ObjectNames::DibujadorCorazones);
    Recargar();
}

void CorazonReserva::Recargar() { Reserva = SaveData(world()).get(SaveKeys::ShopCorazon) > 0; }

void CorazonReserva::update() {
    if (!Reserva) return;
    // Acts while Indice is 1 or 2; 0 or less and 3 or more are left alone.
    DibujadorCorazones* h = Corazones.get();
    // A heart lost, Nuko alive, the blink after the hit over.
    if (!h || !h->enabled() || h->Indice <= 0 || h->Indice >= 3 || !h->HitNuko) return;
    // Cleared here and in the save, so later frames stop at the first test and a new Recargar does
    // not bring the heart back.
    Reserva = false;
    SaveData(world()).set(SaveKeys::ShopCorazon, 0);
    h->LlenarCorazon();
}

ENG_REGISTER(ShopBulletPowerUp);
ENG_REGISTER(ShopCorazonPowerUp);
ENG_REGISTER(CorazonReserva, ENG_METHOD(CorazonReserva, Recargar));

}  // namespace nuko
