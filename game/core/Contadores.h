#pragma once
// The small labels that show what the save store holds: the wallet, the stars earned, the best
// score, and the diamonds. Each sits on the text label it writes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

// Base of the counters: the text label on the same object.
class ContadorBase : public eng::Component {
protected:
    void setText(const std::string& text);
};

// The stardust wallet. The first one to start seeds the wallet of a new game.
class ContadorStardust : public ContadorBase {
public:
    void start() override;
    void ActualizarStardust(bool Pausa);
    ENG_NO_FIELDS(ContadorStardust)
};

// Every star earned in the levels, plus those of the daily gifts.
class ContadorEstrellas : public ContadorBase {
public:
    int AcumEstrellas = 0;
    void awake() override { Actualizar(); }
    // Counts the stars again from the store.
    void Actualizar();
    ENG_FIELDS(ContadorEstrellas, AcumEstrellas)
};

// "BEST SCORE" and the number.
class ContarScoreTotal : public ContadorBase {
public:
    int ContadorScore = 0;
    int ListaScore = 0;
    void start() override;
    ENG_FIELDS(ContarScoreTotal, ContadorScore, ListaScore)
};

// Finds its label; nothing fills it yet.
class ContarDiamantes : public ContadorBase {
public:
    int ContadorDiamantes = 0;
    std::vector<bool> ListaNivelCompletado;
    eng::TextLabel* Label = nullptr;
    void awake() override;
    ENG_FIELDS(ContarDiamantes, ContadorDiamantes)
};

// Refreshes every wallet label of the scene (after a purchase or a paid revive).
void refreshWallets(eng::World& world, bool pausa = false);
// Refreshes every star counter of the scene (after a daily gift).
void refreshStarCounters(eng::World& world);

}  // namespace nuko
