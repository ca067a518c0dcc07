#pragma once

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

// Every frame its object sits where `Nuko` is (the star field around the ship, say).
class SeguirNave : public eng::Component {
public:
    eng::ObjectRef Nuko;  // the ship ("Player") when unset

    void start() override;
    void lateUpdate() override;

    ENG_FIELDS(SeguirNave, Nuko)
};

}  // namespace nuko
