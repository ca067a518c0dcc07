// The menu scene: planets and level buttons read from the store, the screens and the back
// button, the level fade and load, the new game, the start-up check and the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "engine/store/store_system.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "game/effects/RotacionPlanetas.h"
#include "game/frontend/ActivarCamara.h"
#include "game/frontend/AvisoBloqueo.h"
#include "game/frontend/BorrarPlayerPref.h"
#include "game/frontend/BotonSoundMenu.h"
#include "game/frontend/Botones.h"
#include "game/frontend/LoadPlanet.h"
#include "game/frontend/LoadScene.h"
#include "game/frontend/StartedNewGame.h"
#include "game/progress/ScoreAcumuladoScript.h"
#include "game/shared/ShopButton.h"
#include "game/progress/AdministrarEstrellas.h"
#include "tests/game/game_test_util.h"
#include "tests/temp_content.h"

namespace nuko::frontend_test {

// The shop button stands in for the shop screens: the back button reaches it by its role.
class BotonTiendaDePrueba : public eng::Component, public ShopButton {
public:
    // Tienda and TiendaMonedas start at the opposite of what volverAGalaxia writes, so a call that
    // was never made shows up as false and true, the values a test would reject.
    bool Tienda = false;
    eng::ObjectRef CamaraOrigen;
    bool TiendaMonedas = true;
    void volverAGalaxia(eng::Object* galaxia) override {
        Tienda = true;
        CamaraOrigen = galaxia;
        TiendaMonedas = false;
    }
    ENG_FIELDS(BotonTiendaDePrueba, Tienda, CamaraOrigen, TiendaMonedas)
};
ENG_REGISTER(BotonTiendaDePrueba);

namespace {

constexpr float kDt = 1 / 60.f;
// The menu sits at index 1, apart from 0, which the loading-scene route is expected to reach, and
// from 12 and 13, the level targets, so the scene index alone tells which route a tap took.
constexpr int kEscenaMenu = 1;
// Indices run from 0 to 31, which leaves room for the highest target the tests load, 13.
constexpr int kEscenas = 32;

// A build list of empty scenes: the scene a button loads shows in world.sceneIndex().
class EscenasVacias : public testing_content::TempContent {
public:
    EscenasVacias() : TempContent("menu") {
        for (int i = 0; i < kEscenas; ++i) scene("Escena" + std::to_string(i), "");
    }
};

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid for the worlds of all fixtures and the scene files are written once, not
// per test.
const std::string& escenasVacias() {
    static EscenasVacias escenas;
    return escenas.root();
}

// Builds a full-length flag array whose first entries are true: primeros(2) gives true, true, then
// false up to kLevelSlots. The argument must lie between 0 and kLevelSlots, as a larger one would
// write past the end of the vector.
std::vector<bool> primeros(int abiertos) {
    std::vector<bool> v(kLevelSlots, false);
    for (int i = 0; i < abiertos; ++i) v[std::size_t(i)] = true;
    return v;
}

class Menu : public ::testing::Test {
protected:
    // world must stay declared before save: members are constructed in declaration order and save
    // is built from world.
    eng::World world{escenasVacias()};
    SaveData save{world};

    void SetUp() override {
        ASSERT_TRUE(world.loadBuildList()) << world.lastError();
        world.system<eng::AudioSystem>().open(true);
        // The call is virtual, so a derived fixture's version runs here. This works because SetUp
        // runs after the whole fixture has been constructed; the same call in a constructor would
        // reach only the base version.
        abrirMenu();
    }
    // A fresh menu scene (the store stays as it is).
    virtual void abrirMenu() { ASSERT_TRUE(world.loadSceneNow(kEscenaMenu)) << world.lastError(); }
    void run(double seconds) { game_test::correr(world, seconds); }
    eng::Object* objeto(const std::string& nombre, eng::Object* padre = nullptr) {
        return world.createObject(nombre, padre);
    }
    eng::UiImage* imagen(const std::string& nombre, eng::Object* padre = nullptr) {
        return objeto(nombre, padre)->add<eng::UiImage>();
    }
    eng::TextLabel* texto(const std::string& nombre, eng::Object* padre = nullptr) {
        return objeto(nombre, padre)->add<eng::TextLabel>();
    }
    // A tappable behaviour whose fields are set before it wakes, as scene data sets them.
    template <class T, class F>
    T* boton(eng::Object* o, F&& campos) {
        // The object sleeps while its components are added and filled. It may already carry
        // others, such as an image or the star component of a level, which then wake together with
        // T.
        o->setActive(false);
        o->add<eng::UiButton>();
        T* c = o->add<T>();
        campos(*c);
        // The object ends up active whatever it was before, so an object meant to stay hidden has
        // to be hidden again after this helper returns.
        o->setActive(true);
        return c;
    }
    // Taps through the UiButton on the same object, so c must have been built with boton or
    // otherwise sit beside one; a component added alone has no button to click.
    static void tocar(eng::Component* c) { c->get<eng::UiButton>()->click(); }
};

// ---- planets

struct Planeta {
    // Plain pointers to components that the world created; nothing here frees them. They belong to
    // one menu scene, so a test that opens the menu again has to drop them and build new ones.
    LoadPlanet* boton;
    eng::UiImage *imagen, *candado, *estrellas;
    eng::TextLabel* nombre;
};

class Galaxia : public Menu {
protected:
    static constexpr int kPlanetas = 4;  // the last one, slot 3, is the final planet
    eng::Object* galaxia = nullptr;
    std::vector<Planeta> planetas;
    std::vector<eng::UiImage*> brillos;
    ActivarBrilloPlaneta* brillo = nullptr;
    eng::Object* planetaFinal = nullptr;
    eng::Object* anilloFinal = nullptr;  // a child of the final planet, hidden in the data

