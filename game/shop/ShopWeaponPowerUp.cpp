/*
 * Runs the weapon shop's single panel, which shows one weapon at a time and sells it. The arrows
 * call ActivarArmaActual, which picks the neighbouring weapon, draws it and marks it as for sale
 * or equipped. A tap pays through cobrar, then arms Nuko and locks the button. Arma is the weapon
 * on show and ArticuloBloqueado the equipped one; comparing them decides the button's state, so
 * mostrarArma must set Arma before DesactivarBoton records it.
 */
#include "game/shop/ShopWeaponPowerUp.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "game/tutorial/Tutorial2.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

void ShopWeaponPowerUp::start() {
    if (eng::Object* nuko = world().findWithTag(Tags::Player)) ScriptDisparo = nuko->get<DisparoSelectivoIphone>();
    if (!SpriteBoton) SpriteBoton = get<eng::UiButton>();
    SaveData save(world());
    // With nothing saved the panel starts as if "none" were stored.
    ArmaInicial = save.has(SaveKeys::ShopWeapon) ? save.get(SaveKeys::ShopWeapon) : std::string(armaTienda(0).clave);
    const std::optional<AccionEnum> inicial = accionDeClave(ArmaInicial);
    if (!inicial) return;  // a name the shop does not sell leaves the panel as it is
    if (*inicial == AccionEnum::None) {
        Arma = 0;
        // One step right from 0 shows weapon 1, the Triple Gun, with its price.
        ActivarArmaActual(true);
        return;
    }
    // The weapon Nuko already has is shown first, locked, so it can't be bought again.
    mostrarArma(int(*inicial));
    DesactivarBoton();
}

void ShopWeaponPowerUp::mostrarArma(int arma) {
    Arma = arma;
    const ArmaTienda& a = armaTienda(arma);
    Accion = a.accion;
    // Indexed by AccionEnum value, so the order must match the enum; None has no picture and keeps
    // the one in place.
    const eng::SpriteRef* sprites[] = {nullptr, &spriteTripleGun, &spriteMachineGun, &spriteFlameThrower, &spriteBallGun,
                                       &spriteSpikeGun};
    if (eng::UiImage* img = spriteWeapon.get())
        if (sprites[int(a.accion)]) img->sprite = *sprites[int(a.accion)];
    if (eng::TextLabel* l = LabelNombre.get()) l->text = std::string(a.nombre);
    if (eng::TextLabel* l = LabelDescripcion.get()) l->text = std::string(a.descripcion);
}

void ShopWeaponPowerUp::mostrarPrecio(bool visible) {
    if (eng::TextLabel* l = LabelStardust.get()) l->setEnabled(visible);
    if (eng::Object* tag = EtiquetaPrecio.get()) tag->setActive(visible);
    if (eng::TextLabel* l = LabelBoton.get()) l->text = std::string(visible ? kPalabraComprar : kPalabraEquipado);
}

void ShopWeaponPowerUp::ActivarArmaActual(bool Derecha) {
    int arma = Arma;
    // The weapons form a ring from 1 to 5: right from 5 gives 1, left from 1 gives 5. The 0 of an
    // empty start is never returned to.
    if (Derecha) arma = arma >= kUltimaArma ? kPrimeraArma : arma + 1;
    else if (arma == 0) return;  // nothing is shown yet: left has nowhere to go
    else arma = arma <= kPrimeraArma ? kUltimaArma : arma - 1;
    mostrarArma(arma);
    if (Arma == ArticuloBloqueado) {
        DesactivarBoton();
        return;
    }
    const ArmaTienda& a = armaTienda(Arma);
    mostrarPrecio(true);
    if (eng::TextLabel* l = LabelStardust.get()) l->text = std::string(a.etiqueta);
    PrecioStardust = a.precio;
    // Undoes the lock left by an equipped weapon shown before; without it the tap on this one
    // would be ignored.
    Locked = false;
    if (eng::UiButton* b = SpriteBoton.get()) b->sprite = boton_comprar_peque;
}

void ShopWeaponPowerUp::DesactivarBoton() {
    Locked = true;
    // Holds a single number, so equipping weapon 3 after weapon 1 puts weapon 1 back on sale when
    // it is next shown.
    ArticuloBloqueado = Arma;
    if (eng::UiButton* b = SpriteBoton.get()) b->sprite = boton_comprar_bloqueado;
    mostrarPrecio(false);
    object().setTag(std::string(Tags::Equipado));
}

void ShopWeaponPowerUp::armarNuko() {
    if (DisparoSelectivoIphone* d = ScriptDisparo.get()) d->ActivarArmaActual();
}

Pago ShopWeaponPowerUp::cobrar(const std::function<void(SaveData&)>& entrega) {
    // Charges the price of the weapon last shown for sale, as ActivarArmaActual left it in
    // PrecioStardust.
    const Pago pago = pagar(world(), PrecioStardust, entrega);
    HayStardust = pago == Pago::Hecho;
    if (pago == Pago::SinStardust) abrirTiendaStardust(world());
    return pago;
}

// With no goods to store, pagar just takes the price from the wallet.
void ShopWeaponPowerUp::RestarStardust() { cobrar(nullptr); }

void ShopWeaponPowerUp::onTapped() {
    // Comes before the lock test and takes no payment, so the gift is given even when the weapon
    // on show is locked.
    if (tutorialTiendaActivo(world())) {
        // The tutorial's gift: the Triple Gun, shown and equipped, whichever weapon was on show.
        SaveData(world()).set(SaveKeys::ShopWeapon, armaTienda(AccionEnum::Triple).clave);
        armarNuko();
        mostrarArma(int(AccionEnum::Triple));
        DesactivarBoton();
        if (auto* tutorial = world().findOfType<Tutorial2>()) tutorial->ActivarBullet();
        return;
    }
    if (Accion == AccionEnum::None || Locked) return;
    const std::string_view clave = armaTienda(Accion).clave;
    // On a short wallet or a refused write Nuko's weapon and the button stay as they are.
    if (cobrar([clave](SaveData& save) { save.set(SaveKeys::ShopWeapon, clave); }) != Pago::Hecho) return;
    armarNuko();
    DesactivarBoton();
}

void CambiarItemPowerUp::start() { ScriptShop = world().findOfType<ShopWeaponPowerUp>(); }

void CambiarItemPowerUp::onTapped() {
    // Any direction other than Derecha steps left.
    if (ShopWeaponPowerUp* shop = ScriptShop.get()) shop->ActivarArmaActual(Direccion == DireccionEnum::Derecha);
}

ENG_REGISTER(ShopWeaponPowerUp, ENG_METHOD(ShopWeaponPowerUp, ActivarArmaActual),
             ENG_METHOD(ShopWeaponPowerUp, DesactivarBoton), ENG_METHOD(ShopWeaponPowerUp, RestarStardust));
ENG_REGISTER(CambiarItemPowerUp);

}  // namespace nuko
