#pragma once
// A development aid, not part of the hearts: a health bar with "current/maximum" drawn at the
// top left of the screen.

#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace nuko {

class PlayerHealth : public eng::Renderer {
public:
    int maxHealth = 100;
    int curHealth = 100;
    float healthBarLength = 0;  // pixels: current / maximum of half the screen width

    bool inScreenSpace() const override { return true; }
    void start() override;
    void update() override;
    void draw(eng::DrawContext& dc) override;

    ENG_FIELDS(PlayerHealth, maxHealth, curHealth, sortingOrder)
};

}  // namespace nuko