    // The store must be written before this call, because the components wake inside it.
    // totalPlanetPrevio is the TotalPlanet value the glow script holds before it wakes, which
    // matters when every planet is open and the glow is expected to stay where it was.
    void construir(int totalPlanetPrevio = 0) {
        galaxia = objeto("Galaxia");
        for (int i = 0; i < kPlanetas - 1; ++i) {
            eng::Object* o = objeto("Planeta" + std::to_string(i), galaxia);
            o->setTag(std::string(Tags::Planeta));
            Planeta p{};
            p.imagen = o->add<eng::UiImage>();
            p.candado = imagen("Candado", o);
            p.estrellas = imagen("Estrellas", o);
            p.nombre = texto("Nombre", o);
            // The lambda captures i and p by reference, which is fine because boton runs it before
            // returning. p.boton itself is still null while it runs.
            p.boton = boton<LoadPlanet>(o, [&](LoadPlanet& b) {
                b.NivelDatos = i;
                b.LabelPlaneta = p.nombre;
                b.Candado = p.candado;
                b.Estrellas = p.estrellas;
                b.TextoBloqueado = "???";
                b.TextoDesbloqueado = "PLANETA " + std::to_string(i);
                b.coloralpha = {1, 0.8f, 0.2f, 1};
            });
            planetas.push_back(p);
        }
        planetaFinal = objeto("PlanetaFinal", galaxia);
        anilloFinal = objeto("Anillo", planetaFinal);
        // The ring is switched off by its own flag, not just through its parent. Showing the final
        // planet alone would leave it hidden, so the later check proves that the children are
        // switched on too.
        anilloFinal->setActive(false);
        auto* ultimo = objeto("Final", galaxia)->add<LoadPlanetFinal>();
        ultimo->PlanetaFinal = planetaFinal;
        ultimo->NivelDatos = kPlanetas - 1;

        eng::Object* o = objeto("Brillos", galaxia);
        // Same sleep-and-wake order as in boton, written out because the glow script needs no
        // UiButton. Its list of glows and TotalPlanet must be complete before the object wakes.
        o->setActive(false);
        for (int i = 0; i < kPlanetas; ++i) brillos.push_back(imagen("Brillo" + std::to_string(i), o));
        brillo = o->add<ActivarBrilloPlaneta>();
        for (auto* b : brillos) brillo->BrilloPlaneta.emplace_back(b);
        brillo->TotalPlanet = totalPlanetPrevio;
        o->setActive(true);
        world.frame(kDt);
    }
    // Returns the index of the lit glow, or -1 for none. With two lit, say 1 and 3, the
    // expectation fails but does not stop the loop, and 3 is returned.
    int brilloEncendido() const {
        int lit = -1;
        for (int i = 0; i < int(brillos.size()); ++i)
            if (brillos[std::size_t(i)]->enabled()) {
                EXPECT_EQ(lit, -1) << "one glow at a time";
                lit = i;
            }
        return lit;
    }
};

TEST_F(Galaxia, PlanetsGlowAndFinalPlanetFollowTheStore) {
    struct Caso {
        const char* nombre;
        int abiertos;          // entries 0..abiertos-1 stored true, -1 for every entry
        int totalPlanetPrevio;
        int brillo;
    };
    // The expected glow is the last open planet: two open entries give index 1, four give index 3.
    // With every entry open there is no such edge to find, so the glow is expected to keep the
    // previous value, 2.
    for (Caso c : {Caso{"entry 0 stored false", 0, 0, 0}, Caso{"true, true, false", 2, 0, 1},
                   Caso{"up to the final planet", 4, 0, 3}, Caso{"every entry open keeps the glow", -1, 2, 2}}) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from a new scene. The two vectors have to be emptied because construir
        // appends to them, while it simply overwrites the single pointers; leftovers would point
        // into the scene just replaced.
        abrirMenu();
        planetas.clear();
        brillos.clear();
        save.set(SaveKeys::DatosPlaneta, primeros(c.abiertos < 0 ? kLevelSlots : c.abiertos));
        construir(c.totalPlanetPrevio);

        // Planet 0 counts as open even when its entry is stored false: 0 stored entries become 1
        // expected open planet, and -1 stands for the full array.
        const int abiertos = c.abiertos < 0 ? kLevelSlots : std::max(c.abiertos, 1);
        for (int i = 0; i < int(planetas.size()); ++i) {
            SCOPED_TRACE(i);
            const Planeta& p = planetas[std::size_t(i)];
            const bool abierto = i < abiertos;
            EXPECT_EQ(p.boton->Islocked, !abierto);
            EXPECT_EQ(p.boton->NivelDesbloqueado, abierto);
            EXPECT_EQ(p.candado->enabled(), !abierto);
            // The stars image follows the padlock, not the open state: it is expected on a locked
            // planet and off on an open one.
            EXPECT_EQ(p.estrellas->enabled(), !abierto);
            EXPECT_EQ(p.imagen->color, (abierto ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 1}));
            EXPECT_EQ(p.nombre->text, abierto ? "PLANETA " + std::to_string(i) : "???");
            // The label colour is checked for open planets only; the test asks nothing about the
            // colour of a locked name.
            if (abierto) {
                EXPECT_EQ(p.nombre->color, (eng::Color{1, 0.8f, 0.2f, 1}));
            }
        }
        EXPECT_EQ(brilloEncendido(), c.brillo);
        // The final planet uses slot 3, so it needs four open entries. With two it must be hidden,
        // and with every entry open it shows.
        const bool final = abiertos >= kPlanetas;
        EXPECT_EQ(planetaFinal->activeSelf(), final);
        EXPECT_EQ(anilloFinal->activeInHierarchy(), final) << "the final planet shows with all its children";
    }
}

// ---- screens: the walk from the title to a planet's levels and back

class Pantallas : public Galaxia {
protected:
    eng::Object *titulo = nullptr, *cabecera = nullptr, *tienda = nullptr;
    std::vector<eng::Object*> listas;
    eng::TextLabel* labelCabecera = nullptr;
    ActivarCamara* salir = nullptr;
    StartedNewGame* start = nullptr;
    eng::UiImage* cover = nullptr;

