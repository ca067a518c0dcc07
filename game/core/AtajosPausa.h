#pragma once
// Pausing without the mouse: the pause action (Escape, a pad's Start, or what the player bound)
// and Back (Escape, a pad's B) tap the level's pause button while it is shown and the resume
// button while the pause panel is up; the game going into the background pauses the level too
// (never resumes it).

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class AtajosPausa : public eng::Component {
public:
    eng::ObjectRef Pausa;     // the pause button "Pause"
    eng::ObjectRef Reanudar;  // the resume button of the pause panel

    void update() override;

    ENG_FIELDS(AtajosPausa, Pausa, Reanudar)
};

}  // namespace nuko
