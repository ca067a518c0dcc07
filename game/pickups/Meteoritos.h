#pragma once
// The named-path meteor: when it comes into view it flies the path drawn for it (its first
// TweenPath), from where it is to the path's start and on through it, over TiempoPath seconds.

#include <string>

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class Meteoritos : public eng::Component {
public:
    float TiempoPath = 12;
    std::string AnimacionPath = "linear";
    std::string TipoLoop = "nothing";  // not a loop kind: the path plays once

    void awake() override { setEnabled(false); }
    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }

    ENG_FIELDS(Meteoritos, TiempoPath, AnimacionPath, TipoLoop)

private:
    bool avisado_ = false;
};

}  // namespace nuko