    // Replaces the galaxy of the base fixture: construir is not called, and construirGalaxia
    // builds a smaller one with two planets and the screens around it.
    void SetUp() override {
        Menu::SetUp();
        cover = imagen("FundidoNegro");
        // Opaque black differs from the transparent white expected later, so the change can only
        // come from the start button.
        cover->color = eng::Color::black();
        titulo = objeto("Titulo");
        titulo->add<eng::UiImage>();
        construirGalaxia();
    }
    // The order matters at the end: the start button switches screens as soon as it wakes, so the
    // galaxy, the header, the glow script and the cover it refers to must exist first.
    void construirGalaxia() {
        galaxia = objeto("Galaxia");
        galaxia->add<eng::UiImage>();
        for (int i = 0; i < 2; ++i) {
            eng::Object* lista = objeto("Lista" + std::to_string(i));
            // The lists are left active here on purpose for the check: after the first frame they
            // are expected to be hidden, and a list still showing would make pantalla() return an
            // empty name.
            lista->setTag(std::string(Tags::Camara));
            listas.push_back(lista);
        }
        objeto("Inicio")->add<ActivarCamaraInicial>();
        cabecera = objeto("Cabecera");
        labelCabecera = texto(std::string(ObjectNames::LabelCabecera), cabecera);
        salir = boton<ActivarCamara>(objeto(std::string(ObjectNames::Salir), cabecera), [&](ActivarCamara& b) {
            b.CamaraDestino = titulo;
            b.CamaraGalaxia = galaxia;
        });
        // Hidden once its label and back button are in place, so that a visible header later
        // proves that the start button showed it.
        cabecera->setActive(false);
        tienda = objeto(std::string(ObjectNames::BotonTienda));
        tienda->add<BotonTiendaDePrueba>();
        for (int i = 0; i < 2; ++i) {
            eng::Object* o = objeto("Planeta" + std::to_string(i), galaxia);
            o->add<eng::UiImage>();
            Planeta p{};
            p.nombre = texto("Nombre", o);
            p.boton = boton<LoadPlanet>(o, [&](LoadPlanet& b) {
                b.NivelDatos = i;
                b.LabelPlaneta = p.nombre;
                b.TextoBloqueado = "???";
                b.TextoDesbloqueado = "PLANETA " + std::to_string(i);
                b.CamaraOrigen = galaxia;
                b.CamaraDestino = listas[std::size_t(i)];
            });
            planetas.push_back(p);
        }
        eng::Object* o = objeto("Brillos", galaxia);
        o->setActive(false);
        brillo = o->add<ActivarBrilloPlaneta>();
        for (int i = 0; i < 2; ++i) brillo->BrilloPlaneta.emplace_back(imagen("Brillo" + std::to_string(i), o));
        o->setActive(true);
        // This button takes the images of the two screens, while the back button takes the objects
        // themselves. It is the reason titulo and galaxia each carry a UiImage; without one, get
        // would have nothing to hand over.
        start = boton<StartedNewGame>(objeto("Start", titulo), [&](StartedNewGame& b) {
            b.CamaraOrigen = titulo->get<eng::UiImage>();
            b.CamaraDestino = galaxia->get<eng::UiImage>();
            b.CamaraCabecera = cabecera;
            b.IsStart = true;
            b.IsQuit = true;
            b.ScriptBrillo = brillo;
            b.FundidoNegro = cover;
        });
    }
    // The one screen shown, by name ("" for none or several).
    std::string pantalla() const {
        // Reads each screen's own switch. Two active screens give an empty name, which matches
        // none of the expected ones, so an overlap fails a test just as a blank display does.
        std::string shown;
        for (eng::Object* o : {titulo, galaxia, listas[0], listas[1]}) {
            if (!o->activeSelf()) continue;
            if (!shown.empty()) return "";
            shown = o->name();
        }
        return shown;
    }
};

// The walk runs from the galaxy to Lista1, back to the galaxy and the title, then through Lista0
// the same way, and last from the title to the galaxy and straight back.
TEST_F(Pantallas, TitleGalaxyPlanetAndBack) {
    // Created, the start button shows the galaxy with its header bar and a transparent cover.
    EXPECT_EQ(cover->color, (eng::Color{1, 1, 1, 0}));
    // The cover was checked before any frame ran, so waking the start button is enough to change
    // it. The screens are read after one frame.
    world.frame(kDt);
    EXPECT_EQ(pantalla(), "Galaxia") << "the level lists are hidden when the menu starts";
    EXPECT_TRUE(cabecera->activeSelf());

    // A locked planet opens its level list too.
    tocar(planetas[1].boton);
    EXPECT_EQ(pantalla(), "Lista1");
    EXPECT_EQ(labelCabecera->text, "???");

    // One button serves both steps back: from a list it leads to the galaxy, from the galaxy to
    // the title. The second tap therefore relies on state that the first one left behind.
    tocar(salir);
    EXPECT_EQ(pantalla(), "Galaxia");
    EXPECT_EQ(labelCabecera->text, "GALAXY");
    EXPECT_TRUE(cabecera->activeSelf());
    // The back button has no field pointing at the shop in this fixture; these values show that it
    // reached the shop and passed it the galaxy object.
    auto* shop = tienda->get<BotonTiendaDePrueba>();
    EXPECT_TRUE(shop->Tienda);
    EXPECT_EQ(shop->CamaraOrigen.get(), galaxia);
    EXPECT_FALSE(shop->TiendaMonedas);

    tocar(salir);
    EXPECT_EQ(pantalla(), "Titulo");
    EXPECT_FALSE(cabecera->activeSelf()) << "the title screen goes without the header bar";

    // Start again, then back: straight to the title screen.
    tocar(start);
    EXPECT_EQ(pantalla(), "Galaxia");
    EXPECT_TRUE(cabecera->activeSelf());
    tocar(planetas[0].boton);
    EXPECT_EQ(pantalla(), "Lista0");
    EXPECT_EQ(labelCabecera->text, "PLANETA 0");
    tocar(salir);
    tocar(salir);
    EXPECT_EQ(pantalla(), "Titulo");
    // No planet is opened this time, so a single back tap must reach the title. A step left over
    // from the visit to Lista0 would stop it at the galaxy.
    tocar(start);
    tocar(salir);
    EXPECT_EQ(pantalla(), "Titulo");
}

