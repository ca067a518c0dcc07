// The platform services on the desktop: the frame-rate holder and the service holder across
// scene loads, the local leaderboard and its screen, the rate and profile links, the switch and
// the placeholders.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/calendar.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "engine/render/text_label.h"
#include "engine/store/store_system.h"
#include "game/services/ActivarPanelProfiler.h"
#include "game/services/EnlacesPlataforma.h"
#include "game/services/GameCenterStart.h"
#include "game/services/LlamarGameCenter.h"
#include "game/services/Marcador.h"
#include "game/services/MarcadorLocal.h"
#include "game/services/MostrarMarcador.h"
#include "game/services/SinServicio.h"
#include "game/services/TargetFrameStable.h"
#include "game/progress/EstadisticasFinal.h"
#include "game/progress/ScoreAcumuladoScript.h"
#include "game/shared/SceneNames.h"
#include "game/shared/Roles.h"
#include "game/shared/SaveData.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/temp_content.h"

namespace nuko::services_test {

namespace {

using eng::DateTime;

// ---- the holders across real scene loads

// Build index 0 holds both holders, 1 and 2 hold copies of their own.
class HoldersAcrossLoads : public ::testing::Test {
protected:
    // Declared before the world, so the temporary content outlives the world that was loaded from
    // it.
    testing_content::TempContent content{"services"};
    std::unique_ptr<eng::World> world;

    void SetUp() override {
        // Carga and MainScene both bring the two holders, while Nivel101 has just a floor. Loading
        // the first two therefore makes a duplicate, and loading Nivel101 shows that the holders
        // survive a scene without any.
        const std::string holders =
            R"({"name": "Servicios", "components": [{"type": "GameCenterStart"}, {"type": "MarcadorLocal"}]},
               {"name": "Fotogramas", "components": [{"type": "TargetFrameStable"}]})";
        content.scene("Carga", holders).scene("MainScene", holders).scene("Nivel101", R"({"name": "Suelo"})");
        world = std::make_unique<eng::World>(content.root());
        ASSERT_TRUE(world->loadBuildList());
    }
    int count(const char* name) const {
        int n = 0;
        // Destroyed objects may still be in the list, so they are left out of the count.
        for (eng::Object* o : world->allObjects()) n += !o->isDestroyed() && o->name() == name;
        return n;
    }
};

TEST_F(HoldersAcrossLoads, OneOfEachStaysAndEverySceneStartsAtFullSpeed) {
    ASSERT_TRUE(world->loadSceneNow(0));
    world->frame(1 / 60.f);
    // These pointers are kept to compare identity after later loads: a count of one alone would
    // not show whether the first holder or a newcomer stayed.
    auto* servicios = world->find("Servicios")->get<GameCenterStart>();
    auto* fotogramas = world->find("Fotogramas")->get<TargetFrameStable>();
    EXPECT_EQ(world->system<eng::FramePacing>().targetFrameRate(), 60);
    EXPECT_TRUE(GameCenterStart::created(*world));

    struct Step { int index; float escalaAntes; };
    // The loads go 1, 2, 0, 2, so scenes with a second pair of holders alternate with the one that
    // has none, and the first scene is visited again.
    for (Step s : {Step{1, 0.f}, Step{2, 0.5f}, Step{0, 0.f}, Step{2, 1.f}}) {
        SCOPED_TRACE(s.index);
        world->setTimeScale(s.escalaAntes);  // loaded from a paused panel, or in slow motion
        // Moved away from 60 on purpose, so the 60 found after the load must have been set again
        // by it.
        world->system<eng::FramePacing>().setTargetFrameRate(30);
        ASSERT_TRUE(world->loadSceneNow(s.index));
        // Checked before any frame has run: the time scale and the frame rate must already be
        // right when the load returns, since a scale of 0 would leave the new scene standing
        // still.
        EXPECT_EQ(world->timeScale(), 1.f);
        EXPECT_EQ(world->system<eng::FramePacing>().targetFrameRate(), 60);
        world->frame(1 / 60.f);
        // Frames for the newcomers to start and remove themselves before the objects are counted.
        world->frame(1 / 60.f);
        EXPECT_EQ(count("Servicios"), 1);
        EXPECT_EQ(count("Fotogramas"), 1);
        EXPECT_EQ(world->find("Servicios")->get<GameCenterStart>(), servicios) << "the first one stays";
        EXPECT_EQ(world->find("Fotogramas")->get<TargetFrameStable>(), fotogramas);
        EXPECT_EQ(servicios->LevelCargado, s.index);
        // The role lookup must find the board on the surviving holder and not one that came with a
        // duplicate.
        EXPECT_EQ(firstWithRole<Leaderboard>(*world), servicios->object().get<MarcadorLocal>())
            << "the leaderboard goes along with the holder";
    }
}

// ---- the local leaderboard

class LocalBoard : public ::testing::Test {
protected:
    eng::World world;
    SaveData save{world};
    DateTime now{2026, 12, 26, 15, 27, 14};
    MarcadorLocal* board = nullptr;

