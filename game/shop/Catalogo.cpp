/*
 * Looks weapons up by number or stored name, charges for goods and finds a way into the stardust
 * store.
 */
#include "game/shop/Catalogo.h"

#include "engine/core/world.h"
#include "game/core/Contadores.h"
#include "game/shared/SaveData.h"
#include "game/shop/ActivarCamaraTienda.h"
#include "game/shop/GetMoreStardust.h"

namespace nuko {

const ArmaTienda& armaTienda(int accion) {
    // A number outside the table, such as -1 or 6, gets entry 0 (None, price 0) instead of reading
    // out of bounds.
    if (accion < 0 || accion >= int(kArmasTienda.size())) return kArmasTienda[0];
    return kArmasTienda[std::size_t(accion)];
}

std::optional<AccionEnum> accionDeClave(std::string_view clave) {
    for (const ArmaTienda& a : kArmasTienda)
        if (a.clave == clave) return a.accion;
    return std::nullopt;
}

Pago pagar(eng::World& world, int precio, const std::function<void(SaveData&)>& entrega) {
    SaveData save(world);
    bool pagado = false;
    const bool guardado = save.batch([&] {
        pagado = save.spend(precio);
        if (pagado && entrega) entrega(save);
    });
    // The wallet is tested before the store, so a short wallet gives SinStardust whatever the
    // batch returned. Rechazado means spend succeeded but the batch did not; the counters are then
    // not refreshed.
    if (!pagado) return Pago::SinStardust;
    if (!guardado) return Pago::Rechazado;
    refreshWallets(world);
    return Pago::Hecho;
}

bool abrirTiendaStardust(eng::World& world) {
    if (auto* boton = world.findOfType<GetMoreStardust>()) {
        boton->ActivarTienda();
        return true;
    }
    if (auto* monedas = world.findOfType<ActivarCamaraTiendaMonedas>()) {
        monedas->onTapped();
        return true;
    }
    return false;
}

bool tutorialTiendaActivo(eng::World& world) { return !SaveData(world).has(SaveKeys::Tutorial2); }

}  // namespace nuko
