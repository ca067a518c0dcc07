#pragma once
// Calendar dates and times of day in the player's local time zone, with a text form that reads
// back, and the world's clock: `world.system<eng::Calendar>().now()` is the local time now,
// unless a test or the run (`--now`) has set the clock.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace eng {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // a real calendar date
    int hour = 0, minute = 0, second = 0;

    // The same day at 00:00:00.
    DateTime date() const { return {year, month, day}; }
    bool operator==(const DateTime&) const = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int year, int month, int day);
// Whole calendar days from the date of `from` to the date of `to` (times of day do not count):
// 1 from 23:59 to 00:00 of the next day, negative when `to` is the earlier date.
long long daysBetween(const DateTime& from, const DateTime& to);
// "2026-12-26 15:27:14".
std::string formatDateTime(const DateTime& t);
// The date part alone: "2026-12-26".
std::string formatDate(const DateTime& t);
// The inverse of formatDateTime; nullopt for any other text, a date that does not exist
// (2026-02-30) or a time out of range.
std::optional<DateTime> parseDateTime(std::string_view text);
// The local time now, from the system clock.
DateTime localNow();

class Calendar : public System {
public:
    using Clock = std::function<DateTime()>;
    explicit Calendar(World&) {}
    DateTime now() const { return clock_ ? clock_() : localNow(); }
    DateTime today() const { return now().date(); }
    // Another clock (tests, `--now`); an empty one goes back to the system clock.
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    Clock clock_;
};

}  // namespace eng