    void SetUp() override {
        // Reads now on each call, so a test dates its next report by changing now.
        world.system<eng::Calendar>().setClock([this] { return now; });
        board = world.createObject("Servicios")->add<MarcadorLocal>();
    }
    // Reports and waits for the answer; nullopt when none came.
    std::optional<bool> report(long long score, std::string_view name = kTableroTotal) {
        std::optional<bool> answer;
        int answers = 0;
        // The callback writes to locals of this function, so the answer has to arrive within the
        // two frames below, before they go out of scope.
        board->ReportScore(score, name, [&](bool ok) {
            answer = ok;
            ++answers;
        });
        world.frame(1 / 60.f);
        world.frame(1 / 60.f);
        EXPECT_LE(answers, 1) << "one answer a report";
        return answer;
    }
    // Reads the board through leerMarcador and keeps the points in table order, so tests can
    // compare a whole ranking at once.
    std::vector<int> totals() {
        std::vector<int> v;
        for (const auto& e : leerMarcador(world, kTableroTotal)) v.push_back(e.puntos);
        return v;
    }
};

TEST_F(LocalBoard, AReportIsKeptWithItsDateAndAnsweredOnce) {
    // Comparing the optional with true also fails when no answer came, not just when the answer
    // was false.
    EXPECT_EQ(report(2500), true);
    ASSERT_EQ(leerMarcador(world, kTableroTotal),
              (std::vector<EntradaMarcador>{{2500, "2026-12-26 15:27:14"}}));
    // A board is stored as two parallel arrays whose keys end in the board's name. Entry i of the
    // points belongs to entry i of the dates, so both must be written together.
    EXPECT_EQ(save.store().readIntArray("MarcadorGC_TotalScore"), (std::vector<int>{2500}));
    EXPECT_EQ(save.store().readStringArray("MarcadorFechasGC_TotalScore"),
              (std::vector<std::string>{"2026-12-26 15:27:14"}));
}

TEST_F(LocalBoard, TheBestTenBestFirst) {
    // Eleven scores for ten places: 50 is on the board until the eleventh report, 400, pushes it
    // out.
    const std::vector<int> scores{500, 900, 100, 900, 700, 300, 1200, 50, 800, 600, 400};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // The minute is the index of the report, so a date tells when its score came. The two 900s
        // are reports 1 and 3, hence 15:01 and 15:03 below.
        now.minute = int(i);
        EXPECT_EQ(report(scores[i]), true) << scores[i];
    }
    EXPECT_EQ(totals(), (std::vector<int>{1200, 900, 900, 800, 700, 600, 500, 400, 300, 100}));
    const auto tabla = leerMarcador(world, kTableroTotal);
    EXPECT_EQ(tabla[1].fecha, "2026-12-26 15:01:14") << "equal totals in the order they came";
    EXPECT_EQ(tabla[2].fecha, "2026-12-26 15:03:14");
    // True means that the report was dealt with, not that it earned a place: 60 is under the
    // lowest kept score, 100, and the board stays as it was. 150 then takes the place of that 100.
    EXPECT_EQ(report(60), true) << "accepted, though below the best ten";
    EXPECT_EQ(totals().back(), 100);
    EXPECT_EQ(report(150), true);
    EXPECT_EQ(totals().back(), 150);
    EXPECT_EQ(totals().size(), 10u);
}

