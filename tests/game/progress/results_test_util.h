#pragma once
// What the results panels of the on-foot levels and of the flight stages share, built in code as
// the scenes build it: three star places with their coloured stars, the gem place with its
// coloured gem, four labels, and the star sound.

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "tests/game/game_test_util.h"

namespace nuko::results_test {

inline constexpr eng::Vec3 kFuera{0, -10, 0};  // where the coloured stars and gem wait

struct PanelEstrellas : game_test::Escena {
    std::array<eng::Object*, 3> lugar{}, color{};
    eng::Object* gema = nullptr;
    eng::Object* gemaColor = nullptr;
    std::array<eng::TextLabel*, 4> labels{};
    eng::Vec3 inicioEstrella{};

    // Under `panel`: the star places (growing from left to right), the coloured stars waiting
    // at kFuera at scale `estrella`, the gem place, the coloured gem at scale `gemaEscala`,
    // and the labels showing "-".
    void crearEstrellas(eng::Object* panel, eng::Vec3 estrella, eng::Vec3 gemaEscala) {
        inicioEstrella = estrella;
        for (int i = 0; i < 3; ++i) {
            lugar[i] = world.createObject("Estrella" + std::to_string(i + 1), panel);
            lugar[i]->setLocalPosition({float(i + 1), 2, 0});
            lugar[i]->setLocalScale({0.6f + 0.1f * float(i), 0.6f + 0.1f * float(i), 1});
            color[i] = world.createObject("EstrellaColor" + std::to_string(i + 1), panel);
            color[i]->setLocalPosition(kFuera);
            color[i]->setLocalScale(estrella);
        }
        gema = world.createObject("Gema", panel);
        gema->setLocalPosition({5, 2, 0});
        gemaColor = world.createObject("GemaColor", panel);
        gemaColor->setLocalPosition(kFuera);
        gemaColor->setLocalScale(gemaEscala);
        for (int i = 0; i < 4; ++i) {
            labels[i] = world.createObject("Label" + std::to_string(i), panel)->add<eng::TextLabel>();
            labels[i]->text = "-";
        }
    }

    // Hands the places, stars, gem, labels and star sound to a results behaviour.
    template <class Resultado>
    void conectarEstrellas(Resultado& est) const {
        est.Estrella1 = lugar[0];
        est.Estrella2 = lugar[1];
        est.Estrella3 = lugar[2];
        est.EstrellaColor = {color[0], color[1], color[2]};
        est.Gema = gema;
        est.GemaColor = gemaColor;
        for (auto* l : labels) est.LabelEstadisticas.emplace_back(l);
        est.SonidoEstrella = eng::ClipRef("star");
    }

    int sonidos() {
        int n = 0;
        for (const auto& p : world.system<eng::AudioSystem>().engine().log()) n += p.clip == "star";
        return n;
    }
    // Coloured star i has been awarded: it sits on its place and has grown by the place's scale.
    bool otorgada(int i) const {
        eng::Vec3 s = color[i]->localScale(), l = lugar[i]->localScale();
        return color[i]->localPosition() == lugar[i]->localPosition() && std::abs(s.x - (inicioEstrella.x + l.x)) < 1e-4f &&
               std::abs(s.y - (inicioEstrella.y + l.y)) < 1e-4f;
    }
    int otorgadas() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += otorgada(i);
        return n;
    }
};

}  // namespace nuko::results_test
