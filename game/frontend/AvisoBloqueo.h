#pragma once
// The answer of a locked level button to a tap: the button shakes, the padlock rattles and the
// level list's notice line says what opens the level ("Finish level 1 first") for a few
// seconds. It sits beside the button's LoadScene and does nothing while that one is open: the
// tap of an open level is LoadScene's alone.
//
// The notice line is shared by the buttons of one list; a button clears it only while it still
// shows that button's own words, and whenever the button leaves the screen.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class AvisoBloqueo : public eng::Component {
public:
    eng::Ref<eng::TextLabel> Aviso;  // the list's notice line
    std::string TextoAviso;          // what opens the level
    eng::ClipRef SonidoCandado;      // the padlock's rattle
    float TiempoAviso = 2.5f;        // seconds the words stay (real time)
    float Sacudida = 12;             // pixels the button swings to each side
    float TiempoSacudida = 0.45f;    // seconds of the shake (real time)

    void onTapped() override;
    void update() override;
    void onDisable() override;

    ENG_FIELDS(AvisoBloqueo, Aviso, TextoAviso, SonidoCandado, TiempoAviso, Sacudida, TiempoSacudida)

private:
    void terminarSacudida();
    void borrarAviso();

    bool sacudiendo_ = false, avisando_ = false;
    float sacudida_ = 0, aviso_ = 0;  // seconds left of each
    eng::Vec3 reposo_{};  // the button's own place, kept while it shakes
};

}  // namespace nuko