TEST_F(LocalBoard, ATotalThatCannotBeKeptIsAFailure) {
    // One below the lowest score allowed and one above the largest 32-bit int, 2147483647. The
    // points are kept as int, so a larger total must be refused rather than wrapped round.
    for (long long score : {-1LL, 2147483648LL}) {
        SCOPED_TRACE(score);
        EXPECT_EQ(report(score), false);
    }
    EXPECT_EQ(report(100, ""), false) << "no board";
    EXPECT_TRUE(totals().empty());
}

TEST_F(LocalBoard, AStoreThatRefusesTheWriteAnswersFalse) {
    // The store has to be a real file here, because a second SQLite connection is needed to change
    // it from outside.
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    auto opened = eng::SaveStore::open(path);
    opened.store->setQuiet(true);
    // Taken before the pointer is moved into the system. The store itself stays where it is, so
    // the reference remains good for the batch below.
    eng::SaveStore& store = *opened.store;
    world.system<eng::StoreSystem>().install(std::move(opened.store));
    // Leaves a known entry behind and shows that the store accepts writes before the triggers are
    // added.
    EXPECT_EQ(report(100), true);
    // The file refuses every change from here on, the way a full disk does.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Triggers belong to the database file, so they also act on the connection the store already
    // holds. Both INSERT and UPDATE are covered, so a write fails whether its key is new or known,
    // and RAISE(ABORT) undoes the failing statement.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER lleno BEFORE INSERT ON nuko_save BEGIN SELECT RAISE(ABORT, 'full'); END;"
                           "CREATE TRIGGER lleno2 BEFORE UPDATE ON nuko_save BEGIN SELECT RAISE(ABORT, 'full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    EXPECT_EQ(report(900), false);
    // The refused 900 must not show up in a later read: the board still gives what was last
    // written with success.
    EXPECT_EQ(totals(), (std::vector<int>{100}));
    // Inside a batch that fails as a whole (the final results report inside theirs), the answer
    // waits for the outcome.
    std::optional<bool> answer;
    // Within a batch a write that seems to succeed can still be rolled back, so ReportScore cannot
    // answer on the spot. The answer is still empty when batch returns and comes with the next
    // frame.
    store.batch([&] { board->ReportScore(800, kTableroTotal, [&](bool ok) { answer = ok; }); });
    EXPECT_FALSE(answer.has_value()) << "not before the writes have landed";
    world.frame(1 / 60.f);
    EXPECT_EQ(answer, false);
}

TEST_F(LocalBoard, ADamagedBoardReadsAsWhatMakesSenseWithOneWarning) {
    // Of the three points just 300 makes a full entry: -5 is no valid score and its date is
    // unreadable, and 200 has no date because the second array is shorter.
    save.store().writeIntArray("MarcadorGC_TotalScore", {300, -5, 200});
    save.store().writeStringArray("MarcadorFechasGC_TotalScore", {"2026-01-01 00:00:00", "x"});
    EXPECT_EQ(totals(), (std::vector<int>{300}));
    // Read a second time to show that the same damage is not warned about again.
    EXPECT_EQ(totals(), (std::vector<int>{300}));
    EXPECT_EQ(world.warnings().size(), 1u);
    // The report starts from the entries that could be read, so 300 stays and 250 joins it, and
    // the damaged ones are gone from the board.
    EXPECT_EQ(report(250), true);
    EXPECT_EQ(totals(), (std::vector<int>{300, 250})) << "the next report writes it whole again";
}

