/*
 * Runs the daily gift from two stored values, the series day and the due flag. Drawing and paying
 * both read them through the same helpers, so what the panel offers and what Cobrar() pays follow
 * one rule. The buttons hold no state: they forward taps to the panel's animation or to DiasDaily.
 */
#include "game/services/PanelDaily.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/core/Contadores.h"
#include "game/services/ControlarDia.h"
#include "game/shared/SaveData.h"

namespace nuko {

void ActivarDaily::OnClick() {
    if (AnimarPowerUp* panel = PanelDaily.get()) panel->AnimarInicio();
}

void DesactivarDaily::OnClick() {
    if (AnimarPowerUp* panel = ScriptPanel.get()) panel->AnimarVuelta(false);
}

namespace {

// The day of the series the store holds, 1 to 5; 0 before the first day check.
int diaDeSerie(const SaveData& save) {
    // A stored day past the series stays on the last one: 7 reads as 5.
    const int day = save.get(SaveKeys::RegaloDaily);
    return day <= 0 ? 0 : std::min(day, ControlarDia::kDiasSerie);
}

// A raised flag without a valid day is no gift, so Cobrar() can index from day - 1.
bool regaloPendiente(const SaveData& save) { return save.get(SaveKeys::ActivarDaily) == 1 && diaDeSerie(save) > 0; }

void activar(const std::vector<eng::ObjectRef>& objects, std::size_t i, bool on) {
    if (i < objects.size() && objects[i]) objects[i]->setActive(on);
}

}  // namespace

void DiasDaily::Actualizar() {
    SaveData save(world());
    const int day = diaDeSerie(save);
    const bool pendiente = regaloPendiente(save);
    for (int d = 1; d <= ControlarDia::kDiasSerie; ++d) {
        activar(Hoy, std::size_t(d - 1), d == day);
        // On day 3 with the gift due, days 1 and 2 are ticked; once it is collected, day 3 is too.
        // Day 0 lights and ticks nothing.
        activar(Cobrado, std::size_t(d - 1), d < day || (d == day && !pendiente));
    }
    if (BotonCobrar)
        if (auto* boton = BotonCobrar->get<eng::UiButton>()) boton->interactable = pendiente;
    if (TextoEstado) TextoEstado->text = pendiente ? TextoCobrar : TextoCobrado;
    if (Aviso) Aviso->setActive(pendiente);
}

bool DiasDaily::Cobrar() {
    SaveData save(world());
    if (!regaloPendiente(save)) return false;
    const int day = diaDeSerie(save);
    // A day without an entry, or with a negative one, pays 0 stars but still clears the flag.
    const int gift = std::size_t(day - 1) < Estrellas.size() ? std::max(Estrellas[std::size_t(day - 1)], 0) : 0;
    const bool paid = save.batch([&] {
        save.set(SaveKeys::EstrellasDaily, save.get(SaveKeys::EstrellasDaily) + gift);
        save.set(SaveKeys::ActivarDaily, 0);
    });
    Actualizar();
    if (paid) refreshStarCounters(world());
    return paid;
}

void CobrarRegaloDaily::onTapped() {
    if (DiasDaily* dias = Regalo.get()) dias->Cobrar();
}

ENG_REGISTER(ActivarDaily, ENG_METHOD(ActivarDaily, OnClick));
ENG_REGISTER(DesactivarDaily, ENG_METHOD(DesactivarDaily, OnClick));
ENG_REGISTER(DiasDaily, ENG_METHOD(DiasDaily, Actualizar));
ENG_REGISTER(CobrarRegaloDaily);

}  // namespace nuko
