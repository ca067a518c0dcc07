#pragma once
// The day check of the daily gift, when the menu starts: days are counted by calendar dates in
// local time (the calendar, eng::Calendar). The first check ever records today and day 1; a
// start on the next calendar day raises "RegaloDaily" by one up to 5 and makes a gift due
// ("ActivarDaily" 1); two days or more later the series starts again at day 1 with a gift due;
// the same day, or a clock set back before the last recorded day, changes nothing.

#include "engine/core/calendar.h"
#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class ControlarDia : public eng::Component {
public:
    static constexpr int kDiasSerie = 5;

    eng::DateTime startDate;    // the last recorded day
    eng::DateTime dateTimeNow;  // now, at the check
    eng::DateTime date;         // today's date

    void start() override;
    // The check itself; whole calendar days since the last recorded day, as found.
    long long ComprobarDia();

    ENG_NO_FIELDS(ControlarDia)
};

}  // namespace nuko