TEST_F(Pantallas, BackButtonStepsBackThroughTheShop) {
    eng::Object* item = objeto("ItemTienda");
    eng::Object* stardust = objeto("ItemStardust");
    // These fields are set on a button that is already awake, so they must be read when the method
    // runs and not copied at start-up.
    salir->CamaraItemTienda = item;
    salir->CamaraItemStardust = stardust;
    salir->CamaraOrigen = listas[0];
    salir->CamaraDestino = galaxia;
    struct Caso {
        // The first two flags are the state before the call, the rest what must hold after it.
        // When both are set, IsTienda wins: the second case ends exactly like the first.
        bool tienda, stardust;
        bool itemVisible, stardustVisible;
        const char* cabecera;
        bool tiendaDespues, stardustDespues, llenarDespues;
    };
    // Back from the coins screen lands on the weapon shop with only IsStardust left, so that the
    // next tap leaves the weapon shop at once (a second IsTienda would show it again).
    for (Caso c : {Caso{true, false, false, true, "STARDUST", false, true, false},
                   Caso{true, true, false, true, "STARDUST", false, true, false},
                   Caso{false, true, true, false, "GALAXY", false, true, true}}) {
        SCOPED_TRACE(std::string("tienda ") + (c.tienda ? "1" : "0") + " stardust " + (c.stardust ? "1" : "0"));
        // Both shop screens and all the flags are set again for each case, since the call changes
        // them and the same button serves the three rounds.
        item->setActive(true);
        stardust->setActive(true);
        salir->IsMenuPrincipal = false;
        salir->llenarMainMenu = false;
        salir->IsTienda = c.tienda;
        salir->IsStardust = c.stardust;
        // Two cases in a row expect "STARDUST"; without clearing the label, the text left by the
        // first would let the second pass unnoticed.
        labelCabecera->text.clear();
        salir->ActivarCamaraGalaxia();
        EXPECT_EQ(item->activeSelf(), c.itemVisible);
        EXPECT_EQ(stardust->activeSelf(), c.stardustVisible);
        EXPECT_EQ(labelCabecera->text, c.cabecera);
        EXPECT_EQ(salir->IsTienda, c.tiendaDespues);
        EXPECT_EQ(salir->IsStardust, c.stardustDespues);
        EXPECT_EQ(salir->llenarMainMenu, c.llenarDespues);
        EXPECT_FALSE(salir->IsMenuPrincipal);
    }
}

TEST_F(Menu, ScreenSwitchAndOpeningFade) {
    eng::UiImage* cover = imagen("FundidoNegro");
    cover->color = eng::Color::black();
    eng::Object* a = objeto("A");
    eng::Object* b = objeto("B");
    b->setActive(false);
    // The button is a child of a, so its own tap switches off the screen it belongs to. The switch
    // has to be complete within the click, as no frame runs before the checks.
    auto* cambio = boton<ActivarOtrasCamaras>(objeto("Cambio", a), [&](ActivarOtrasCamaras& s) {
        s.CamaraOrigen = a;
        s.CamaraDestino = b;
    });
    // The component goes onto an active object, so its cover is assigned only after add returns,
    // but still before the first frame of the fade.
    objeto("Niveles")->add<IniciarNiveles>()->FundidoNegro = cover;
    world.setTimeScale(0);  // the opening fade keeps real time
    run(0.5);
    // The alpha falls from 1 to 0 in one second, so half is left after 0.5 s. The tolerance of
    // 0.03 allows for nearly two frames of 1/60 s.
    EXPECT_NEAR(cover->color.a, 0.5f, 0.03f);
    // This brings the total to 1.05 s, just past the end of the fade. The alpha must then be
    // exactly 0, without running on into negative values.
    run(0.55);
    EXPECT_EQ(cover->color.a, 0.f);
    EXPECT_EQ(cover->color.r, 0.f) << "only the alpha fades";

    cover->color = eng::Color::black();
    cambio->IsStart = true;
    cambio->FundidoNegro = cover;
    tocar(cambio);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(cover->color, (eng::Color{1, 1, 1, 0}));
}

// ---- level buttons

struct Nivel {
    LoadScene* boton;
    eng::UiImage *panel, *corona, *candado, *gema;
    eng::TextLabel* numero;
    std::vector<eng::UiImage*> estrellas;
};

class Niveles : public Menu {
protected:
    eng::UiImage* cover = nullptr;
    eng::AudioSource* musica = nullptr;

    // Each opening makes a new cover and music source, because the previous ones belonged to the
    // scene that was replaced. Menu::SetUp reaches this version too, so both exist before a test
    // body starts.
    void abrirMenu() override {
        Menu::abrirMenu();
        cover = imagen("FundidoNegro");
        cover->color = {0, 0, 0, 0};
        musica = objeto("Musica")->add<eng::AudioSource>();
    }
    // The store has to be written before this call, since the button wakes inside it. slot is not
    // checked here; one test passes kLevelSlots deliberately to get an index past the arrays.
    Nivel nivel(int slot) {
        eng::Object* o = objeto("Nivel" + std::to_string(slot));
        o->setTag(std::string(Tags::Nivel));
        // Put to sleep before the first component, earlier than boton would do it, so that
        // AdministrarEstrellas also waits until its slot and sprites are set.
        o->setActive(false);
        Nivel n{};
        n.panel = o->add<eng::UiImage>();
        // This sprite and the grey gem below are the look of an uncompleted level. The tests
        // compare against them to see whether the button swapped them.
        n.panel->sprite = eng::SpriteRef("panel_nivel");
        n.corona = imagen("Corona", o);
        n.candado = imagen("Candado", o);
        n.gema = imagen("Gema", o);
        n.gema->sprite = eng::SpriteRef("gema_gris");
        n.numero = texto("Numero", o);
        // The names count from 1, so estrellas[2] is Estrella3. The star component is given the
        // slot and two sprites here, but no references to these images.
        for (int i = 1; i <= 3; ++i) n.estrellas.push_back(imagen("Estrella" + std::to_string(i), o));
        auto* estrellas = o->add<AdministrarEstrellas>();
        estrellas->NivelGuardarDatos = slot;
        estrellas->starGrey = eng::SpriteRef("star_grey");
        estrellas->starColor = eng::SpriteRef("star_color");
        n.boton = boton<LoadScene>(o, [&](LoadScene& b) {
            b.NivelDatos = slot;
            b.Corona = n.corona;
            b.Candado = n.candado;
            b.LabelLevel = n.numero;
            b.SpriteGema = n.gema;
            b.gemaConseguida = eng::SpriteRef("gema");
            b.panelNuevoColores = eng::SpriteRef("panel_completo");
            b.FundidoNegro = cover;
            b.AudioJuego = musica;
        });
        return n;
    }
    // Counts the stars showing the coloured sprite; a grey star, or one without a sprite, adds
    // nothing.
    static int coloreadas(const Nivel& n) {
        int c = 0;
        for (auto* e : n.estrellas) c += e->sprite.name() == "star_color";
        return c;
    }
};

