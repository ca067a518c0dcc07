// Colour, alpha and scale: the colour blink on labels and sprites (and its toned-down form), the
// fades of a light and of the level's name, the swing of a menu element and its curve, the
// swell, pop and shake of a scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/animated_sprite.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/Ajustes.h"
#include "game/effects/Escalas.h"
#include "game/effects/Fundidos.h"
#include "game/effects/PingPongUI.h"
#include "game/effects/RandomizeColorLabel.h"
#include "game/effects/RandomizeColorSprite.h"
#include "tests/game/effects/effects_test_util.h"

namespace nuko::effects_test {
namespace {

// Reads the settings in force, changes the two flags and hands the whole set back, so the other
// settings keep their values. Both flags are written on each call: a test that wants one of them
// passes false for the other.
void ajustar(eng::World& w, bool destellosSuaves, bool temblorSuave) {
    ValoresAjustes v = w.system<Ajustes>().valores();
    v.DestellosSuaves = destellosSuaves;
    v.TemblorSuave = temblorSuave;
    w.system<Ajustes>().cambiar(v);
}

// ---- the colour blink

struct CasoBlink {
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores, as gtest demands.
    const char* nombre;
    // Adds what is painted and the blink; gives the colour painted.
    std::function<eng::Color*(eng::Object&)> crear;
};

// The parametrised tests are registered as Efectos/Parpadeo, so the plain TEST further down that
// also says Parpadeo forms a suite of its own and does not need this fixture.
class Parpadeo : public ::testing::TestWithParam<CasoBlink> {};

// Each frame lasts exactly one fixed step, so a count of frames is a count of physics steps.
// Frames of kDt are shorter than a step, and some of them would carry none.
void pasos(eng::World& w, int n) {
    for (int i = 0; i < n; ++i) w.frame(eng::World::kFixedDeltaTime);
}

TEST_P(Parpadeo, ANewColourInRangeEveryFivePhysicsSteps) {
    eng::World w;
    eng::Color* color = GetParam().crear(*w.createObject("Prop"));
    // Stops one step short of the first change. The loop then checks the change on steps 5, 10 and
    // 15, and after each one runs four more steps in which the colour must hold.
    pasos(w, 4);
    EXPECT_EQ(*color, eng::Color::white());
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const eng::Color antes = *color;
        pasos(w, 1);
        EXPECT_NE(*color, antes);
        // Only red, green and blue are drawn from the range; alpha is checked apart because it has
        // to stay at exactly 1, or the blink would also make the prop see-through.
        for (float v : {color->r, color->g, color->b}) {
            EXPECT_GE(v, ColorAleatorio::kMinimo);
            EXPECT_LE(v, ColorAleatorio::kMaximo);
        }
        EXPECT_EQ(color->a, 1);
        const eng::Color ahora = *color;
        pasos(w, 4);
        EXPECT_EQ(*color, ahora);
    }
}

TEST_P(Parpadeo, WithFewerFlashesItGlowsASteadyGold) {
    eng::World w;
    // The setting is in place before the blink is added, so the steady gold is due from the first
    // change. The loop looks after steps 5, 10, 15 and 20, the moments at which a normal blink
    // would have changed colour.
    ajustar(w, true, false);
    eng::Color* color = GetParam().crear(*w.createObject("Prop"));
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        pasos(w, 5);
        EXPECT_EQ(*color, ColorAleatorio::kOroFijo);
    }
}

