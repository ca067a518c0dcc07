#pragma once
// The first tutorial of level 1. Its object holds the tutorial's triggers and panels:
//
//   Tutorial           on the tutorial's root: while "Tutorial" is 0 it stays (and says so in
//                      the debug log); once the tutorial is finished the whole tutorial goes, so
//                      a player who finished it never sees it again.
//   TriggerTutorial    a trigger on the way: Nuko entering it shows its panel and stops the game.
//   AnimarTutorial     on a panel: it takes the touches from Nuko and hides the pause button; a
//                      second later (real time: the game is stopped) it shows the panel's
//                      continue button, or (GUI2) closes the panel at the next touch or Space.
//   ContinuarTutorial  on a continue button: a touch that begins on the left half closes the
//                      panel; on the last page (IsTutorial3) one on the right half finishes the
//                      tutorial for good ("Tutorial" = 1) and closes it.
//
// Closing gives the game its clock, Nuko his touches and the pause button back.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Tutorial : public eng::Component {
public:
    void start() override;
    ENG_NO_FIELDS(Tutorial)
};

class TriggerTutorial : public eng::Component {
public:
    eng::ObjectRef GuiTutorial;
    eng::ClipRef ClipDesplazar;

    void onTriggerEnter(eng::Collider& other) override;
    ENG_FIELDS(TriggerTutorial, GuiTutorial, ClipDesplazar)
};

class ContinuarTutorial : public eng::Component {
public:
    eng::ObjectRef GuiTutorial;
    eng::ClipRef ClipCerrarMenu;
    bool IsTutorial3 = false;

    void update() override;
    ENG_FIELDS(ContinuarTutorial, GuiTutorial, ClipCerrarMenu, IsTutorial3)
};

class AnimarTutorial : public eng::Component {
public:
    eng::ObjectRef BotonContinuar;
    bool GUI2 = false;
    eng::ClipRef ClipCerrarMenu;
    float Tiempo = 0;  // the real time the continue button shows at
    bool Started = false;

    static constexpr float kEspera = 1;        // seconds of real time before it can be closed
    static constexpr float kRetiro = 0.3f;     // a closed GUI2 panel goes this long after

    void start() override;
    void update() override;
    ENG_FIELDS(AnimarTutorial, BotonContinuar, GUI2, ClipCerrarMenu)
};

// Nuko's jet pack and weapon touches on or off (what a tutorial panel takes away).
void tactilTutorial(eng::World& world, bool on);

}  // namespace nuko