TEST_F(Niveles, ButtonShowsLockCrownGemAndStars) {
    struct Caso {
        const char* nombre;
        bool desbloqueado, corona;
        const char* clase;
        int estrellas;
        bool completo;  // gem and completed panel
    };
    // A completed look needs both the A+ class and the crown. The second row lacks only the crown
    // and the fourth only the class, so each condition is tested alone.
    const std::vector<Caso> casos{
        {"locked", false, false, "SC", 0, false},
        {"A+ without the crown", true, false, "A+", 3, false},
        {"A+ with the crown", true, true, "A+", 3, true},
        {"A with the crown", true, true, "A", 2, false},
    };
    // Case i uses level slot i, so one store describes all four buttons. Slots beyond the cases
    // stay locked, without a crown and in class "SC", which earns no star.
    std::vector<bool> bloqueo(kLevelSlots, false), corona(kLevelSlots, false);
    std::vector<std::string> clases(kLevelSlots, "SC");
    for (std::size_t i = 0; i < casos.size(); ++i) {
        bloqueo[i] = casos[i].desbloqueado;
        corona[i] = casos[i].corona;
        clases[i] = casos[i].clase;
    }
    save.set(SaveKeys::DatosBloqueo, bloqueo);
    save.set(SaveKeys::DatosCorona, corona);
    save.set(SaveKeys::DatosRanking, clases);
    std::vector<Nivel> niveles;
    for (std::size_t i = 0; i < casos.size(); ++i) niveles.push_back(nivel(int(i)));
    world.frame(kDt);

    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        const Nivel& n = niveles[i];
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(n.candado->enabled(), !c.desbloqueado);
        EXPECT_EQ(n.numero->enabled(), c.desbloqueado);
        EXPECT_EQ(n.boton->NivelDesbloqueado, c.desbloqueado);
        EXPECT_EQ(n.corona->enabled(), c.corona);
        EXPECT_EQ(coloreadas(n), c.estrellas);
        // Together with the count this fixes the order: two coloured stars and a grey third mean
        // that the first two are lit.
        EXPECT_EQ(n.estrellas[2]->sprite.name(), c.estrellas == 3 ? "star_color" : "star_grey");
        EXPECT_EQ(n.gema->sprite.name(), c.completo ? "gema" : "gema_gris");
        EXPECT_EQ(n.panel->sprite.name(), c.completo ? "panel_completo" : "panel_nivel");
    }

    // A locked level ignores taps.
    tocar(niveles[0].boton);
    // An open level loads its scene within 0.9 s of the tap, as another test checks, so 1.5 s is
    // long enough for a wrong load to show.
    run(1.5);
    EXPECT_EQ(world.sceneIndex(), kEscenaMenu);
    EXPECT_FALSE(niveles[0].boton->Fundido);
    EXPECT_EQ(cover->color.a, 0.f);
}

TEST_F(Niveles, LockedButtonShakesRattlesAndSaysWhatOpensIt) {
    save.unlockLevel(0);
    eng::Object* lista = objeto("Lista");
    eng::TextLabel* aviso = texto("Aviso", lista);
    std::vector<Nivel> niveles;
    std::vector<AvisoBloqueo*> avisos;
    const char* textos[] = {"", "Finish level 1 first", "Finish level 2 first"};
    for (int slot = 0; slot < 3; ++slot) {
        niveles.push_back(nivel(slot));
        eng::Object& o = niveles.back().boton->object();
        o.setParent(lista);
        // Slots 0, 1 and 2 stand at x -220, 0 and 220. The middle one, which is shaken, rests at
        // 0, so its x is also its distance from its place.
        o.setLocalPosition({-220.f + 220.f * float(slot), 10, 0});
        AvisoBloqueo* a = o.add<AvisoBloqueo>();
        a->Aviso = aviso;
        a->TextoAviso = textos[slot];
        a->SonidoCandado = eng::ClipRef("lock");
        // Links each button to the one before it: slot 2 to slot 1, slot 1 to slot 0. Slot 0 has
        // no predecessor. This chain lets a tap on slot 2 show the words of slot 1.
        if (!avisos.empty()) a->Anterior = avisos.back();
        avisos.push_back(a);
    }
    world.frame(kDt);
    auto& audio = world.system<eng::AudioSystem>().engine();
    // Gives the running total of plays of the "lock" clip, 0 if it has not played. It is never
    // reset, so the expected values build up with each tap on a locked level: 1, 2, and finally 4.
    auto rattles = [&] {
        auto counts = audio.playCounts();
        return counts.count("lock") ? counts.at("lock") : 0;
    };
    eng::Object& cerrado = niveles[1].boton->object();

    // The locked level swings to both sides of its place, no further than its shake, and
    // comes to rest exactly where it was; its words show and the padlock rattles once.
    tocar(niveles[1].boton);
    float izquierda = 0, derecha = 0;
    // Forty frames are about 0.67 s. The position is read after every frame because the swing is
    // over by the end and a single reading could not show both sides.
    for (int i = 0; i < 40; ++i) {
        world.frame(kDt);
        float dx = cerrado.localPosition().x - 0.f;
        izquierda = std::min(izquierda, dx);
        derecha = std::max(derecha, dx);
        EXPECT_EQ(cerrado.localPosition().y, 10.f);
    }
    EXPECT_LT(izquierda, -3.f);
    EXPECT_GT(derecha, 3.f);
    // Sacudida bounds the swing in both directions; the two checks before it ask for more than 3
    // units each way, so a barely visible shake fails too.
    EXPECT_LE(std::max(-izquierda, derecha), avisos[1]->Sacudida);
    EXPECT_EQ(cerrado.localPosition().x, 0.f) << "at rest on its own place after the shake";
    EXPECT_EQ(aviso->text, "Finish level 1 first");
    EXPECT_EQ(rattles(), 1);
    EXPECT_FALSE(niveles[1].boton->Fundido);

    // Behind a locked level, the words are those of the first locked one of the row: they name
    // the level that can be played now. This tap takes the line over, so the first tap's time
    // running out leaves it; its own time then clears it.
    tocar(niveles[2].boton);
    // The first tap is now about 2.67 s old and the second 2 s. The words are still there because
    // of the second, and 0.6 s later they are gone, so a notice lasts between 2 and 2.6 s.
    run(2.0);
    EXPECT_EQ(aviso->text, "Finish level 1 first");
    run(0.6);
    EXPECT_EQ(aviso->text, "");
    EXPECT_EQ(rattles(), 2);
    save.unlockLevel(1);
    // The button already exists when the store changes, so it is asked to read its lock again; the
    // next tap depends on the new state.
    niveles[1].boton->ComprobarBloqueo();
    tocar(niveles[2].boton);
    EXPECT_EQ(aviso->text, "Finish level 2 first") << "once level 2 is open, its own words";
    run(0.6);
    // Locks level slot 1 again, so that the following tap on it starts a shake instead of a level
    // load.
    save.set(SaveKeys::DatosBloqueo, primeros(1));
    niveles[1].boton->ComprobarBloqueo();

    // Leaving the screen mid-shake puts the button back and clears the line.
    tocar(niveles[1].boton);
    run(0.1);
    // Makes sure that the button really is away from its place; otherwise finding it at 0 after
    // the list is hidden would prove nothing.
    EXPECT_NE(cerrado.localPosition().x, 0.f);
    // Hiding the parent switches off buttons and text together. No frame runs before the checks,
    // so the clean-up must happen while the list is being switched off.
    lista->setActive(false);
    EXPECT_EQ(cerrado.localPosition().x, 0.f);
    EXPECT_EQ(aviso->text, "");
    lista->setActive(true);

    // An open level neither shakes nor rattles: it fades out to its scene.
    tocar(niveles[0].boton);
    // Short enough that the scene has not changed yet, so the button can still be read. Fundido
    // tells that the fade has begun.
    run(0.1);
    EXPECT_EQ(niveles[0].boton->object().localPosition().x, -220.f);
    EXPECT_EQ(aviso->text, "");
    EXPECT_EQ(rattles(), 4);
    EXPECT_TRUE(niveles[0].boton->Fundido);
}

