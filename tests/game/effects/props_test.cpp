// Props that appear late, play while seen, vanish on a tap or stay across loads; the button and
// its door, the deadly door, the coin; and the credits roll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/ui.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SaveData.h"
#include "game/effects/Apariciones.h"
#include "game/effects/Puertas.h"
#include "game/effects/TranslateArriba.h"
#include "tests/game/effects/effects_test_util.h"
#include "tests/temp_content.h"

namespace nuko::effects_test {
namespace {

// ---- appearing late

struct Vista {
    double t;
    bool visible;
};
struct CasoDemora {
    const char* nombre;
    int retardo;
    bool autoDestruir;
    // Seconds from the moment the prop appears, not from the start; it has no effect when
    // autoDestruir is false.
    float tiempoDestruir;
    std::vector<Vista> vistas;
};

class Demoras : public ::testing::TestWithParam<CasoDemora> {};

// What changes is whether the sprite is switched on. Even with autoDestroy the object itself
// stays, which is why the sprite can still be read after it has been hidden again.
TEST_P(Demoras, DelayActiveHidesThenShowsAndMaybeHidesAgain) {
    Escena e;
    const CasoDemora& c = GetParam();
    auto* d = e.prop<DelayActive>({}, [&c](DelayActive& a) {
        a.tiempoRetardo = c.retardo;
        a.autoDestroy = c.autoDestruir;
        a.tiempoDestroy = c.tiempoDestruir;
    });
    auto* sprite = d->object().get<eng::SpriteRenderer>();
    for (Vista v : c.vistas) {
        e.hasta(v.t);
        EXPECT_EQ(sprite->enabled(), v.visible) << "at " << v.t << " s";
    }
}

// The moments stand just before and after each change. SeVaOtraVez appears at 1 s and goes at 1 +
// 0.5 = 1.5 s, so it is looked at at 1.45 and 1.55. SeQueda also has a time of 1, which would hide
// it at 3 s if it counted; at 6 s it is still there.
INSTANTIATE_TEST_SUITE_P(Efectos, Demoras,
                         ::testing::Values(CasoDemora{"SeQueda", 2, false, 1, {{0.05, false}, {1.95, false}, {2.05, true}, {6, true}}},
                                           CasoDemora{"SeVaOtraVez", 1, true, 0.5f,
                                                      {{0.05, false}, {1.05, true}, {1.45, true}, {1.55, false}, {4, false}}},
                                           CasoDemora{"SinEspera", 0, true, 1, {{0.05, true}, {1.1, false}}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Apariciones, DelayRenderShowsItsHiddenRendererOnTime) {
    Escena e;
    auto* d = e.prop<DelayRender>({}, [](DelayRender& r) { r.TimeDelay = 1.5f; });
    auto* sprite = d->object().get<eng::SpriteRenderer>();
    // The test hides the sprite itself, as a scene would have it, because what is checked here is
    // only the showing.
    sprite->setEnabled(false);
    e.hasta(1.45);
    EXPECT_FALSE(sprite->enabled());
    e.hasta(1.55);
    EXPECT_TRUE(sprite->enabled());
}

TEST(Apariciones, ActivarVisible1PlaysItsParticlesWhileSeen) {
    Escena e;
    auto* a = e.prop<ActivarVisible1>({60, 0, 0}, [](ActivarVisible1& av) {
        // Added before the prop wakes, so the behaviour can already find it then. With playOnAwake
        // off, the emitter can only be playing because the prop was seen.
        auto* p = av.object().add<eng::ParticleEmitter>();
        p->playOnAwake = false;
    });
    auto* p = a->object().get<eng::ParticleEmitter>();
    e.frames(3);
    EXPECT_FALSE(p->isPlaying());
    e.camara->setPosition({60, 0, 0});
    e.frames(1);
    EXPECT_TRUE(p->isPlaying());
    e.camara->setPosition({-60, 0, 0});
    e.frames(1);
    EXPECT_FALSE(p->isPlaying());
}

TEST(Apariciones, ATapDestroysItsTargetAndNothingWithoutOne) {
    Escena e;
    eng::Object* blanco = e.world.createObject("Blanco");
    eng::ObjectRef vivo = blanco;
    eng::Object* boton = e.world.createObject("Boton");
    boton->add<eng::UiButton>();
    boton->add<DestroyObjectOnClick>()->ObjetoDestruir = blanco;
    eng::Object* otro = e.world.createObject("Otro");
    otro->add<eng::UiButton>();
    otro->add<DestroyObjectOnClick>();
    // Clicked first, while the target of the other button still exists, so a button without a
    // target that destroyed something else would be noticed.
    otro->get<eng::UiButton>()->click();
    e.frames(1);
    EXPECT_TRUE(vivo);
    boton->get<eng::UiButton>()->click();
    e.frames(1);
    EXPECT_FALSE(vivo);
    boton->get<eng::UiButton>()->click();  // its target gone: nothing more
    e.frames(1);
}

TEST(Apariciones, DontDestroyOnLoadKeepsItsObjectAcrossALoad) {
    testing_content::TempContent content("efectos");
    // Musica is a child on purpose: Padre is not kept, so to outlive the load the object has to
    // leave its parent. The scenes go into the build list in this order, Uno as 0 and Dos as 1.
    content.scene("Uno", R"({"name": "Padre", "children": [{"name": "Musica", "components": [{"type": "DontDestroyOnLoadScript"}]}]},
                           {"name": "Otro"})")
        .scene("Dos", R"({"name": "Nuevo"})");
    eng::World w(content.root());
    ASSERT_TRUE(w.loadBuildList());
    ASSERT_TRUE(w.loadSceneNow(0)) << w.lastError();
    // Gives the script a frame to run in before the next scene replaces this one.
    w.frame(kDt);
    ASSERT_TRUE(w.loadSceneNow(1)) << w.lastError();
    eng::Object* musica = w.find("Musica");
    ASSERT_NE(musica, nullptr);
    // It now stands at the root, so the loss of Padre did not take it along.
    EXPECT_EQ(musica->parent(), nullptr);
    EXPECT_EQ(w.find("Padre"), nullptr);
    EXPECT_EQ(w.find("Otro"), nullptr);
    EXPECT_NE(w.find("Nuevo"), nullptr);
}

// ---- the button, the doors and the coin

// A level's bare bones for the trigger props: the hearts controller (on an object of another
// name: it is found by its type), Nuko with his hand weapon, and something of his that moves
// into a prop's trigger.
struct Pasillo : Escena {
    // The base class is built first, so world already exists when the save data is made on it.
    SaveData save{world};
    DibujadorCorazones* corazones = nullptr;
    eng::Object* nuko = nullptr;
    eng::SpriteRenderer* spriteNuko = nullptr;
    eng::SpriteRenderer* spriteArma = nullptr;

    Pasillo() {
        world.system<eng::AudioSystem>().open(true);
        corazones = world.createObject("Vidas")->add<DibujadorCorazones>();
        nuko = world.createObject("Nuko");
        nuko->setTag("Player");
        // Nuko starts far from the triggers, which the tests put near x = 0. The other things that
        // get moved start 5 units above or below him, so they do not touch him either.
        nuko->setPosition({-10, 0, 0});
        spriteNuko = nuko->add<eng::SpriteRenderer>();
        spriteNuko->sprite = eng::SpriteRef("nuko_idle_1");
        nuko->add<eng::BoxCollider>();
        eng::Object* arma = world.createObject("ArmaNukoMano", nuko);
        spriteArma = arma->add<eng::SpriteRenderer>();
        spriteArma->sprite = eng::SpriteRef("nuko_weapon_hand");
    }
    // Moves `quien` into `at` and runs two frames (at least one physics step of 0.02 s).
    eng::Object* entrar(eng::Object* quien, eng::Vec3 at) {
        // Two frames make 0.033 s, at least one physics step, so the collider is known at its old
        // place before it moves. The move then counts as coming in from outside.
        frames(2);
        quien->setPosition(at);
        frames(2);
        return quien;
    }
    // Makes something with a collider and the given tag, so that a test can see which tags a prop
    // reacts to. It waits away from the triggers until entrar moves it.
    eng::Object* cosa(const char* tag) {
        eng::Object* o = world.createObject(std::string("Cosa ") + tag);
        o->setTag(tag);
        o->setPosition({-10, 5, 0});
        o->add<eng::BoxCollider>();
        return o;
    }
    // Plays of the clip so far, 0 if it has not been heard. The count only grows, so the tests
    // compare totals.
    int sonado(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
    template <class T, class F>
    T* trigger(eng::Vec3 at, F&& ajustar) {
        // The trigger collider is added before the prop wakes and before ajustar runs, so both can
        // count on it. The word template is needed because the type of t depends on T.
        return prop<T>(at, [&](T& t) {
            t.object().template add<eng::BoxCollider>()->isTrigger = true;
            ajustar(t);
        });
    }
};

TEST(Puertas, NukoOnTheButtonOpensItsDoorWithItsSound) {
    Pasillo p;
    auto* puerta = p.prop<DesactivarPuerta>({5, 0, 0}, [](DesactivarPuerta& d) { d.ValueY = 6; });
    auto* boton = p.trigger<BotonPuerta>({0, -3, 0}, [&](BotonPuerta& b) {
        b.ScriptPuerta = puerta;
        b.ClipDesactivarPuerta = eng::ClipRef("metal");
    });
    // The enemy is left lying on the button for the rest of the first second, long enough for a
    // door wrongly set off to have moved well away from 0.
    p.entrar(p.cosa("Enemigo"), boton->object().position());
    p.hasta(1.0);
    EXPECT_EQ(puerta->object().position().y, 0) << "only Nuko presses it";
    EXPECT_EQ(p.sonado("metal"), 0);
    p.entrar(p.nuko, boton->object().position());
    EXPECT_EQ(p.sonado("metal"), 1);
    // The latest time at which the door can be fully open: it started during the two frames that
    // entrar ran. Half of its 1.5 s earlier it should be about half-way, at 3 of 6, with a wider
    // tolerance for those frames.
    const double abierta = p.world.time() + DesactivarPuerta::kTiempo;
    p.hasta(abierta - 0.75);
    EXPECT_NEAR(puerta->object().position().y, 3, 0.4f);
    p.hasta(abierta + kDt);
    EXPECT_FLOAT_EQ(puerta->object().position().y, 6);
}

// ScriptPuerta is left unset here: the button must still play its clip and must not reach for a
// door.
TEST(Puertas, AButtonWithoutADoorOnlySounds) {
    Pasillo p;
    auto* boton = p.trigger<BotonPuerta>({0, -3, 0}, [](BotonPuerta& b) { b.ClipDesactivarPuerta = eng::ClipRef("metal"); });
    p.entrar(p.nuko, boton->object().position());
    EXPECT_EQ(p.sonado("metal"), 1);
}

TEST(Puertas, TheDeadlyDoorKillsNukoAndOnlyCracklesAtHisShots) {
    Pasillo p;
    auto* puerta = p.trigger<ManejadorPuerta>({0, 0, 0}, [](ManejadorPuerta& m) { m.ClipArmaRayo = eng::ClipRef("zap"); });
    // Each shot gives one crackle on coming in. They stay inside the door afterwards, so the
    // unchanged count after the enemy's turn also shows that staying in does not repeat the sound.
    for (const char* tag : {"ArmaNuko", "Lanzallamas"}) p.entrar(p.cosa(tag), puerta->object().position());
    EXPECT_EQ(p.sonado("zap"), 2);
    p.entrar(p.cosa("Enemigo"), puerta->object().position());
    EXPECT_EQ(p.sonado("zap"), 2);
    EXPECT_EQ(p.world.timeScale(), 1) << "shots and others do not kill";
    EXPECT_TRUE(p.spriteNuko->enabled());

    // Nuko comes last because his death slows the game clock, which would alter the checks on the
    // others.
    p.entrar(p.nuko, puerta->object().position());
    EXPECT_EQ(p.world.timeScale(), 0.5f) << "the hearts controller's death: slow motion";
    EXPECT_FALSE(p.spriteNuko->enabled()) << "and Nuko hidden";
    // The setup gave the door only its clip, so it had to find the hearts, Nuko's sprite and his
    // weapon's sprite by itself.
    EXPECT_EQ(puerta->ScriptCorazones.get(), p.corazones) << "found by its type";
    EXPECT_EQ(puerta->Anim.get(), p.spriteNuko);
    EXPECT_EQ(puerta->AnimArma.get(), p.spriteArma);
    EXPECT_NE(p.spriteArma->color, eng::Color::white()) << "his weapon blinks as hurt";
}

TEST(Puertas, ACoinIsTakenOnceWithASoundThatOutlivesIt) {
    Pasillo p;
    auto* moneda = p.trigger<DestruirMoneda>({0, 0, 0}, [](DestruirMoneda& m) {
        m.Sonido = eng::ClipRef("stardust");
        // The source sits on the coin, which is about to be destroyed, so a sound tied to it could
        // be cut off or lost.
        m.object().add<eng::AudioSource>();
    });
    eng::ObjectRef viva = &moneda->object();
    p.entrar(p.cosa("Enemigo"), moneda->object().position());
    EXPECT_TRUE(viva);
    // Nuko and a second collider of his touch it in the same step.
    eng::Object* otra = p.world.createObject("Otra");
    otra->setTag("Player");
    otra->setPosition({-10, -5, 0});
    otra->add<eng::BoxCollider>();
    p.frames(2);
    // Both are moved with no frame between them, so the coin meets two colliders tagged Player in
    // one step. It must count itself as taken at the first, or the sound would play twice.
    p.nuko->setPosition(moneda->object().position());
    otra->setPosition(moneda->object().position());
    p.frames(2);
    // A destroyed object may still be reachable for a moment, marked as destroyed, so either state
    // will do here. Three frames later the reference itself must be empty.
    ASSERT_TRUE(!viva || viva->isDestroyed()) << "taken at once";
    p.frames(3);
    EXPECT_FALSE(viva);
    EXPECT_EQ(p.sonado("stardust"), 1);
}

// ---- the credits roll

class Creditos : public ::testing::TestWithParam<int> {};

// Build list: 0 the credits, 1 the menu, 2 the scene the first roll leads to.
TEST_P(Creditos, TheRollFadesScrollsAndEndsInItsScene) {
    testing_content::TempContent content("creditos");
    // The order of these calls gives the scenes their numbers in the build list, which
    // EscenaACargar and the checks on sceneIndex rely on.
    content.scene("Credits", R"({"name": "Vacio"})").scene("MainScene", "").scene("Recompensa", "");
    eng::World w(content.root());
    ASSERT_TRUE(w.loadBuildList());
    ASSERT_TRUE(w.loadSceneNow(0)) << w.lastError();
    SaveData save(w);
    // The value saved from earlier rolls, written before the roll is created; it decides which
    // scene follows.
    save.set(SaveKeys::Creditos, GetParam());
    w.system<eng::AudioSystem>().open(true);
    auto* negro = w.createObject("FundidoNegro")->add<eng::UiImage>();
    auto* musica = w.createObject("Musica")->add<eng::AudioSource>();
    eng::Object* texto = w.createObject("Texto");
    auto* panel = texto->add<eng::UiImage>();
    // The start of the climb: the roll adds 920 to it, from -500 up to 420.
    panel->anchoredPosition = {0, -500};
    auto* rollo = texto->add<TranslateArriba>();
    rollo->EscenaACargar = 2;
    rollo->FundidoNegro = negro;
    rollo->AudioJuego = musica;
    auto hasta = [&](double t) {
        while (w.time() + 1e-6 < t) w.frame(kDt);
    };
    hasta(0.5);
    // In the first second the black goes from 1 to 0 while the music rises from 0 to 1, so
    // half-way both stand at 0.5. By 1.1 s both must be exactly at their ends.
    EXPECT_NEAR(negro->color.a, 0.5f, 0.03f);
    EXPECT_NEAR(musica->volume, 0.5f, 0.03f);
    hasta(1.1);
    EXPECT_EQ(negro->color.a, 0);
    EXPECT_EQ(musica->volume, 1);
    hasta(17.5);
    // The climb is steady over 35 s, so half the time gives half the way: -500 + 460 = -40.
    EXPECT_NEAR(panel->anchoredPosition.y, -500 + 920 * 0.5f, 2);
    hasta(35.1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -500 + 920);
    // Saved as soon as the text has stopped, about two seconds before the scene changes.
    EXPECT_EQ(save.get(SaveKeys::Creditos), 1);
    hasta(36.5);
    // After the text stops there is a pause of about a second, then a fade of a second back to
    // black and silence. At 36.5 s that fade is half done, and the credits are still the current
    // scene.
    EXPECT_NEAR(negro->color.a, 0.5f, 0.03f);
    EXPECT_NEAR(musica->volume, 0.5f, 0.03f);
    EXPECT_EQ(w.sceneIndex(), 0);
    hasta(37.1);
    // Only a saved value of exactly 1 leads to the menu; any other goes to the scene in
    // EscenaACargar. After the load just the world and the save data are read, as the objects of
    // the credits scene may be gone.
    EXPECT_EQ(w.sceneIndex(), GetParam() == 1 ? TranslateArriba::kMenu : 2) << "Creditos was " << GetParam();
    EXPECT_EQ(save.get(SaveKeys::Creditos), 1);
}

// 0 stands for a first roll and 1 for a later one. 5 shows that the choice is made on being equal
// to 1, not on being other than 0, and that the value is set to 1 rather than counted up.
INSTANTIATE_TEST_SUITE_P(Efectos, Creditos, ::testing::Values(0, 1, 5));

}  // namespace
}  // namespace nuko::effects_test
