/*
 * Lets the player pick a shop window and buy the weapon in it. A tap on a window redraws the whole
 * set through the scene's tags, while a press reported to the manager reaches windows through the
 * callbacks they subscribed. The buy button pays through pagar, writes the outcome in its notice
 * and then has each tagged buy button redraw itself. Which weapon counts as equipped is read from
 * the save each time, so no button keeps a copy that could go stale.
 */
#include "game/shop/ClickTienda.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"

namespace nuko {

// ---- the scene's button manager

eng::Ref<ButtonManager> ButtonManager::instance;

void ButtonManager::awake() { instance = this; }

// Tokens start at 1 and go up by one, which leaves 0 free to mean "not subscribed" in ClickTienda.
int ButtonManager::suscribir(Oyente oyente) {
    oyentes_.emplace_back(siguiente_, std::move(oyente));
    return siguiente_++;
}

void ButtonManager::desuscribir(int token) {
    std::erase_if(oyentes_, [token](const auto& o) { return o.first == token; });
}

void ButtonManager::OnInitPressButton(eng::Object* pulsado) {
    // A copy: a window told may go or come meanwhile.
    const auto oyentes = oyentes_;
    for (const auto& [token, oyente] : oyentes) oyente(pulsado);
}

// ---- a window

void mostrarBotonCompra(eng::Object& boton, bool on) {
    // Switches renderers through the whole subtree and leaves the objects' active state alone.
    for (const auto& c : boton.components())
        if (auto* r = dynamic_cast<eng::Renderer*>(c.get())) r->setEnabled(on);
    for (eng::Object* hijo : boton.children()) mostrarBotonCompra(*hijo, on);
}

// Fills in just the references the scene left unset; those already set are kept.
void ClickTienda::awake() {
    if (!SpritePulsado)
        for (eng::Object* hijo : object().children())
            if (hijo->name() == kSpritePulsado) SpritePulsado = hijo->get<eng::UiImage>();
    if (eng::Object* boton = BotonSprite.get()) {
        if (!ColliderBoton) ColliderBoton = boton->get<eng::UiButton>();
        if (!SpriteBoton) SpriteBoton = boton->get<eng::UiImage>();
    }
}

void ClickTienda::onEnable() {
    // Being enabled again must not subscribe twice. With no manager yet the token stays 0, so the
    // next enable tries again.
    if (token_ != 0) return;
    if (ButtonManager* m = ButtonManager::instance.get())
        token_ = m->suscribir([this](eng::Object* pulsado) { Pulsado(pulsado); });
}

void ClickTienda::onDestroy() {
    // The callback holds a bare pointer to this window, so it has to leave the manager's list
    // before the window is gone.
    if (token_ == 0) return;
    if (ButtonManager* m = ButtonManager::instance.get()) m->desuscribir(token_);
    token_ = 0;
}

void ClickTienda::onTapped() {
    // Everything is dimmed and hidden first, this window included; lighting it has to come after,
    // or the sweep would undo it.
    for (eng::Object* item : world().findAllWithTag(Tags::Item))
        if (auto* img = item->get<eng::UiImage>()) img->sprite = shop_ventana;
    for (eng::Object* boton : world().findAllWithTag(Tags::Boton)) mostrarBotonCompra(*boton, false);
    if (eng::UiImage* img = SpritePulsado.get()) img->sprite = shop_ventana_2;
    if (eng::Object* boton = BotonSprite.get()) mostrarBotonCompra(*boton, true);
    if (eng::UiButton* b = ColliderBoton.get()) b->setEnabled(true);
    if (eng::UiImage* img = SpriteBoton.get()) img->setEnabled(true);
}

void ClickTienda::Pulsado(eng::Object* pulsado) {
    // Changes the picture alone: buy buttons stay as they were, unlike after a tap.
    if (eng::UiImage* img = SpritePulsado.get()) img->sprite = pulsado == &object() ? shop_ventana_2 : shop_ventana;
}

// ---- a weapon window's buy button

void ComprarTienda::onEnable() { mostrarEstado(); }

bool ComprarTienda::equipado() const {
    return Accion != AccionEnum::None && SaveData(world()).get(SaveKeys::ShopWeapon) == armaTienda(Accion).clave;
}

void ComprarTienda::mostrarEstado() {
    const bool suyo = equipado();
    if (eng::UiButton* b = get<eng::UiButton>()) {
        const eng::SpriteRef& sprite = suyo ? boton_comprar_bloqueado : boton_comprar_peque;
        // A sprite with no name set leaves the button's current picture in place.
        if (!sprite.name().empty()) b->sprite = sprite;
    }
    if (eng::TextLabel* l = LabelBoton.get()) l->text = std::string(suyo ? kPalabraEquipado : kPalabraComprar);
}

void ComprarTienda::onTapped() {
    if (Accion == AccionEnum::None) return;
    const ArmaTienda& arma = armaTienda(Accion);
    std::string aviso;
    // Tapping the weapon already equipped costs nothing and just repeats the notice.
    if (equipado()) {
        aviso = std::string(arma.nombre) + " is ready for your next level";
    } else {
        const std::string_view clave = arma.clave;
        switch (pagar(world(), arma.precio, [clave](SaveData& save) { save.set(SaveKeys::ShopWeapon, clave); })) {
            case Pago::Hecho: aviso = std::string(arma.nombre) + " is ready for your next level"; break;
            case Pago::SinStardust:
                aviso = "Not enough stardust";
                abrirTiendaStardust(world());
                break;
            case Pago::Rechazado: aviso = "The purchase could not be saved: nothing was taken"; break;
        }
    }
    if (eng::TextLabel* l = Aviso.get()) l->text = aviso;
    // The weapon bought shows as Nuko's, the one it replaced as for sale again.
    for (eng::Object* boton : world().findAllWithTag(Tags::Boton))
        if (ComprarTienda* otro = boton->get<ComprarTienda>()) otro->mostrarEstado();
}

ENG_REGISTER(ButtonManager);
ENG_REGISTER(ClickTienda);
ENG_REGISTER(ComprarTienda);

}  // namespace nuko