TEST_F(Niveles, TapFadesOutAndLoadsTheLevelOrItsIntro) {
    using Intro = LoadScene::EscenaIntro;
    struct Caso {
        const char* nombre;
        Intro intro;
        bool mundo;
        const char* clave;  // stored as 1 before the tap; null for none
        int cargada;
    };
    // The button is set to scene 12. Only when the key of its own intro is stored does it skip to
    // 13, the next index. Another intro's key, or no intro at all, leaves it at 12, and with
    // IsMundo false the target is 0 even though the key is stored.
    for (Caso c : {Caso{"first play: the intro", Intro::IntroBoss01, true, nullptr, 12},
                   Caso{"intro watched: the level", Intro::IntroBoss01, true, "IntroBoss01", 13},
                   Caso{"another intro's key", Intro::IntroBoss02, true, "IntroBoss01", 12},
                   Caso{"the world-4 intro, once watched (IntroBoss04)", Intro::IntroBoss4, true, "IntroBoss04", 13},
                   Caso{"no intro", Intro::Nada, true, "IntroBoss01", 12},
                   Caso{"through the loading scene", Intro::IntroBoss01, false, "IntroBoss01", 0}}) {
        SCOPED_TRACE(c.nombre);
        // The previous case ended in another scene, so the menu, the cover and the music are made
        // anew.
        abrirMenu();
        // Needed in each round because the store is emptied at the end of the last one; a locked
        // level would ignore the tap.
        save.unlockLevel(3);
        if (c.clave) save.set(IntKey{c.clave}, 1);
        Nivel n = nivel(3);
        n.boton->EscenaACargar = 12;
        n.boton->Intro = c.intro;
        n.boton->IsMundo = c.mundo;
        world.frame(kDt);

        tocar(n.boton);
        // The cover gains 1.2 a second and the music loses as much: after 0.75 s they stand at 0.9
        // and 0.1. The fade is then complete at about 0.83 s.
        run(0.75);
        EXPECT_EQ(world.sceneIndex(), kEscenaMenu);
        EXPECT_NEAR(cover->color.a, 0.9f, 0.03f);
        EXPECT_EQ(cover->color.r, 0.f) << "the cover keeps its colour";
        EXPECT_NEAR(musica->volume, 0.1f, 0.03f);
        tocar(n.boton);  // a tap during the fade changes nothing
        // Now 0.9 s after the first tap, just past the end of the fade. Had the second tap started
        // the fade again, the menu would still be loaded here.
        run(0.15);
        EXPECT_EQ(world.sceneIndex(), c.cargada);
        // Removes the intro key and the unlocked level, so that a key stored for one case cannot
        // decide the next.
        save.store().deleteAll();
    }
}

TEST_F(Niveles, SlotOutsideTheArraysLeavesTheButtonAsItIs) {
    // kLevelSlots is the first index past the arrays. Padlock and number both stay enabled as they
    // were built, whereas a valid slot leaves just one of them showing.
    Nivel n = nivel(kLevelSlots);
    world.frame(kDt);
    EXPECT_TRUE(n.candado->enabled());
    EXPECT_TRUE(n.numero->enabled());
    EXPECT_FALSE(n.boton->NivelDesbloqueado);
    // A fatal check, because calling back() on an empty list is undefined and the next line does
    // so.
    ASSERT_FALSE(world.warnings().empty());
    EXPECT_NE(world.warnings().back().find("LoadScene on \"Nivel20\": level slot 20"), std::string::npos)
        << world.warnings().back();
}

// ---- the new game and the start-up check

