#pragma once
// A magnet: every physics step it pulls the rigid bodies within `m_Radius` of its position plus
// `m_Position` towards that point, strongest at the centre and fading to nothing at the radius.
//
// Our physics has no collision layers, so `m_MagneticLayers` is kept for the scene data but every
// collider counts (as a mask of all layers would).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/serialize.h"

namespace eng {
class Collider;
}

namespace nuko {

class Iman : public eng::Component {
public:
    int m_MagneticLayers = -1;  // all layers
    eng::Vec3 m_Position{};
    float m_Radius = 0;
    float m_Force = 0;

    void fixedUpdate() override;

private:
    std::vector<eng::Collider*> cerca_;  // what the last step's query found, kept for the next

public:
    ENG_FIELDS(Iman, m_MagneticLayers, m_Position, m_Radius, m_Force)
};

}  // namespace nuko
