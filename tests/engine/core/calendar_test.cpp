// Calendar dates: whole days between dates, the text form and its refusals.
#include <gtest/gtest.h>

#include "engine/core/calendar.h"

namespace {

using eng::DateTime;

TEST(Calendar, DaysBetweenCountCalendarDatesNotHours) {
    // The count is signed: it turns negative when the second date lies before the first.
    struct Case { DateTime from, to; long long days; const char* why; };
    // Only the date parts count, so one minute across midnight is a whole day. From 28 February
    // 2028 the 29th comes between, giving 2. Thirty years from 1970 are 30 * 365 + 7 leap days =
    // 10957.
    for (const Case& c : {
             Case{{2026, 12, 26, 23, 59, 0}, {2026, 12, 27, 0, 0, 0}, 1, "a minute over midnight"},
             Case{{2026, 12, 26, 0, 0, 0}, {2026, 12, 26, 23, 59, 59}, 0, "the same day"},
             Case{{2026, 12, 31, 12, 0, 0}, {2027, 1, 1, 8, 0, 0}, 1, "over a new year"},
             Case{{2028, 2, 28}, {2028, 3, 1}, 2, "a leap year's February"},
             Case{{2027, 2, 28}, {2027, 3, 1}, 1, "an ordinary February"},
             Case{{2026, 12, 27, 9, 0, 0}, {2026, 12, 25, 23, 0, 0}, -2, "a clock set back"},
             Case{{1970, 1, 1}, {2000, 1, 1}, 10957, "thirty years"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(eng::daysBetween(c.from, c.to), c.days);
    }
}

TEST(Calendar, TheTextFormReadsBackAndNothingElseDoes) {
    const DateTime t{2026, 2, 9, 7, 5, 3};
    EXPECT_EQ(eng::formatDateTime(t), "2026-02-09 07:05:03");
    EXPECT_EQ(eng::formatDate(t), "2026-02-09");
    EXPECT_EQ(eng::parseDateTime(eng::formatDateTime(t)), t);
    EXPECT_EQ(eng::parseDateTime("2028-02-29 23:59:59"), (DateTime{2028, 2, 29, 23, 59, 59}));
    // Length alone can't sort these out: "2026-1-01 10:00:000" and "+026-01-01 10:00:00" have the
    // 19 characters of a good text, so digits and separators must each be in place. Others have
    // the right form but name a day or time that doesn't exist, such as 29 February 2027.
    for (const char* bad : {"", "2026-02-09", "2026-02-09 07:05", "2026-02-30 10:00:00", "2027-02-29 10:00:00",
                            "2026-13-01 10:00:00", "2026-00-10 10:00:00", "2026-01-01 24:00:00", "2026-01-01 10:60:00",
                            "2026-01-01T10:00:00", "2026-01-01 10:00:00 ", "2026-1-01 10:00:000", "+026-01-01 10:00:00",
                            "Sat Dec 26 15:27:14 2026"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::parseDateTime(bad).has_value());
    }
}

TEST(Calendar, TheWorldsClockCanBeSetAndGivenBack) {
    eng::World world;
    auto& calendar = world.system<eng::Calendar>();
    calendar.setClock([] { return DateTime{2026, 12, 26, 15, 27, 14}; });
    EXPECT_EQ(calendar.now(), (DateTime{2026, 12, 26, 15, 27, 14}));
    EXPECT_EQ(calendar.today(), (DateTime{2026, 12, 26}));
    // An empty function takes the replacement away.
    calendar.setClock({});
    const DateTime system = eng::localNow();
    // The two readings happen one after the other and midnight may fall between them, so a day's
    // difference is allowed.
    EXPECT_LE(std::abs(eng::daysBetween(system, calendar.now())), 1) << "the system clock again";
    EXPECT_TRUE(eng::parseDateTime(eng::formatDateTime(calendar.now())).has_value());
}

}  // namespace
