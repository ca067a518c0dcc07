// The player's settings: what the store holds (bad values read as defaults, once each), what a
// change writes and applies (mixer buses, key bindings), the settings controls, that a new game
// keeps them, and the comfort switches on hit flashes and shakes.

#include "game/shared/Ajustes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "engine/store/store_system.h"
#include "game/shared/SaveData.h"
#include "game/enemies/DestelloGolpe.h"
#include "game/frontend/ControlesAjustes.h"

namespace nuko {
namespace {

class AjustesTest : public ::testing::Test {
protected:
    eng::World world;
    SaveData save{world};
    eng::SaveStore& store() { return world.system<eng::StoreSystem>().store(); }
    eng::AudioEngine& audio() { return world.system<eng::AudioSystem>().engine(); }
    // Counts the warnings that contain the text. The tests pass a key's name, so a result of 1
    // shows both that the bad value was reported and that it was reported once.
    int warningsWith(const std::string& text) {
        return int(std::count_if(world.warnings().begin(), world.warnings().end(),
                                 [&](const std::string& w) { return w.find(text) != std::string::npos; }));
    }
};

TEST_F(AjustesTest, AFreshStoreGivesTheDefaultsAndTheDefaultKeys) {
    // Asking for the system is enough for the stored settings to be read and applied; there is no
    // separate load call.
    Ajustes& a = world.system<Ajustes>();
    EXPECT_EQ(a.valores(), ValoresAjustes{});
    EXPECT_EQ(world.system<eng::InputSystem>().bindings(), eng::Bindings::defaults());
    EXPECT_FLOAT_EQ(audio().busVolume(eng::AudioBus::Music), 1.f);
    EXPECT_TRUE(world.warnings().empty());
}

TEST_F(AjustesTest, BadStoredValuesReadAsTheirDefaultsWithOneWarningEach) {
    // The bad values are written before Ajustes is first asked for, so they are in place when it
    // reads the store.
    store().writeInt("AjusteMusica", 300);
    store().writeInt("AjusteEfectos", 40);
    // The limit must be one of the offered steps, so even 59, right next to a valid one, falls
    // back to 60 and is not rounded.
    store().writeInt("AjusteLimiteFps", 59);
    store().writeInt("AjusteVsync", 7);
    store().writeString("AjusteTeclaVolar", "no such key");
    store().writeString("AjusteBotonDisparar", "k");       // a keyboard key where a pad button goes
    store().writeString("AjusteTeclaPausa", "pad start");  // and the other way round
    store().writeString("AjusteBotonVolar", "pad y");
    const ValoresAjustes v = world.system<Ajustes>().valores();
    EXPECT_EQ(v.Musica, 100);
    EXPECT_EQ(v.Efectos, 40) << "a good value next to bad ones stays";
    EXPECT_EQ(v.LimiteFps, 60);
    EXPECT_TRUE(v.Vsync);
    EXPECT_EQ(v.TeclaVolar, "");
    EXPECT_EQ(v.BotonDisparar, "");
    EXPECT_EQ(v.TeclaPausa, "");
    EXPECT_EQ(v.BotonVolar, "pad y");
    for (const char* key : {"AjusteMusica", "AjusteLimiteFps", "AjusteVsync", "AjusteTeclaVolar",
                            "AjusteBotonDisparar", "AjusteTeclaPausa"})
        EXPECT_EQ(warningsWith(key), 1) << key;
    EXPECT_EQ(warningsWith("AjusteEfectos") + warningsWith("AjusteBotonVolar"), 0);
    // Volumes are stored as percentages and reach the buses as fractions: 40 becomes 0.4.
    EXPECT_FLOAT_EQ(audio().busVolume(eng::AudioBus::Effects), 0.4f);
}

TEST_F(AjustesTest, AChangeIsStoredAtOnceAndReachesTheBusesAndTheKeys) {
    Ajustes& a = world.system<Ajustes>();
    ValoresAjustes v = a.valores();
    v.Musica = 30;
    v.TeclaVolar = "k";
    v.BotonPausa = "pad back";
    // cambiar takes the whole set of values, so a change starts from a copy of the current ones.
    // Starting from a fresh ValoresAjustes would put the other settings back to their defaults.
    a.cambiar(v);
    EXPECT_EQ(store().findInt("AjusteMusica"), 30);
    EXPECT_EQ(store().findString("AjusteTeclaVolar"), "k");
    EXPECT_FALSE(store().hasKey("AjusteEfectos")) << "only what changed is written";
    EXPECT_FLOAT_EQ(audio().busVolume(eng::AudioBus::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio().busVolume(eng::AudioBus::Effects), 1.f);

    const eng::Bindings& b = world.system<eng::InputSystem>().bindings();
    // A chosen key replaces all the keyboard keys of its action, and a chosen pad button all its
    // pad buttons, while the other device keeps its defaults. Here "k" is added after the two pad
    // buttons, and for Pause "escape" stays while "pad back" takes the pad's place.
    EXPECT_EQ(b[eng::Action::Fly], (std::vector<std::string>{"pad a", "pad leftshoulder", "k"}))
        << "the new key in place of the keyboard's defaults, the pad's kept";
    EXPECT_EQ(b[eng::Action::Pause], (std::vector<std::string>{"escape", "pad back"}));
    EXPECT_EQ(b[eng::Action::Accept], eng::Bindings::defaults()[eng::Action::Accept]) << "menu keys stay";

    eng::World later;  // the next start reads what was stored
    // This world gets an in-memory store of its own, so the value is written into it by hand,
    // before its Ajustes is asked for.
    later.system<eng::StoreSystem>().install(eng::SaveStore::open(":memory:").store);
    SaveData(later).set(SaveKeys::AjusteMusica, 30);
    EXPECT_EQ(later.system<Ajustes>().valores().Musica, 30);
}

TEST_F(AjustesTest, ANewGameKeepsTheSettings) {
    Ajustes& a = world.system<Ajustes>();
    ValoresAjustes v = a.valores();
    v.Efectos = 20;
    v.PantallaCompleta = true;
    v.BotonVolar = "pad y";
    a.cambiar(v);
    // A value that belongs to the game and not to the settings: its loss shows that Borrar really
    // erased something.
    save.set(SaveKeys::TotalStardusts, 900);
    save.Borrar(0);
    EXPECT_FALSE(save.has(SaveKeys::TotalStardusts));
    EXPECT_EQ(store().findInt("AjusteEfectos"), 20);
    EXPECT_EQ(store().findInt("AjustePantallaCompleta"), 1);
    EXPECT_EQ(store().findString("AjusteBotonVolar"), "pad y");
}

TEST_F(AjustesTest, TheBusesScaleWhatIsPlayingAndMutingKeepsEveryVolume) {
    eng::AudioClip music;
    music.name = "m";
    music.sampleRate = 44100;
    // 44100 samples at 44100 Hz are one second of sound.
    music.samples.assign(44100, 0.1f);
    eng::ClipId clip = audio().addClip(music);
    eng::SourceId s = audio().createSource();
    audio().setClip(s, clip);
    audio().setVolume(s, 0.5f);
    audio().play(s);
    EXPECT_EQ(audio().clipBus(clip), eng::AudioBus::Effects) << "a clip made in code is an effect";
    audio().setBusVolume(eng::AudioBus::Effects, 0.5f);
    // The source's own volume times that of its bus: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio().heardVolume(s), 0.25f);
    // Muting is kept apart from the volumes. Nothing has to be saved or restored around it, and
    // unmuting gives 0.25 again.
    audio().setMuted(true);
    EXPECT_FLOAT_EQ(audio().heardVolume(s), 0.f);
    audio().setMuted(false);
    EXPECT_FLOAT_EQ(audio().heardVolume(s), 0.25f);
    EXPECT_FLOAT_EQ(audio().volume(s), 0.5f);
    audio().setBusVolume(eng::AudioBus::Music, 0.f);
    EXPECT_FLOAT_EQ(audio().heardVolume(s), 0.25f) << "the music bus leaves effects alone";
}

TEST_F(AjustesTest, FewerFlashesSoftenTheHitTintAndLessShakeShrinksShakes) {
    eng::Object* o = world.createObject("Enemy");
    auto* sprite = o->add<eng::SpriteRenderer>();
    tintarGolpe(sprite);
    // With default settings the tint is applied in full and the shake scale is 1, which is the
    // base for the comparison after the change.
    EXPECT_EQ(sprite->color, kTinteGolpe);
    EXPECT_FLOAT_EQ(Ajustes::escalaSacudida(world), 1.f);

    Ajustes& a = world.system<Ajustes>();
    ValoresAjustes v = a.valores();
    v.DestellosSuaves = v.TemblorSuave = true;
    a.cambiar(v);
    tintarGolpe(sprite);
    EXPECT_GT(sprite->color.g, 0.5f) << "a pale red, not the full flash";
    // The soft tint goes 40% of the way from white to the full one. A channel of 0.2 in the full
    // tint would come out as 1 - 0.4 * 0.8 = 0.68, and no channel can fall below 0.6.
    EXPECT_FLOAT_EQ(sprite->color.r, 1 - 0.4f * (1 - kTinteGolpe.r));
    EXPECT_FLOAT_EQ(Ajustes::escalaSacudida(world), Ajustes::kSacudidaSuave);
}

TEST_F(AjustesTest, TheControlsFlipStepSlideAndBind) {
    // Each control is made switched off and woken once its fields are set, as scene data does.
    auto control = [&](const std::string& name) {
        eng::Object* o = world.createDetached(name, nullptr);
        eng::Object* texto = world.createObject(name + "Texto");
        texto->add<eng::TextLabel>();
        return std::pair{o, texto};
    };
    auto [fs, fsTexto] = control("Fullscreen");
    fs->add<eng::UiButton>();
    auto* sw = fs->add<InterruptorAjuste>();
    // Ajuste picks the setting by name, so this string decides what the control reads and writes.
    sw->Ajuste = "PantallaCompleta";
    sw->Texto = fsTexto;
    auto [cap, capTexto] = control("Cap");
    auto* paso = cap->add<InterruptorAjuste>();
    paso->Ajuste = "LimiteFps";
    paso->Texto = capTexto;
    auto [vol, volTexto] = control("Music");
    auto* slider = vol->add<eng::UiSlider>();
    // With a range up to 100 the slider's value is the percentage itself and needs no conversion.
    slider->maxValue = 100;
    // The slider calls its listener by method name, so this text has to match the method of
    // DeslizadorAjuste.
    slider->onValueChangedMethod = "Cambiar";
    auto* des = vol->add<DeslizadorAjuste>();
    des->Ajuste = "Musica";
    des->Texto = volTexto;
    auto [key, keyTexto] = control("FireKey");
    auto* bind = key->add<TeclaAjuste>();
    bind->Accion = "Disparar";
    bind->Texto = keyTexto;
    // Woken last, when all the fields are set, because the controls show their current values once
    // they start.
    for (eng::Object* o : {fs, cap, vol, key}) world.activateNew(o);
    world.frame(1 / 60.f);
    auto text = [](eng::Object* o) { return o->get<eng::TextLabel>()->text; };
    EXPECT_EQ(text(fsTexto), "OFF");
    EXPECT_EQ(text(capTexto), "60 FPS");
    EXPECT_EQ(text(keyTexto), "F, J");

    sw->onTapped();
    // Four taps go from 60 through 120, 144 and 240 to no limit, which is stored as 0. A fifth
    // value past the last is not tried here.
    paso->onTapped();
    paso->onTapped();
    paso->onTapped();
    paso->onTapped();
    EXPECT_EQ(text(fsTexto), "ON");
    EXPECT_EQ(fs->get<eng::UiButton>()->sprite.name(), "ui_switch_on");
    EXPECT_EQ(text(capTexto), "NONE") << "60, 120, 144, 240, none";
    slider->setValue(35);
    EXPECT_EQ(text(volTexto), "35%");

    // The tap just puts the control in waiting; the next key pressed becomes the binding. The key
    // goes down and up with a frame after each, so both changes are seen.
    bind->onTapped();
    EXPECT_EQ(text(keyTexto), "PRESS A KEY");
    auto& input = world.system<eng::InputSystem>();
    input.keyDown("l");
    world.frame(1 / 60.f);
    input.keyUp("l");
    world.frame(1 / 60.f);
    EXPECT_EQ(text(keyTexto), "L");
    const ValoresAjustes v = world.system<Ajustes>().valores();
    EXPECT_TRUE(v.PantallaCompleta);
    EXPECT_EQ(v.LimiteFps, 0);
    EXPECT_EQ(v.Musica, 35);
    // The store keeps the key's name in lower case as the input system uses it; the capital L is
    // made for the label alone.
    EXPECT_EQ(v.TeclaDisparar, "l");
    EXPECT_EQ(store().findString("AjusteTeclaDisparar"), "l");
    EXPECT_FALSE(input.keyPressed("l")) << "the key bound was not the game's";
}

}  // namespace
}  // namespace nuko