TEST_F(LocalBoard, ANewGameKeepsTheBoard) {
    EXPECT_EQ(report(4000), true);
    save.Borrar(0);
    EXPECT_EQ(totals(), (std::vector<int>{4000}));
    // Shows that Borrar did its work, so the board was spared by it and not merely left untouched
    // by a call that did nothing.
    EXPECT_EQ(save.get(SaveKeys::PrimeraVez), 1);
}

TEST_F(LocalBoard, TheScreenListsTheBoardWhenShown) {
    eng::Object* pantalla = world.createObject("PantallaMarcador");
    // Switched off before the behaviour is added, so the list is first filled when the button
    // shows the screen.
    pantalla->setActive(false);
    auto* mostrar = pantalla->add<MostrarMarcador>();
    auto label = [&](const std::string& name) { return world.createObject(name, pantalla)->add<eng::TextLabel>(); };
    std::vector<eng::TextLabel*> puestos, puntos, fechas;
    // Three rows stand for the whole table. A row is made of the items with the same index in the
    // three lists, so these must be filled side by side.
    for (int i = 0; i < 3; ++i) {
        puestos.push_back(label("Puesto" + std::to_string(i)));
        puntos.push_back(label("Puntos" + std::to_string(i)));
        fechas.push_back(label("Fecha" + std::to_string(i)));
        mostrar->Puestos.emplace_back(puestos.back());
        mostrar->Puntos.emplace_back(puntos.back());
        mostrar->Fechas.emplace_back(fechas.back());
    }
    eng::Object* vacio = world.createObject("Vacio", pantalla);
    mostrar->Vacio = vacio;

    eng::Object* origen = world.createObject("PantallaGalaxia");
    // The button is a child of the screen it leaves, so it disappears along with it on the tap.
    eng::Object* boton = world.createObject("BotonMarcador", origen);
    auto* llamar = boton->add<LlamarGameCenter>();
    llamar->CamaraOrigen = origen;
    llamar->PantallaMarcador = pantalla;

    llamar->onTapped();
    EXPECT_FALSE(origen->activeSelf());
    EXPECT_TRUE(pantalla->activeSelf());
    EXPECT_TRUE(vacio->activeSelf()) << "an empty board says so";
    EXPECT_EQ(puntos[0]->text, "");

    // Both reports arrive while the screen is hidden. Showing it again must read the board anew,
    // or it would still claim to be empty.
    pantalla->setActive(false);
    report(700);
    now = {2027, 1, 2, 9, 0, 0};
    report(1500);
    pantalla->setActive(true);
    EXPECT_FALSE(vacio->activeSelf());
    // The later report leads because the order is by points. The screen shows the date without its
    // time of day.
    EXPECT_EQ(puestos[0]->text + " " + puntos[0]->text + " " + fechas[0]->text, "1 1500 2027-01-02");
    EXPECT_EQ(puestos[1]->text + " " + puntos[1]->text + " " + fechas[1]->text, "2 700 2026-12-26");
    // The three texts are joined, so the result is empty just when each of them is.
    EXPECT_EQ(puestos[2]->text + puntos[2]->text + fechas[2]->text, "") << "rows past the board are blank";
}

