#pragma once
// The skip button of a cutscene: a tap, or a single press of its key or pad button, ends the
// running cutscene at once (once the button has been on screen for the UI's arrival guard).

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class Skip : public eng::Component {
public:
    void onTapped() override;
    // The UI's first Accept only shows the focus ring; on a cutscene, whose only button this
    // is, the first Accept (Enter, Space, a pad's A) presses it as well.
    void update() override;
    ENG_NO_FIELDS(Skip)
};

}  // namespace nuko
