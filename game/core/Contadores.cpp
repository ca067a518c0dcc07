/*
 * Reads totals from the save store and writes them on the label of the same object. Labels do not
 * follow the store by themselves: code that changes the wallet or the stars calls refreshWallets
 * or refreshStarCounters afterwards.
 */
#include "game/core/Contadores.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

void ContadorBase::setText(const std::string& text) {
    if (auto* label = object().get<eng::TextLabel>()) label->text = text;
}

void ContadorStardust::start() {
    // Seeding comes before the read, so a new game's label shows the seeded amount at once.
    SaveData(world()).seedWallet();
    ActualizarStardust(false);
}

void ContadorStardust::ActualizarStardust(bool /*Pausa*/) {
    SaveData save(world());
    setText(std::to_string(save.has(SaveKeys::TotalStardusts.name) ? save.wallet() : 0));
}

void ContadorEstrellas::Actualizar() {
    SaveData save(world());
    // Restarting from 0 keeps repeated refreshes from adding the same stars twice.
    AcumEstrellas = 0;
    for (auto& r : save.get(SaveKeys::DatosRanking)) {
        int stars = rankingStars(r);
        // Entries whose star count is 0 or negative add nothing: 3, -1 and 2 make 5.
        if (stars > 0) AcumEstrellas += stars;
    }
    AcumEstrellas += save.get(SaveKeys::EstrellasDaily);
    setText(std::to_string(AcumEstrellas));
}

void ContarScoreTotal::start() {
    ContadorScore = ListaScore = SaveData(world()).get(SaveKeys::DatosScore);
    setText("BEST SCORE \n" + std::to_string(ContadorScore));
}

void ContarDiamantes::awake() {
    Label = object().get<eng::TextLabel>();
    ListaNivelCompletado.clear();
}

void refreshWallets(eng::World& world, bool pausa) {
    for (auto* c : world.findAllOfType<ContadorStardust>()) c->ActualizarStardust(pausa);
}

void refreshStarCounters(eng::World& world) {
    for (auto* c : world.findAllOfType<ContadorEstrellas>()) c->Actualizar();
}

ENG_REGISTER(ContadorStardust, ENG_METHOD(ContadorStardust, ActualizarStardust));
ENG_REGISTER(ContadorEstrellas, ENG_METHOD(ContadorEstrellas, Actualizar));
ENG_REGISTER(ContarScoreTotal);
ENG_REGISTER(ContarDiamantes);

}  // namespace nuko