TEST_F(Niveles, NewGameKeepsOnlyTheSoundAndReloadsThroughTheLoadingScene) {
    // The store describes a finished game, with all levels and planets open, crowned and in class
    // A+, so each value that the new game resets visibly changes. SonidoOn at 1 means muted.
    save.set(SaveKeys::PrimeraVez, 1);
    save.set(SaveKeys::SonidoOn, 1);
    save.set(SaveKeys::PrimeraVezIntro, 1);
    save.set(SaveKeys::TotalStardusts, 900);
    save.set(SaveKeys::DatosBloqueo, primeros(kLevelSlots));
    save.set(SaveKeys::DatosPlaneta, primeros(kLevelSlots));
    save.set(SaveKeys::DatosCorona, primeros(kLevelSlots));
    save.set(SaveKeys::DatosRanking, std::vector<std::string>(kLevelSlots, "A+"));

    auto* score = objeto(std::string(ObjectNames::AcumulacionScore))->add<ScoreAcumuladoScript>();
    score->ScoreAcumulado = 40;

    std::vector<Nivel> niveles{nivel(0), nivel(1)};
    std::vector<LoadPlanet*> planetas;
    for (int i = 0; i < 2; ++i) {
        eng::Object* o = objeto("Planeta" + std::to_string(i));
        o->setTag(std::string(Tags::Planeta));
        // These planets carry no image, label, padlock or button, so the reset has to work with
        // those references unset.
        planetas.push_back(o->add<LoadPlanet>());
        planetas.back()->NivelDatos = i;
    }
    eng::Object* planetaFinal = objeto("PlanetaFinal");
    auto* ultimo = objeto("Final")->add<LoadPlanetFinal>();
    ultimo->PlanetaFinal = planetaFinal;
    ultimo->NivelDatos = 3;

    // PrimeraVez is already stored, so waking this instance erases nothing. With BotonStart set, a
    // tap on it must leave the store alone as well.
    auto* inicio = boton<BorrarPlayerPref>(objeto("Inicio"), [](BorrarPlayerPref& b) { b.BotonStart = true; });
    EXPECT_EQ(eng::AudioListener::volume(world), 0.f) << "muted as stored";
    auto* nueva = boton<BorrarPlayerPref>(objeto("NuevaPartida"), [&](BorrarPlayerPref& b) {
        b.FundidoNegro = cover;
        b.AudioJuego = musica;
        b.ScriptPlanetaFinal = ultimo;
    });
    world.frame(kDt);
    // Fatal checks on the state before the new game: if level 1 or the final planet were already
    // closed, the checks after the tap would pass without proving a reset.
    ASSERT_FALSE(niveles[1].candado->enabled());
    ASSERT_TRUE(planetaFinal->activeSelf());

    tocar(inicio);
    EXPECT_EQ(save.wallet(), 900) << "the start-up instance is no new-game button";

    tocar(nueva);
    // No frame has run since the tap, so the buttons, planets and score must be brought up to date
    // inside the click itself, not by the later reload.
    EXPECT_TRUE(niveles[0].numero->enabled());
    EXPECT_TRUE(niveles[1].candado->enabled());
    for (const Nivel& n : niveles) {
        EXPECT_FALSE(n.corona->enabled());
        EXPECT_EQ(coloreadas(n), 0);
    }
    EXPECT_FALSE(planetas[0]->Islocked);
    EXPECT_TRUE(planetas[1]->Islocked);
    EXPECT_FALSE(planetaFinal->activeSelf());
    EXPECT_EQ(score->ScoreAcumulado, 0);
    EXPECT_EQ(save.get(SaveKeys::SonidoOn), 1);
    EXPECT_EQ(eng::AudioListener::volume(world), 0.f);
    EXPECT_FALSE(save.has(SaveKeys::PrimeraVezIntro)) << "the loading scene plays the first-start scene next";
    EXPECT_FALSE(save.has(SaveKeys::TotalStardusts));
    EXPECT_EQ(save.get(SaveKeys::DatosBloqueo), primeros(1));
    EXPECT_EQ(save.get(SaveKeys::DatosPlaneta), primeros(1));

    run(0.6);
    EXPECT_EQ(world.sceneIndex(), kEscenaMenu);
    EXPECT_NEAR(cover->color.a, 0.4f, 0.03f) << "opaque after 1.5 s";
    EXPECT_NEAR(musica->volume, 1 - 1.4f * 0.6f, 0.03f);
    // The total is now 0.75 s. The music, losing 1.4 a second, is silent after about 0.71 s, while
    // the cover would be only half opaque, so the load does not wait for full black.
    run(0.15);
    EXPECT_EQ(world.sceneIndex(), 0);
    EXPECT_EQ(save.get(SaveKeys::SonidoOn), 1);
}

TEST_F(Menu, StartUpCheckInitialisesTheStoreOnce) {
    struct Caso {
        const char* nombre;
        int primeraVez, sonidoOn;
        bool borrado;
        float volumen;
    };
    // A missing PrimeraVez is what makes a run the first and erases the store. SonidoOn has no
    // part in that; it only selects the volume, 0 when it is 1 and full volume otherwise.
    for (Caso c : {Caso{"first run", 0, 0, true, 1}, Caso{"first run, muted", 0, 1, true, 0},
                   Caso{"later run", 1, 0, false, 1}, Caso{"later run, muted", 1, 1, false, 0}}) {
        SCOPED_TRACE(c.nombre);
        save.store().deleteAll();
        // Zero values are not written, so the first-run cases meet a missing key, as in an empty
        // store.
        if (c.primeraVez) save.set(SaveKeys::PrimeraVez, c.primeraVez);
        if (c.sonidoOn) save.set(SaveKeys::SonidoOn, c.sonidoOn);
        // A marker: this amount survives only if the start-up check did not erase the store.
        save.set(SaveKeys::TotalStardusts, 900);
        // Half volume is neither of the expected results, so reading 0 or 1 later proves that the
        // component set it.
        eng::AudioListener::setVolume(world, 0.5f);

        // Adding the component to an active object is enough to run the check; there is no tap and
        // no frame before the results are read.
        objeto("Inicio")->add<BorrarPlayerPref>();
        EXPECT_EQ(save.has(SaveKeys::TotalStardusts), !c.borrado);
        EXPECT_EQ(save.get(SaveKeys::PrimeraVez), 1);
        EXPECT_EQ(save.get(SaveKeys::SonidoOn), c.sonidoOn);
        // Expected in all four cases, so this key is also written in a later run, where nothing is
        // erased.
        EXPECT_TRUE(save.has(SaveKeys::IntroBoss04));
        EXPECT_EQ(save.has(SaveKeys::DatosBloqueo), c.borrado) << "the new-game arrays";
        EXPECT_EQ(eng::AudioListener::volume(world), c.volumen);
    }
}

