#pragma once
// One step of a cutscene, as the scene data lists it: the picture, how long it stays, and what
// kind of step it is (the background's colour, a second picture, objects shown with it).

#include <string_view>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

enum class Comportamientos { Nothing, MoveLeft, ChangeBackgroundWhite, ChangeBackgroundRed, SpecialSprite, AddGameObject };
ENG_ENUM(Comportamientos, std::string_view("Nothing"), std::string_view("MoveLeft"),
         std::string_view("ChangeBackgroundWhite"), std::string_view("ChangeBackgroundRed"),
         std::string_view("SpecialSprite"), std::string_view("AddGameObject"))

struct EstructuraCutScene {
    eng::SpriteRef spriteCutScene;
    int tiempoRetardo = 1;  // seconds the picture stays before the background fades in
    eng::SpriteRef spriteEspecial;  // SpecialSprite: the picture that follows for as long again
    std::vector<eng::ObjectRef> spriteConComportamiento;  // AddGameObject: shown with the picture
    Comportamientos tipoComportamiento = Comportamientos::Nothing;

    // A step reads and writes as an object of these; a missing one keeps its default.
    ENG_FIELDS(EstructuraCutScene, spriteCutScene, tiempoRetardo, spriteEspecial, spriteConComportamiento,
               tipoComportamiento)
};

}  // namespace nuko
