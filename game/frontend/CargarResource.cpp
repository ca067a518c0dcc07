/*
 * Fills objects with pictures or copies looked up by name, at start or creation. The animated kind
 * finds a template, copies the fields of its animated sprite onto a new one and keeps that in
 * SpriteBit, which the visibility callback later plays. A failed lookup warns and returns early,
 * so SpriteBit stays empty and that callback does nothing.
 */
#include "game/frontend/CargarResource.h"

#include <exception>

#include "engine/assets/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

namespace {

// The clip an animation library starts with: its default one, else its first.
std::string clipInicial(const eng::AnimatedSprite& s) {
    // A default name that matches no clip falls back to the first clip; a library without clips
    // gives an empty name, which callers must expect.
    if (!s.defaultClip.empty() && s.findClip(s.defaultClip)) return s.defaultClip;
    return s.clips.empty() ? std::string() : s.clips.front().name;
}

}  // namespace

void CargarResource::start() {
    // The world reports a name without a resource.
    world().instantiate(StringRecurso, object().position());
}

void CargarResource2::start() {
    eng::World& w = world();
    const std::string quien = "CargarResource2 on \"" + object().name() + "\": ";
    std::shared_ptr<const eng::TemplateData> recurso;
    try {
        recurso = w.assets().findTemplate(StringResource);
    } catch (const std::exception& e) {
        w.warn(quien + e.what());
        return;
    }
    if (!recurso) {
        w.warn(quien + "there is no resource named \"" + StringResource + "\"");
        return;
    }
    const eng::ComponentData* animacion = nullptr;
    // Only the root's own components are searched; if several are animated sprites, the last one
    // is taken.
    for (const auto& c : recurso->root.components)
        if (c.cls && c.cls->type == typeid(eng::AnimatedSprite)) animacion = &c;
    if (!animacion) {
        w.warn(quien + "the resource \"" + StringResource + "\" has no animated sprite");
        return;
    }
    eng::AnimatedSprite* sprite = object().add<eng::AnimatedSprite>();
    SpriteBit = sprite;
    // A failed read warns but does not return: the new sprite stays, and SpriteBit already points
    // to it.
    try {
        animacion->cls->readFields(animacion->fields, *sprite);
    } catch (const std::exception& e) {
        w.warn(quien + "the animation of \"" + StringResource + "\" could not be read: " + e.what());
    }
    // Its first picture, so that it can be seen coming on screen.
    if (const eng::SpriteClip* clip = sprite->findClip(clipInicial(*sprite)); clip && !clip->frames.empty())
        sprite->sprite = clip->frames.front();
}

void CargarResource2::onBecameVisible() {
    if (auto* sprite = SpriteBit.get()) {
        std::string clip = clipInicial(*sprite);
        if (!clip.empty()) sprite->play(clip);
    }
}

// Runs also when start gave up, so an object left without its animation goes too.
void CargarResource2::onBecameInvisible() { world().destroy(&object()); }

std::string CargarResourceIntros::nombreSprite(const std::string& coleccion, const std::string& sprite) {
    return coleccion.empty() ? sprite : coleccion + "_" + sprite;
}

void CargarResourceIntros::awake() {
    std::string nombre = nombreSprite(NombreCollection, NombreSprite);
    // The empty name is tested by itself because a collection alone would still build a name:
    // "nuko" and "" give "nuko_".
    if (NombreSprite.empty() || !eng::assetExists("sprite", nombre)) {
        world().warn("CargarResourceIntros on \"" + object().name() + "\": there is no sprite \"" + NombreSprite +
                     "\" in the collection \"" + NombreCollection + "\"");
        return;
    }
    eng::SpriteRenderer* sprite = object().add<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef(nombre);
    Sprite = sprite;
}

void CargarResourceIntros::onBecameInvisible() { world().destroy(&object()); }

ENG_REGISTER(CargarResource);
ENG_REGISTER(CargarResource2);
ENG_REGISTER(CargarResourceIntros);

}  // namespace nuko
