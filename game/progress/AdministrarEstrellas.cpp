/*
 * Turns the class stored for a level slot into sprites on three child images. Enabling the object
 * looks the images up; ActivarEstrella reads the save and repaints them, so calling it again after
 * the class has risen is enough to refresh the stars.
 */
#include "game/progress/AdministrarEstrellas.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

void AdministrarEstrellas::buscarEstrellas() {
    auto hijo = [this](const char* nombre) -> eng::UiImage* {
        eng::Object* o = object().findChild(nombre);
        return o ? o->get<eng::UiImage>() : nullptr;
    };
    Estrella1 = hijo("Estrella1");
    Estrella2 = hijo("Estrella2");
    Estrella3 = hijo("Estrella3");
}

void AdministrarEstrellas::onEnable() { buscarEstrellas(); }

void AdministrarEstrellas::ActivarEstrella() {
    std::string clase = SaveData(world()).ranking(NivelGuardarDatos);
    // An empty entry reads as no class yet; any other text that is no class leaves the stars.
    int coloreadas = clase.empty() ? 0 : rankingStars(clase);
    if (coloreadas < 0) return;
    // Covers a call that comes while no star is known; one star found is enough to skip the
    // search.
    if (!Estrella1 && !Estrella2 && !Estrella3) buscarEstrellas();
    const std::array<eng::UiImage*, 3> estrellas{Estrella1.get(), Estrella2.get(), Estrella3.get()};
    // With "A", worth 2, i = 0 and 1 get starColor and i = 2 gets starGrey.
    for (int i = 0; i < 3; ++i)
        if (estrellas[std::size_t(i)]) estrellas[std::size_t(i)]->sprite = i < coloreadas ? starColor : starGrey;
}

ENG_REGISTER(AdministrarEstrellas, ENG_METHOD(AdministrarEstrellas, ActivarEstrella));

}  // namespace nuko
