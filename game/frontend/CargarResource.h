#pragma once
// Things a scene brings in by name when it starts, so that they are only in memory while they
// are needed.
//
// CargarResource: makes a copy of the resource named StringRecurso where its object stands.
// CargarResource2: gives its object an animated sprite whose clips (and look) are those of the
//   animated sprite of the resource named StringResource; it shows the first frame, plays its
//   clip (the default one, else the first) when it comes on screen and destroys its object when
//   it leaves.
// CargarResourceIntros: gives its object the sprite NombreSprite of the collection
//   NombreCollection; a collection is the common first part of its sprites' names
//   ("nuko" + "idle_1" is the sprite "nuko_idle_1"; no collection: the sprite by its own name).
//   The object is destroyed when it leaves the screen.
// Names that lead nowhere are reported once; the object is then left as it was.

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class CargarResource : public eng::Component {
public:
    std::string StringRecurso;

    void start() override;

    ENG_FIELDS(CargarResource, StringRecurso)
};

class CargarResource2 : public eng::Component {
public:
    std::string StringResource;
    eng::Ref<eng::AnimatedSprite> SpriteBit;  // added at start

    void start() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    ENG_FIELDS(CargarResource2, StringResource)
};

class CargarResourceIntros : public eng::Component {
public:
    std::string NombreCollection;
    std::string NombreSprite;
    eng::Ref<eng::SpriteRenderer> Sprite;  // added when created

    // The sprite's name in our art: "<collection>_<sprite>", or the sprite alone.
    static std::string nombreSprite(const std::string& coleccion, const std::string& sprite);

    void awake() override;
    void onBecameInvisible() override;

    ENG_FIELDS(CargarResourceIntros, NombreCollection, NombreSprite)
};

}  // namespace nuko
