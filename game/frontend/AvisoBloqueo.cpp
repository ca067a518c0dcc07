#include "game/frontend/AvisoBloqueo.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/Ajustes.h"
#include "game/shared/GameAudio.h"
#include "game/frontend/LoadScene.h"

namespace nuko {

namespace {

constexpr float kVaivenes = 4;  // swings to and fro in one shake

bool bloqueado(const AvisoBloqueo& a) {
    const LoadScene* nivel = a.get<LoadScene>();
    return nivel && !nivel->NivelDesbloqueado;
}

}  // namespace

const std::string& AvisoBloqueo::textoParaBloqueado() const {
    const AvisoBloqueo* primero = this;
    // A list has a handful of levels; the bound only guards a row that data made circular.
    for (int i = 0; i < 64; ++i) {
        const AvisoBloqueo* antes = primero->Anterior.get();
        if (!antes || !bloqueado(*antes)) break;
        primero = antes;
    }
    return primero->TextoAviso;
}

void AvisoBloqueo::onTapped() {
    if (!bloqueado(*this)) return;
    if (!sacudiendo_) reposo_ = object().localPosition();
    sacudiendo_ = true;
    sacudida_ = TiempoSacudida;
    playAtCamera(world(), SonidoCandado);
    if (Aviso) {
        // The line is this button's now: the others sharing it leave it alone when their time is up.
        for (AvisoBloqueo* otro : world().findAllOfType<AvisoBloqueo>())
            if (otro != this && otro->Aviso.get() == Aviso.get()) otro->avisando_ = false;
        Aviso->text = textoParaBloqueado();
        avisando_ = true;
        aviso_ = TiempoAviso;
    }
}

void AvisoBloqueo::update() {
    const float dt = world().unscaledDeltaTime();
    if (sacudiendo_) {
        sacudida_ -= dt;
        if (sacudida_ <= 0) {
            terminarSacudida();
        } else {
            // A swing that dies away: full at the tap, nothing at the end.
            const float hecho = 1 - sacudida_ / TiempoSacudida;
            const float x = Sacudida * Ajustes::escalaSacudida(world()) * (1 - hecho) *
                            std::sin(hecho * kVaivenes * 2 * 3.14159265f);
            object().setLocalPosition({reposo_.x + x, reposo_.y, reposo_.z});
        }
    }
    if (avisando_) {
        aviso_ -= dt;
        if (aviso_ <= 0) borrarAviso();
    }
}

void AvisoBloqueo::onDisable() {
    terminarSacudida();
    borrarAviso();
}

void AvisoBloqueo::terminarSacudida() {
    if (!sacudiendo_) return;
    sacudiendo_ = false;
    object().setLocalPosition(reposo_);
}

void AvisoBloqueo::borrarAviso() {
    if (!avisando_) return;
    avisando_ = false;
    if (Aviso) Aviso->text.clear();
}

ENG_REGISTER(AvisoBloqueo);

}  // namespace nuko
