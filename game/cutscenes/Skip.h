#pragma once
// The skip button of a cutscene: a tap (or its key or pad button, through the UI) ends the
// running cutscene at once.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class Skip : public eng::Component {
public:
    void onTapped() override;
    ENG_NO_FIELDS(Skip)
};

}  // namespace nuko