TEST_F(Menu, ANewGameKeepsTheSoundSettingAsTheSwitchLeftIt) {
    eng::Object* o = objeto("Sonido");
    o->add<eng::UiImage>();
    // No field needs setting; the helper is used for the button it adds, which makes the switch
    // tappable.
    auto* sonido = boton<BotonSoundMenu>(o, [](BotonSoundMenu&) {});
    auto* borrar = objeto("Borrar")->add<BorrarPlayerPref>();  // the store was sounding when it opened
    world.frame(kDt);
    tocar(sonido);  // muted after the menu opened
    ASSERT_EQ(save.get(SaveKeys::SonidoOn), 1);
    // Called directly, on an instance that has no button, cover or music source.
    borrar->Borrar();
    EXPECT_EQ(save.get(SaveKeys::SonidoOn), 1) << "the latest choice, not the one read at start-up";
}

// ---- the sound switch

TEST_F(Menu, SoundToggledTwiceComesBack) {
    for (int almacenado : {0, 1}) {
        SCOPED_TRACE(almacenado);
        save.set(SaveKeys::SonidoOn, almacenado);
        // No start-up component exists in this test to apply the stored setting, so the volume is
        // matched to it by hand.
        eng::AudioListener::setVolume(world, almacenado == 1 ? 0.f : 1.f);
        eng::Object* o = objeto("Sonido");
        auto* icono = o->add<eng::UiImage>();
        auto* sonido = boton<BotonSoundMenu>(o, [](BotonSoundMenu& b) {
            b.sonidoOniconSprite = eng::SpriteRef("sonido_on");
            b.sonidoOFFiconSprite = eng::SpriteRef("sonido_off");
        });
        world.frame(kDt);
        struct Estado {
            int sonidoOn;
            float volumen;
            const char* icono;
        };
        // The stored number runs against its name: 0 goes with full volume and the "on" icon, 1
        // with silence and the "off" icon.
        const Estado on{0, 1, "sonido_on"}, off{1, 0, "sonido_off"};
        const Estado& primero = almacenado == 1 ? off : on;
        // Each round checks first and taps afterwards, so the list reads as before any tap, after
        // one and after two. The third tap is not checked, and the store is written again for the
        // next value.
        for (const Estado& e : {primero, almacenado == 1 ? on : off, primero}) {
            EXPECT_EQ(save.get(SaveKeys::SonidoOn), e.sonidoOn);
            EXPECT_EQ(eng::AudioListener::volume(world), e.volumen);
            EXPECT_EQ(icono->sprite.name(), e.icono);
            tocar(sonido);
        }
        world.destroy(o);
        world.frame(kDt);
    }
}

// ---- movers of the galaxy map and the title screen

TEST_F(Menu, PlanetsRockBothWays) {
    for (bool izquierda : {true, false}) {
        SCOPED_TRACE(izquierda);
        eng::Object* o = objeto("Planeta");
        o->setActive(false);
        // Starting at 10 degrees instead of 0 shows that the swing is measured from the object's
        // own angle.
        o->setLocalEulerAngles({0, 0, 10});
        auto* r = o->add<RotacionPlanetas>();
        r->SentidoIzquierda = izquierda;
        r->Angulo = 30;
        r->Tiempo = 2;
        o->setActive(true);
        // Turning left raises the z angle and turning right lowers it: from 10 the halfway points
        // are 25 and -5, the ends 40 and -20.
        const float lado = izquierda ? 1.f : -1.f;
        // The looser tolerance of 1 degree belongs to the middle of the swing, where an eased
        // movement is fastest and one frame more or less counts most; at the ends 0.5 is enough.
        run(1);
        EXPECT_NEAR(o->localEulerAngles().z, 10 + lado * 15, 1.f) << "half-way at half the time (ease-in-out)";
        run(1);
        EXPECT_NEAR(o->localEulerAngles().z, 10 + lado * 30, 0.5f);
        run(2);
        EXPECT_NEAR(o->localEulerAngles().z, 10, 0.5f) << "and back";
        world.destroy(o);
    }
}

TEST_F(Menu, TiltMovesAlongTheObjectsOwnAxes) {
    struct Caso {
        eng::Vec3 tilt;
        float giro;
        eng::Vec3 desplazamiento;  // after 1 s
    };
    // Tilt y moves the object along its own x and tilt x against its own z, both times 5; tilt z
    // moves nothing. So 0.2 gives 1 and 0.1 gives -0.5. A tilt longer than 1 is shortened first:
    // {3, 4, 0} becomes {0.6, 0.8, 0} and gives 4 and -3.
    const std::vector<Caso> casos{{{0, 0, -1}, 0, {0, 0, 0}},  // lying flat, as without a sensor
                                  {{0.1f, 0.2f, -0.9f}, 0, {1, 0, -0.5f}},
                                  {{3, 4, 0}, 0, {4, 0, -3}},  // at most one unit a second
                                  {{0, 0.5f, 0}, 90, {0, 2.5f, 0}}};
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(i);
        world.system<eng::InputSystem>().setTilt(c.tilt);
        eng::Object* o = objeto("Botones");
        // With a turn of 90 degrees the object's own x axis points along the world's y, which is
        // why the last case moves 2.5 in y.
        o->setLocalEulerAngles({0, 0, c.giro});
        o->add<Botones>();
        run(1);
        // The object starts at the origin and has no parent, so its world position after one
        // second is the distance it moved.
        const eng::Vec3 p = o->position();
        EXPECT_NEAR(p.x, c.desplazamiento.x, 0.01f);
        EXPECT_NEAR(p.y, c.desplazamiento.y, 0.01f);
        EXPECT_NEAR(p.z, c.desplazamiento.z, 0.01f);
        world.destroy(o);
    }
}

}  // namespace
}  // namespace nuko::frontend_test
