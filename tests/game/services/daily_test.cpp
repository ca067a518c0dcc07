// The daily gift: the day counter by calendar dates, the gift flag and the gift, the panel's
// slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/calendar.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/core/Contadores.h"
#include "game/shop/AnimarPowerUp.h"
#include "game/services/ControlarDia.h"
#include "game/services/PanelDaily.h"
#include "game/shared/SaveData.h"
#include "tests/game/game_test_util.h"

namespace nuko::services_test {

namespace {

using eng::DateTime;

// The menu started at a given local time: one day check.
class DayCheck : public ::testing::Test {
protected:
    // Declared before save, which is built from it and so must be destroyed first.
    eng::World world;
    SaveData save{world};
    DateTime now;

    void SetUp() override {
        // The clock reads now at the moment it is asked, so a test moves the calendar by assigning
        // to now and needs no further call.
        world.system<eng::Calendar>().setClock([this] { return now; });
    }
    // Puts the clock at t, lets a new ControlarDia start in one frame, and returns the calendar
    // days from the date it holds to t, so 0 means the same date. The object is destroyed at the
    // end, so the next call is a start of its own, while the store carries over from call to call.
    long long startAt(DateTime t) {
        now = t;
        eng::Object* o = world.createObject("ControlDia");
        auto* check = o->add<ControlarDia>();
        world.frame(1 / 60.f);  // starts: the check
        EXPECT_EQ(check->dateTimeNow, t);
        // Worked out before the destroy, because check belongs to the object and must not be read
        // after it.
        const long long days = eng::daysBetween(check->startDate, t);
        world.destroy(o);
        world.frame(1 / 60.f);
        return days;
    }
    int day() const { return save.get(SaveKeys::RegaloDaily); }
    int due() const { return save.get(SaveKeys::ActivarDaily); }
    std::string startDate() const { return save.get(SaveKeys::StartDate); }
};

TEST_F(DayCheck, TheFirstStartRecordsTodayAndDayOne) {
    save.Borrar(0);
    EXPECT_EQ(startAt({2026, 12, 26, 15, 27, 14}), 0);
    // The first record drops the time of day: 15:27:14 is stored as midnight. Records made on
    // later days keep their time, as the rows of the next test show.
    EXPECT_EQ(startDate(), "2026-12-26 00:00:00");
    EXPECT_EQ(day(), 1);
    // The 1 comes from Borrar and not from the check: in the next test the flag is 0 before the
    // first start and is still 0 after it.
    EXPECT_EQ(due(), 1) << "a new game makes the first gift due";
    EXPECT_EQ(save.get(SaveKeys::RegaloCompletado), 0);
}

TEST_F(DayCheck, TheSeriesAlongTheDays) {
    // Each start at the given time; then the day of the series, whether a gift became due, and
    // the last recorded day.
    struct Step { DateTime at; int day; bool due; const char* startDate; const char* why; };
    // All rows share one store, so their order matters: each start is judged against the date left
    // by the rows before it. Calendar dates count and not hours, so 23:59 on the 2nd to 00:00 on
    // the 3rd is a full day. From the 6th back to the 4th is minus two days and changes nothing;
    // from the 6th to the 8th is two days and restarts at day 1.
    const std::vector<Step> steps{
        {{2026, 12, 1, 10, 0, 0}, 1, false, "2026-12-01 00:00:00", "the first start"},
        {{2026, 12, 1, 22, 0, 0}, 1, false, "2026-12-01 00:00:00", "the same day changes nothing"},
        {{2026, 12, 2, 23, 59, 0}, 2, true, "2026-12-02 23:59:00", "the next day at 23:59"},
        {{2026, 12, 3, 0, 0, 0}, 3, true, "2026-12-03 00:00:00", "a minute later, the following day"},
        {{2026, 12, 4, 8, 0, 0}, 4, true, "2026-12-04 08:00:00", "day 4"},
        {{2026, 12, 5, 8, 0, 0}, 5, true, "2026-12-05 08:00:00", "day 5"},
        {{2026, 12, 6, 8, 0, 0}, 5, true, "2026-12-06 08:00:00", "day 5 stays the last"},
        {{2026, 12, 4, 8, 0, 0}, 5, false, "2026-12-06 08:00:00", "a clock set back two days"},
        {{2026, 12, 6, 7, 0, 0}, 5, false, "2026-12-06 08:00:00", "back to the recorded day, earlier"},
        {{2026, 12, 8, 9, 0, 0}, 1, true, "2026-12-08 09:00:00", "two days away: the series restarts"},
        {{2027, 1, 30, 9, 0, 0}, 1, true, "2027-01-30 09:00:00", "weeks away"},
        {{2027, 1, 31, 9, 0, 0}, 2, true, "2027-01-31 09:00:00", "and on again"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        // Cleared before each start, so a 1 found afterwards was set by that very start.
        save.set(SaveKeys::ActivarDaily, 0);  // the last gift collected
        // 7 is a marker: it tells a value left alone from one that was cleared to 0.
        save.set(SaveKeys::RegaloCompletado, 7);
        startAt(s.at);
        EXPECT_EQ(day(), s.day);
        EXPECT_EQ(due(), s.due ? 1 : 0);
        EXPECT_EQ(startDate(), s.startDate);
        // A restart is day 1 together with a due gift. The first row is day 1 without a gift, so
        // the marker stays there too.
        EXPECT_EQ(save.get(SaveKeys::RegaloCompletado), s.day == 1 && s.due ? 0 : 7) << "cleared when the series restarts";
    }
}

// A stored date that cannot be read is replaced by today at midnight, as on a first start, but the
// day number 3 is kept and the flag stays down. One day later the series goes from 3 to 4.
TEST_F(DayCheck, ALastDayThatIsNoDateCountsFromTodayWithoutAGift) {
    save.set(SaveKeys::StartDate, "yesterday, probably");
    save.set(SaveKeys::RegaloDaily, 3);
    save.set(SaveKeys::ActivarDaily, 0);
    EXPECT_EQ(startAt({2026, 12, 26, 10, 0, 0}), 0);
    EXPECT_EQ(startDate(), "2026-12-26 00:00:00");
    EXPECT_EQ(day(), 3);
    EXPECT_EQ(due(), 0);
    ASSERT_EQ(world.warnings().size(), 1u);
    EXPECT_NE(world.warnings()[0].find("yesterday, probably"), std::string::npos) << world.warnings()[0];
    startAt({2026, 12, 27, 10, 0, 0});
    EXPECT_EQ(day(), 4) << "the next day counts again";
}

// ---- the panel and the gift

class DailyPanel : public ::testing::Test {
protected:
    eng::World world;
    SaveData save{world};
    AnimarPowerUp* panel = nullptr;
    DiasDaily* dias = nullptr;
    eng::UiButton* boton = nullptr;
    eng::TextLabel* estado = nullptr;
    eng::TextLabel* estrellas = nullptr;
    eng::Object* aviso = nullptr;  // the gift button's badge
    std::vector<eng::Object*> hoy, cobrado;

    void SetUp() override {
        save.Borrar(0);
        save.setElement(SaveKeys::DatosRanking, 0, "A");  // 2 stars from the levels
        eng::Object* contador = world.createObject("EstrellasMenu");
        estrellas = contador->add<eng::TextLabel>();
        contador->add<ContadorEstrellas>();

        eng::Object* p = world.createObject("PanelDaily");
        // The panel begins at its resting place outside, the same x as PosXVuelta, so opening
        // means travelling from 1400 to 0.
        p->setLocalPosition({1400, 0, 0});
        panel = p->add<AnimarPowerUp>();
        panel->Galaxia = true;
        panel->PosX = 0;
        panel->PosXVuelta = 1400;
        dias = p->add<DiasDaily>();
        // Day d sits at index d - 1 in both lists, and the lists must be filled in day order.
        for (int d = 1; d <= 5; ++d) {
            hoy.push_back(world.createObject("Hoy" + std::to_string(d), p));
            cobrado.push_back(world.createObject("Cobrado" + std::to_string(d), p));
            dias->Hoy.emplace_back(hoy.back());
            dias->Cobrado.emplace_back(cobrado.back());
        }
        eng::Object* b = world.createObject("BotonCobrar", p);
        boton = b->add<eng::UiButton>();
        // The button and the gift point at each other: a tap reaches the gift through Regalo, and
        // the gift switches the button on or off through BotonCobrar.
        b->add<CobrarRegaloDaily>()->Regalo = dias;
        dias->BotonCobrar = b;
        estado = world.createObject("TextoCobrar", p)->add<eng::TextLabel>();
        dias->TextoEstado = estado;
        aviso = world.createObject("AvisoDaily");
        dias->Aviso = aviso;
    }
    void frames(double seconds) { game_test::correr(world, seconds); }
    // One character for each day with day 1 on the left, so "11000" means that the objects of days
    // 1 and 2 are on. It reads the object's own switch, whatever the state of its parent.
    std::string lights(const std::vector<eng::Object*>& v) const {
        std::string s;
        for (auto* o : v) s += o->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(DailyPanel, SlidesInAndOutOnRealTimeAndOnlyWhenAsked) {
    world.setTimeScale(0);  // a menu stopped by nothing, or a level paused: the panel moves anyway
    frames(0.5);
    EXPECT_FLOAT_EQ(panel->object().localPosition().x, 1400) << "a menu panel waits for its button";
    eng::Object* abrir = world.createObject("BotonDaily");
    abrir->add<ActivarDaily>()->PanelDaily = panel;
    eng::Object* cerrar = world.createObject("CerrarDaily");
    cerrar->add<DesactivarDaily>()->ScriptPanel = panel;

    abrir->get<ActivarDaily>()->onTapped();
    // The slide in takes 0.3 s, so 0.15 s is half of it, and 700 is half of the 1400 to travel.
    // The 0.2 s that follow bring the total to 0.35 s, past the end, where x must be exactly 0.
    frames(0.15);
    EXPECT_LT(panel->object().localPosition().x, 700) << "ease-out: past half way at half time";
    EXPECT_GT(panel->object().localPosition().x, 0);
    frames(0.2);
    EXPECT_FLOAT_EQ(panel->object().localPosition().x, 0);
    cerrar->get<DesactivarDaily>()->onTapped();
    frames(0.25);
    EXPECT_FLOAT_EQ(panel->object().localPosition().x, 1400);
}

TEST_F(DailyPanel, TheDueGiftIsCollectedOnceAndShown) {
    struct Case { int day; int stars; };
    // The cases run on the same store, so the gift stars add up: 1, then 3, then 6. With the 2
    // from the levels the header ends at 8, which is why the checks work from before.
    for (Case c : {Case{1, 1}, Case{3, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.day);
        save.set(SaveKeys::RegaloDaily, c.day);
        save.set(SaveKeys::ActivarDaily, 1);
        const int before = save.get(SaveKeys::EstrellasDaily);
        // The day and the flag were written straight to the store, so the panel has to be told to
        // show them.
        dias->Actualizar();
        // For day 3 this gives "00100" for today and "11000" for the days already collected; after
        // the tap the second becomes "11100".
        std::string today(5, '0'), ticked(5, '0');
        today[std::size_t(c.day - 1)] = '1';
        for (int d = 1; d < c.day; ++d) ticked[std::size_t(d - 1)] = '1';
        EXPECT_EQ(lights(hoy), today);
        EXPECT_EQ(lights(cobrado), ticked);
        EXPECT_TRUE(boton->interactable);
        EXPECT_EQ(estado->text, "COLLECT");
        EXPECT_TRUE(aviso->activeSelf());

        boton->object().get<CobrarRegaloDaily>()->onTapped();
        EXPECT_EQ(save.get(SaveKeys::EstrellasDaily), before + c.stars);
        EXPECT_EQ(save.get(SaveKeys::ActivarDaily), 0);
        EXPECT_EQ(estrellas->text, std::to_string(2 + before + c.stars)) << "the header counts them at once";
        ticked[std::size_t(c.day - 1)] = '1';
        EXPECT_EQ(lights(cobrado), ticked);
        EXPECT_FALSE(boton->interactable);
        EXPECT_EQ(estado->text, "SEE YOU TOMORROW");
        EXPECT_FALSE(aviso->activeSelf());

        EXPECT_FALSE(dias->Cobrar()) << "once a day";
        EXPECT_EQ(save.get(SaveKeys::EstrellasDaily), before + c.stars);
    }
}

TEST_F(DailyPanel, NoGiftBeforeTheFirstDayCheckOrWithoutTheFlag) {
    // After a new game the flag is up but no day has been recorded yet.
    EXPECT_EQ(save.get(SaveKeys::RegaloDaily), 0);
    // A raised flag is not enough: with the day still at 0 there is no gift to pick, so Cobrar
    // refuses. The lines below try the reverse, a valid day with the flag down.
    EXPECT_FALSE(dias->Cobrar());
    save.set(SaveKeys::RegaloDaily, 2);
    save.set(SaveKeys::ActivarDaily, 0);
    EXPECT_FALSE(dias->Cobrar());
    EXPECT_EQ(save.get(SaveKeys::EstrellasDaily), 0);
    dias->Actualizar();
    EXPECT_FALSE(boton->interactable);
    // With the flag down, day 2 counts as collected and is ticked along with day 1. Were its gift
    // still due, the ticks would be "10000".
    EXPECT_EQ(lights(cobrado), "11000");
}

}  // namespace

}  // namespace nuko::services_test