// Each maker adds what draws before the blink that tints it, and returns the address of the
// drawer's own colour. That lets one test body watch three unrelated component types; the pointer
// holds for as long as the component lives.
INSTANTIATE_TEST_SUITE_P(Efectos, Parpadeo,
                         ::testing::Values(CasoBlink{"Label",
                                                     [](eng::Object& o) {
                                                         auto* l = o.add<eng::TextLabel>();
                                                         o.add<RandomizeColorLabel>();
                                                         return &l->color;
                                                     }},
                                           CasoBlink{"Sprite",
                                                     [](eng::Object& o) {
                                                         auto* s = o.add<eng::SpriteRenderer>();
                                                         o.add<RandomizeColorSprite>();
                                                         return &s->color;
                                                     }},
                                           CasoBlink{"AnimatedSprite",
                                                     [](eng::Object& o) {
                                                         auto* s = o.add<eng::AnimatedSprite>();
                                                         o.add<RandomizeColorAnimatedSprite>();
                                                         return &s->color;
                                                     }}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The two sprite blinks differ when switched off: the animated sprite keeps its last random
// colour, while the plain sprite goes back to white. Both are compared with no frame run in
// between, so the reset has to happen inside setEnabled. The ten steps that follow cover two
// periods of the blink.
TEST(Parpadeo, OnlyTheKeptInStepSpriteTurnsWhiteWhenSwitchedOff) {
    eng::World w;
    auto* a = w.createObject("A")->add<eng::AnimatedSprite>();
    auto* pa = a->object().add<RandomizeColorAnimatedSprite>();
    auto* s = w.createObject("S")->add<eng::SpriteRenderer>();
    auto* ps = s->object().add<RandomizeColorSprite>();
    pasos(w, 5);
    const eng::Color ca = a->color;
    // Without a real tint here, the later check for white would pass even if switching off did
    // nothing.
    ASSERT_NE(s->color, eng::Color::white());
    pa->setEnabled(false);
    ps->setEnabled(false);
    EXPECT_EQ(a->color, ca);
    EXPECT_EQ(s->color, eng::Color::white());
    pasos(w, 10);
    EXPECT_EQ(s->color, eng::Color::white()) << "off, it blinks no more";
}

// ---- fades

struct CasoLuz {
    const char* nombre;
    // Adds the component that draws the light and returns its colour; AnimarLuz then has to find
    // that component on the same object, whichever type it is.
    std::function<eng::Color*(eng::Object&)> dibujo;
};

class Luz : public ::testing::TestWithParam<CasoLuz> {};

// From 0 to 1 at 0.45 a second: lit 2.2 s after it starts, on whatever draws it.
TEST_P(Luz, ALightComesOnAtItsRateAndStaysLit) {
    Escena e;
    eng::Object* o = e.world.createObject("Luz");
    eng::Color* c = GetParam().dibujo(*o);
    // A fade that went on from this alpha instead of from 0 would reach 0.6 + 0.45 and be fully
    // lit after a second, so the 0.45 expected below shows that it starts from nothing.
    c->a = 0.6f;
    auto* luz = o->add<AnimarLuz>();
    e.hasta(1.0);
    EXPECT_NEAR(c->a, 0.45f, 0.02f);
    EXPECT_TRUE(luz->isLuz);
    // The fade needs 1 / 0.45 = 2.22 s, so this leaves a few frames to spare. The alpha is
    // compared exactly because the last step has to land on 1 and not go past it.
    e.hasta(2.3);
    EXPECT_EQ(c->a, 1);
    EXPECT_FALSE(luz->isLuz) << "the effect has stopped";
}

INSTANTIATE_TEST_SUITE_P(Efectos, Luz,
                         ::testing::Values(CasoLuz{"UiImage", [](eng::Object& o) { return &o.add<eng::UiImage>()->color; }},
                                           CasoLuz{"Sprite", [](eng::Object& o) { return &o.add<eng::SpriteRenderer>()->color; }},
                                           CasoLuz{"Label", [](eng::Object& o) { return &o.add<eng::TextLabel>()->color; }}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Fundidos, ALightThatIsNotALightIsLeftAlone) {
    Escena e;
    eng::Object* o = e.world.createObject("Luz");
    auto* img = o->add<eng::UiImage>();
    img->color.a = 0.6f;
    auto* luz = o->add<AnimarLuz>();
    // Cleared before any frame has run, so the alpha must keep its 0.6 and not even be set to 0
    // for the start of a fade.
    luz->isLuz = false;
    e.hasta(1.0);
    EXPECT_EQ(img->color.a, 0.6f);
    // Switched off half-way, it stops where it is.
    auto* otra = e.world.createObject("Otra")->add<eng::UiImage>();
    auto* luz2 = otra->object().add<AnimarLuz>();
    e.hasta(2.0);
    // This light began at about 1 s, so a second later it stands near 0.45. Left running it would
    // be fully lit by about 3.2 s, which is why looking again at 4 s proves that it stopped.
    luz2->isLuz = false;
    e.frames(2);
    const float a = otra->color.a;
    EXPECT_GT(a, 0.3f);
    EXPECT_LT(a, 0.6f);
    e.hasta(4.0);
    EXPECT_EQ(otra->color.a, a);
}

// The level's name: a second's wait, 2 s in, about 1.4 s out, gone about 4.4 s after it starts.
TEST(Fundidos, TheLevelNameFadesInAndOutAndGoesAboutFourAndAHalfSecondsIn) {
    Escena e;
    eng::Object* o = e.world.createObject("NombreNivel");
    auto* label = o->add<eng::TextLabel>();
    // Red and fully clear, so that both the wait, which leaves the colour alone, and the later
    // turn to white can be seen.
    label->color = {1, 0, 0, 0};
    auto* c = o->add<CambiarAlphaLabelLevel>();
    // Tells whether the object still exists. The raw pointers label and c belong to it and must
    // not be read once this turns false.
    eng::ObjectRef vivo = o;
    struct Momento {
        double t;
        float alpha;
    };
    e.hasta(0.95);
    EXPECT_EQ(label->color, (eng::Color{1, 0, 0, 0})) << "untouched for a second";
    // The way in is a straight ramp of 2 s that begins at 1 s: (1.2 - 1) / 2 = 0.1, (2 - 1) / 2 =
    // 0.5, and full at 3 s. The last two moments lie on the quicker way out.
    for (Momento m : {Momento{1.2, 0.1f}, Momento{2.0, 0.5f}, Momento{3.0, 1}, Momento{3.75, 0.5f}, Momento{4.3, 0.1f}}) {
        e.hasta(m.t);
        // Stops the test here if the object went too soon, since the next lines read its
        // components.
        ASSERT_TRUE(vivo) << m.t;
        EXPECT_NEAR(label->color.a, m.alpha, 0.03f) << "at " << m.t << " s";
        EXPECT_EQ(c->Alpha, label->color.a);
        EXPECT_EQ(label->color.r, 1);
        EXPECT_EQ(label->color.g, 1) << "white";
    }
    e.hasta(4.5);
    EXPECT_FALSE(vivo);
}

TEST(Fundidos, ARampLandsOnItsEndAndStandsWithTheClock) {
    struct Caso {
        float v, destino, paso, esperado;
    };
    for (Caso c : {Caso{0, 1, 0.3f, 0.3f}, Caso{0.9f, 1, 0.3f, 1}, Caso{1, 0, 0.25f, 0.75f}, Caso{0.1f, 0, 0.5f, 0},
                   Caso{0.5f, 1, -1, 0.5f}, Caso{0.5f, 0.5f, 0.1f, 0.5f}})
        EXPECT_FLOAT_EQ(acercar(c.v, c.destino, c.paso), c.esperado) << c.v << " -> " << c.destino << " by " << c.paso;
}

// ---- the swing of a menu element

TEST(Curva, APingPongCurveRunsBackPastItsEnd) {
    const std::vector<eng::Vec2> recta{{0, 0}, {1, 1}};
    const std::vector<eng::Vec2> pico{{0, 0}, {0.5f, 1}, {1, 0}};
    struct Caso {
        // Points at one of the curves declared in this test, which therefore have to outlive the
        // loop.
        const std::vector<eng::Vec2>* claves;
        float t, valor;
    };
    const std::vector<eng::Vec2> vacia, una{{0.3f, 0.7f}};
    // Time is folded to and fro over the keys: 1.5 reads as 0.5, 2 as 0, and both 2.25 and -0.25
    // as 0.25. Between two keys the value eases along a half cosine, so a quarter of the way up
    // the straight curve gives 0.5 - 0.5 * cos(45 degrees), about 0.146, and not 0.25. No keys
    // give 0; a single key gives its own value at any time.
    for (Caso c : {Caso{&recta, 0, 0}, Caso{&recta, 0.5f, 0.5f}, Caso{&recta, 1, 1}, Caso{&recta, 1.5f, 0.5f},
                   Caso{&recta, 2, 0}, Caso{&recta, 2.25f, 0.5f - 0.5f * std::cos(0.25f * 3.14159265f)},
                   Caso{&recta, -0.25f, 0.5f - 0.5f * std::cos(0.25f * 3.14159265f)}, Caso{&pico, 0.5f, 1},
                   Caso{&pico, 0.25f, 0.5f}, Caso{&pico, 1.5f, 1}, Caso{&vacia, 0.4f, 0}, Caso{&una, 5, 0.7f}})
        EXPECT_NEAR(evaluarCurva(*c.claves, c.t), c.valor, 1e-4f) << "t " << c.t << ", " << c.claves->size() << " keys";
}

struct CasoSwing {
    TipoMovimiento tipo;
    float inicial, final_;
    // Reads back the one property that tipo drives, so the test body need not know which it is.
    std::function<float(eng::Object&)> leer;
};

class Swing : public ::testing::TestWithParam<CasoSwing> {};

TEST_P(Swing, DrivesItsPropertyFromTheCurve) {
    Escena e;
    eng::Object* o = e.world.createObject("Elemento");
    o->add<eng::UiImage>();
    auto* p = o->add<PingPongUI>();
    p->tipoMovimiento = GetParam().tipo;
    p->valorInicial = GetParam().inicial;
    p->valorFinal = GetParam().final_;
    p->duracionTransicion = 2;  // the timer runs at twice the clock
    const float i = GetParam().inicial, f = GetParam().final_;
    // The first frame shows the curve at 0 before the timer has moved, so the property lags one
    // frame behind the clock. That is why each later time has kDt added.
    e.frames(1);
    EXPECT_FLOAT_EQ(GetParam().leer(*o), i) << "the first frame reads the curve at 0";
    e.hasta(0.25 + kDt);
    // At twice the clock, 0.25 s is 0.5 on the curve, 0.5 s is its end and 1 s is back at its
    // start. The tolerance is a share of the range, so a scale that moves by 0.4 is judged as
    // strictly as a position that moves by 100.
    EXPECT_NEAR(GetParam().leer(*o), eng::lerp(i, f, 0.5f), std::abs(f - i) * 0.03f);
    e.hasta(0.5 + kDt);
    EXPECT_NEAR(GetParam().leer(*o), f, std::abs(f - i) * 0.01f);
    e.hasta(1.0 + kDt);
    EXPECT_NEAR(GetParam().leer(*o), i, std::abs(f - i) * 0.01f) << "and back";
}

INSTANTIATE_TEST_SUITE_P(
    Efectos, Swing,
    ::testing::Values(CasoSwing{TipoMovimiento::posicionArriba, -40, 60,
                                [](eng::Object& o) { return o.get<eng::UiImage>()->anchoredPosition.y; }},
                      CasoSwing{TipoMovimiento::posicionLateral, 100, 20,
                                [](eng::Object& o) { return o.get<eng::UiImage>()->anchoredPosition.x; }},
                      CasoSwing{TipoMovimiento::escala, 1, 1.4f,
                                [](eng::Object& o) {
                                    // Also checks the parts of the scale that the returned number
                                    // does not show: x and y swing together, and z is written as
                                    // 0.
                                    EXPECT_EQ(o.localScale().x, o.localScale().y);
                                    EXPECT_EQ(o.localScale().z, 0);
                                    return o.localScale().x;
                                }},
                      CasoSwing{TipoMovimiento::cambiarAlpha, 0.2f, 1,
                                [](eng::Object& o) { return o.get<eng::UiImage>()->color.a; }}));

// ---- scales

TEST(Escalas, APopToFullSizeAndASwellThatComesBack) {
    Escena e;
    auto* pop = e.prop<AutomaticScale>();
    auto* luz = e.prop<AnimarLuzIntro>({4, 0, 0});
    // Set before the first frame, so that the swell starts from 2 and has to come back to it. The
    // prop stands at x = 4, in view, because AnimarLuzIntro is switched off when it is not seen.
    luz->object().setLocalScale({2, 2, 1});
    e.hasta(0.31);
    EXPECT_EQ(pop->object().localScale(), AutomaticScale::kEscala);
    // The swell peaks 1.5 s after it starts and is back after 3 s; the two extra frames allow for
    // the delay before it starts.
    e.hasta(1.5 + 2 * kDt);
    EXPECT_NEAR(luz->object().localScale().x, 352, 1);
    EXPECT_NEAR(luz->object().localScale().y, 352, 1);
    EXPECT_EQ(luz->object().localScale().z, 1);
    e.hasta(3.0 + 2 * kDt);
    EXPECT_NEAR(luz->object().localScale().x, 2, 1);
}

struct CasoSacudida {
    bool suave;
    float amplitud;  // the widest the shake may go, per unit of PosX and PosY
};

class Sacudida : public ::testing::TestWithParam<CasoSacudida> {};

TEST_P(Sacudida, ShakesWithinItsWidthDiesAwayAndGivesItsScaleBack) {
    Escena e;
    // Chosen before the shake is added, so the whole shake runs with the gentle or the full width.
    ajustar(e.world, false, GetParam().suave);
    eng::Object* o = e.world.createObject("Boton");
    o->setLocalScale({2, 3, 1});
    auto* s = o->add<ShakeCamera>();
    // Held off while the widths are set, so that the shake starts with them when it is switched
    // on.
    s->setEnabled(false);
    s->PosX = 0.5f;
    s->PosY = 1;
    s->setEnabled(true);
    // Keeps the widest offset from the resting scale of 2 and 3 over the first 12 frames, or 0.2
    // s, while the shake is still strong. A single frame could catch it near the middle of its
    // swing.
    float anchoX = 0, anchoY = 0;
    for (int i = 0; i < 12; ++i) {
        e.frames(1);
        anchoX = std::max(anchoX, std::abs(o->localScale().x - 2));
        anchoY = std::max(anchoY, std::abs(o->localScale().y - 3));
        EXPECT_EQ(o->localScale().z, 1);
    }
    EXPECT_LE(anchoX, 0.5f * GetParam().amplitud);
    EXPECT_LE(anchoY, 1 * GetParam().amplitud);
    // The upper bounds alone would also pass for a shake that never moved.
    EXPECT_GT(anchoY, 0.4f * GetParam().amplitud) << "it does shake";
    e.hasta(1.0);
    EXPECT_LT(std::abs(o->localScale().y - 3), 0.05f * GetParam().amplitud) << "died away at the end of the second";
    // Well after the shake is over. The scale is then compared exactly, since switching off must
    // put back the stored scale and not just stop near it.
    e.hasta(1.4);
    s->setEnabled(false);
    EXPECT_EQ(o->localScale(), (eng::Vec3{2, 3, 1}));
    e.frames(5);
    EXPECT_EQ(o->localScale(), (eng::Vec3{2, 3, 1})) << "off, it stays still";
}

// The gentle case takes its bound from the game's own constant, so both the upper and the lower
// limits follow if that constant changes.
INSTANTIATE_TEST_SUITE_P(Efectos, Sacudida,
                         ::testing::Values(CasoSacudida{false, 1}, CasoSacudida{true, Ajustes::kSacudidaSuave}));

}  // namespace
}  // namespace nuko::effects_test
