#pragma once
// A ship as the level core sees it in the flight stages: through its player controller, steered
// by touches and switched through its role (registered in core_test_util.cpp).

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "game/shared/PlayerControl.h"

namespace nuko::core_test {

class NaveDePrueba : public eng::Component, public PlayerControl {
public:
    bool tactil = true;
    void setTouchControl(bool on) override { tactil = on; }
    void setControlEnabled(bool on) override { setEnabled(on); }
    bool controlEnabled() const override { return enabled(); }
    void restartCountdown(bool) override {}
    void stopMotion() override {}
    ENG_NO_FIELDS(NaveDePrueba)
};

}  // namespace nuko::core_test
