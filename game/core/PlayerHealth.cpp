/*
 * Update() turns the clamped health into a bar length, and draw() uses that length for both the
 * rectangle and the position of the text.
 */
#include "game/core/PlayerHealth.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"

namespace nuko {

void PlayerHealth::start() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void PlayerHealth::update() {
    // A maximum of at least 1 keeps the clamp's bounds in order and the division defined; 25 of
    // 100 gives a quarter of half the screen.
    if (maxHealth <= 0) maxHealth = 1;
    curHealth = std::clamp(curHealth, 0, maxHealth);
    healthBarLength = float(curHealth) / float(maxHealth) * float(eng::kScreenWidth / 2);
}

void PlayerHealth::draw(eng::DrawContext& dc) {
    constexpr eng::Vec2 kEsquina{10, 10};
    constexpr float kAlto = 20;
    dc.fillRect(kEsquina, {healthBarLength, kAlto}, {0, 0, 0, 0.6f});
    eng::TextStyle style;
    style.pixelSize = 16;
    dc.drawText(std::to_string(curHealth) + "/" + std::to_string(maxHealth),
                {kEsquina.x + healthBarLength / 2, kEsquina.y + kAlto / 2}, style);
}

ENG_REGISTER(PlayerHealth);

}  // namespace nuko
