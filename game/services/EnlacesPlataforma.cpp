/*
 * Both buttons pass their address to the link opener when tapped; the rate button also keeps a
 * saved mark.
 */
#include "game/services/EnlacesPlataforma.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "game/shared/SaveData.h"

namespace nuko {

void FacebookURL::awake() {
    if (SaveData(world()).has(SaveKeys::RateApp)) world().destroy(&object());
}

void FacebookURL::onTapped() {
    if (object().isDestroyed()) return;
    // The mark is stored only after a successful open, so a refusal leaves the button usable.
    if (!world().system<eng::Links>().open(URL)) return;
    SaveData(world()).set(SaveKeys::RateApp, 1);
    world().destroy(&object());
}

void Twitter::onTapped() { world().system<eng::Links>().open(URL); }

ENG_REGISTER(FacebookURL);
ENG_REGISTER(Twitter);

}  // namespace nuko