// The last level beaten with a new best total: the final results report it from inside their
// own batch, and the log says what became of it.
TEST(FinalReport, TheBestTotalReachesTheBoardAndTheLogTellsTheTruth) {
    // Each pass has its own file, world and store, so the triggers of the refusing pass cannot
    // reach the other one.
    for (bool refuses : {false, true}) {
        // The board's own writes go through; the best score written after them is refused, so the
        // whole batch, the board's writes with it, is rolled back.
        SCOPED_TRACE(refuses ? "a store that refuses the best score" : "a store that keeps");
        storetest::TempDir dir;
        const std::string path = dir.file("save.db");
        eng::World world;
        auto opened = eng::SaveStore::open(path);
        opened.store->setQuiet(true);
        world.system<eng::StoreSystem>().install(std::move(opened.store));
        world.system<eng::Calendar>().setClock([] { return DateTime{2026, 12, 26, 21, 0, 0}; });
        SaveData save(world);
        save.Borrar(0);
        world.createObject("Servicios")->add<MarcadorLocal>();
        world.createObject(std::string(ObjectNames::AcumulacionScore))->add<ScoreAcumuladoScript>()->ScoreAcumulado = 9000;
        auto* fin = world.createObject(std::string(ObjectNames::FinEscena))->add<EstadisticasFinal>();
        fin->NivelGuardarDatos = 16;
        // Lets the behaviours start before the results are asked for.
        world.frame(1 / 60.f);
        // Added after Borrar and the first frame, so the setup's own writes are not refused.
        if (refuses) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            // The WHEN clause limits the refusal to the key DatosScore. The board's arrays are
            // written without trouble first, and it is the later failure that must take them back.
            ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER lleno BEFORE INSERT ON nuko_save WHEN NEW.key = 'DatosScore' "
                                       "BEGIN SELECT RAISE(ABORT, 'full'); END;"
                                       "CREATE TRIGGER lleno2 BEFORE UPDATE ON nuko_save WHEN NEW.key = 'DatosScore' "
                                       "BEGIN SELECT RAISE(ABORT, 'full'); END;",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        std::ostringstream log;
        // The former sink is kept and put back below, before log goes out of scope, since the new
        // sink holds a reference to log.
        eng::DebugLogSink antes = eng::setDebugLogSink([&log](const std::string& l) { log << l << "\n"; });
        fin->HacerEstadistica(0);
        EXPECT_EQ(log.str().find("report"), std::string::npos) << "no answer before the batch has landed";
        world.frame(1 / 60.f);
        world.frame(1 / 60.f);
        eng::setDebugLogSink(std::move(antes));
        const std::string said = log.str();
        // The pair of checks asks for the right message and for the absence of the other, so a log
        // that claims both outcomes fails too.
        EXPECT_NE(said.find(refuses ? "Failed to report score" : "Reported score successfully"), std::string::npos) << said;
        EXPECT_EQ(said.find(refuses ? "Reported score successfully" : "Failed to report score"), std::string::npos) << said;
        std::vector<EntradaMarcador> expected;
        // When the best score is refused the board must be empty, although its own writes had gone
        // through within the batch.
        if (!refuses) expected.push_back({9000, "2026-12-26 21:00:00"});
        EXPECT_EQ(leerMarcador(world, kTableroTotal), expected);
    }
}

// ---- the links

class LinkButtons : public ::testing::Test {
protected:
    eng::World world;
    SaveData save{world};
    std::vector<std::vector<std::string>> launched;

    void SetUp() override {
        // Stands in for starting a real program: it notes the command line and reports success, so
        // the tests open nothing on the machine.
        world.system<eng::Links>().setLauncher([this](const std::vector<std::string>& argv, std::string&) {
            launched.push_back(argv);
            return true;
        });
    }
    eng::Object* rateButton(const std::string& url) {
        // Made detached, given its URL and then woken, so the address is already there when the
        // behaviour starts.
        eng::Object* o = world.createDetached("BotonValorar", nullptr);
        o->add<FacebookURL>()->URL = url;
        world.activateNew(o);
        return o;
    }
    // Runs a frame first, so a button that removes itself has the time to do so. It takes an
    // ObjectRef because that turns false once its object is gone, where a plain pointer would
    // dangle.
    bool alive(const eng::ObjectRef& o) {
        world.frame(1 / 60.f);
        return bool(o);
    }
};

