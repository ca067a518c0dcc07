#pragma once
// Something short-lived (a floating score, a spark, a lobbed blob): its object is destroyed
// `nTime` seconds after it starts, and unless `IsLuz` it rises at 3 units a second meanwhile.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class AutoDestruir : public eng::Component {
public:
    float nTime = 1;
    bool IsLuz = false;

    static constexpr float kSubida = 3;

    void start() override;
    void update() override;

    ENG_FIELDS(AutoDestruir, nTime, IsLuz)
};

}  // namespace nuko
