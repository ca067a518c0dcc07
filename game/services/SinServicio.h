#pragma once
// The phone's advertising, its local notifications, the analytics tracker and the achievement
// test have no counterpart on the desktop: these behaviours keep their places in the scene data
// and do nothing at all. Nothing is shown, stored or sent (docs/services.md).

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class AdsController : public eng::Component {
public:
    ENG_NO_FIELDS(AdsController)
};

class ComprobarPublicidad : public eng::Component {
public:
    ENG_NO_FIELDS(ComprobarPublicidad)
};

class NotificacionesLocales : public eng::Component {
public:
    ENG_NO_FIELDS(NotificacionesLocales)
};

class Tracker : public eng::Component {
public:
    ENG_NO_FIELDS(Tracker)
};

class GameCenterPruebaLogro : public eng::Component {
public:
    ENG_NO_FIELDS(GameCenterPruebaLogro)
};

}  // namespace nuko
