/*
 * Copies the stored table into text labels whenever the component is enabled or Actualizar() is
 * called. Nothing is cached, so a report made while the screen is up shows only after another
 * call.
 */
#include "game/services/MostrarMarcador.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/services/Marcador.h"

namespace nuko {

namespace {

// A list may be short or hold an unset label; that row is skipped.
void poner(const std::vector<eng::Ref<eng::TextLabel>>& labels, std::size_t i, const std::string& text) {
    if (i < labels.size())
        if (eng::TextLabel* l = labels[i].get()) l->text = text;
}

}  // namespace

void MostrarMarcador::onEnable() { Actualizar(); }

void MostrarMarcador::Actualizar() {
    const std::vector<EntradaMarcador> tabla = leerMarcador(world(), Tablero);
    // The longest list sets the count, so leftover labels are blanked even when the lists differ
    // in length.
    const std::size_t filas = std::max({Puestos.size(), Puntos.size(), Fechas.size()});
    for (std::size_t i = 0; i < filas; ++i) {
        const bool llena = i < tabla.size();
        poner(Puestos, i, llena ? std::to_string(i + 1) : "");
        poner(Puntos, i, llena ? std::to_string(tabla[i].puntos) : "");
        // The date as stored, without its time of day ("2026-12-26 15:27:14").
        poner(Fechas, i, llena ? tabla[i].fecha.substr(0, 10) : "");
    }
    if (Vacio) Vacio->setActive(tabla.empty());
}

ENG_REGISTER(MostrarMarcador, ENG_METHOD(MostrarMarcador, Actualizar));

}  // namespace nuko