TEST_F(LinkButtons, TheRateButtonOpensItsPageOnceAndStaysGone) {
    const std::string url = "https://nuko.studio/rate";
    eng::ObjectRef boton = rateButton(url);
    ASSERT_TRUE(alive(boton));
    boton->get<FacebookURL>()->onTapped();
    // The object can still be reached until the frame ends, so the behaviour itself must ignore
    // the second tap; the launch count below stays at one.
    boton->get<FacebookURL>()->onTapped();  // a second tap in the same frame
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    EXPECT_EQ(save.get(SaveKeys::RateApp), 1);
    EXPECT_FALSE(alive(boton));

    // This button is never tapped: it goes away at its start because RateApp is already 1 in the
    // store.
    eng::ObjectRef otra = rateButton(url);
    EXPECT_FALSE(alive(otra)) << "the next menu has no rate button";
    save.Borrar(0);
    eng::ObjectRef nueva = rateButton(url);
    EXPECT_TRUE(alive(nueva)) << "a new game shows it again";
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(LinkButtons, AnAddressThatIsNotHttpsIsRefusedAndTheButtonStays) {
    for (const char* url : {"http://nuko.studio/rate", "market://details?id=nuko", ""}) {
        SCOPED_TRACE(url);
        eng::ObjectRef boton = rateButton(url);
        boton->get<FacebookURL>()->onTapped();
        EXPECT_TRUE(alive(boton));
        // A refused address must not count as rated, or the button would be gone from the next
        // menu with no page ever opened.
        EXPECT_FALSE(save.has(SaveKeys::RateApp));
        // Removed by hand, since a refused button stays and would otherwise still be in the world
        // for the next address.
        world.destroy(boton.get());
    }
    EXPECT_TRUE(launched.empty());
    // One warning for each of the three refused taps.
    ASSERT_EQ(world.warnings().size(), 3u);
    EXPECT_NE(world.warnings()[0].find("not an https address"), std::string::npos) << world.warnings()[0];
}

// Unlike the rate button, this one has no memory: two taps make two launches, and RateApp is not
// written.
TEST_F(LinkButtons, TheProfileButtonOpensItsPageOnEveryTap) {
    auto* perfil = world.createObject("BotonPerfilSocial")->add<Twitter>();
    perfil->URL = "https://social.example/@nukostudio";
    perfil->onTapped();
    perfil->onTapped();
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "https://social.example/@nukostudio"}));
    EXPECT_FALSE(save.has(SaveKeys::RateApp));
}

// ---- the switch and the placeholders

TEST(SettingsSwitch, ShowsOrHidesItsPanel) {
    eng::World world;
    eng::Object* panel = world.createObject("PanelGear");
    auto* mostrar = world.createObject("Mostrar")->add<ActivarPanelProfiler>();
    mostrar->PanelGear = panel;
    auto* ocultar = world.createObject("Ocultar")->add<ActivarPanelProfiler>();
    ocultar->PanelGear = panel;
    // Activar is set on one switch alone. The other keeps its default, and the checks below show
    // that this default hides the panel.
    mostrar->Activar = true;
    std::ostringstream log;
    eng::DebugLogSink antes = eng::setDebugLogSink([&log](const std::string& l) { log << l << "\n"; });
    ocultar->onTapped();
    EXPECT_FALSE(panel->activeSelf());
    // Hiding writes nothing to the log, while showing leaves a line that names the panel.
    EXPECT_EQ(log.str(), "");
    mostrar->onTapped();
    eng::setDebugLogSink(std::move(antes));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NE(log.str().find("PanelGear"), std::string::npos) << log.str();
}

TEST(Placeholders, DoNothingAtAll) {
    testing_content::TempContent content("placeholders");
    content.scene("MainScene", R"({"name": "Servicios", "components": [{"type": "AdsController"},
        {"type": "ComprobarPublicidad"}, {"type": "NotificacionesLocales"}, {"type": "Tracker"},
        {"type": "GameCenterPruebaLogro"}]})");
    eng::World world(content.root());
    ASSERT_TRUE(world.loadBuildList());
    ASSERT_TRUE(world.loadSceneNow(0));
    // Sixty frames make one second of game time, enough for the behaviours to start and be updated
    // many times.
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.f);
    eng::Object* o = world.find("Servicios");
    ASSERT_TRUE(o);
    // SaveData is built here just to reach the store; the check also relies on that leaving no key
    // behind.
    EXPECT_TRUE(SaveData(world).store().keys().empty()) << "nothing stored";
    EXPECT_TRUE(world.warnings().empty());
    EXPECT_TRUE(world.system<eng::Links>().opened().empty()) << "nothing sent";
}

}  // namespace

}  // namespace nuko::services_test
