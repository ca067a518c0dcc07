#pragma once
// The answer of a locked level button to a tap: the button shakes, the padlock rattles and the
// level list's notice line says what opens the level ("Finish level 1 first") for a few
// seconds. It sits beside the button's LoadScene and does nothing while that one is open: the
// tap of an open level is LoadScene's alone.
//
// Each button names what opens it ("Finish level 2 first"). Behind a row of locked levels that
// name would be one more padlock, so a button whose level before it (`Anterior`) is locked too
// passes the question down the row and shows the words of the first locked level: the one that
// names a level the player can play now.
//
// The notice line is shared by the buttons of one list: the last button tapped owns it and
// clears it when its time is up, or when it leaves the screen.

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
    eng::Ref<AvisoBloqueo> Anterior; // the level before it in the list; none for the first
    eng::ClipRef SonidoCandado;      // the padlock's rattle
    float TiempoAviso = 2.5f;        // seconds the words stay (real time)
    float Sacudida = 12;             // pixels the button swings to each side
    float TiempoSacudida = 0.45f;    // seconds of the shake (real time)

    void onTapped() override;
    void update() override;
    void onDisable() override;

    // The words for a tap on this locked level: those of the first locked level of its row.
    const std::string& textoParaBloqueado() const;

    ENG_FIELDS(AvisoBloqueo, Aviso, TextoAviso, Anterior, SonidoCandado, TiempoAviso, Sacudida, TiempoSacudida)

private:
    void terminarSacudida();
    void borrarAviso();

    bool sacudiendo_ = false, avisando_ = false;
    float sacudida_ = 0, aviso_ = 0;  // seconds left of each
    eng::Vec3 reposo_{};  // the button's own place, kept while it shakes
};

}  // namespace nuko
