#pragma once
// Metal that clangs when Nuko's shots hit it: GolpeHierro for solid metal, GolpeHierroTrigger for
// a metal volume that also swallows the shot.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/physics/collider.h"

namespace nuko {

class GolpeHierro : public eng::Component {
public:
    eng::ClipRef SonidoHierro;
    void onCollisionEnter(const eng::Collision& c) override;
    ENG_FIELDS(GolpeHierro, SonidoHierro)
};

class GolpeHierroTrigger : public eng::Component {
public:
    eng::ClipRef SonidoHierro;
    void onTriggerEnter(eng::Collider& other) override;
    ENG_FIELDS(GolpeHierroTrigger, SonidoHierro)
};

}  // namespace nuko
