/*
 * Makes five component types known to the engine; none has fields or overrides a hook.
 */
#include "game/services/SinServicio.h"

namespace nuko {

ENG_REGISTER(AdsController);
ENG_REGISTER(ComprobarPublicidad);
ENG_REGISTER(NotificacionesLocales);
ENG_REGISTER(Tracker);
ENG_REGISTER(GameCenterPruebaLogro);

}  // namespace nuko
