#include "game/services/ControlarDia.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

void ControlarDia::start() { ComprobarDia(); }

long long ControlarDia::ComprobarDia() {
    SaveData save(world());
    dateTimeNow = world().system<eng::Calendar>().now();
    date = dateTimeNow.date();
    if (!save.has(SaveKeys::StartDate)) {
        startDate = date;
        save.batch([&] {
            save.set(SaveKeys::StartDate, eng::formatDateTime(startDate));
            save.set(SaveKeys::RegaloDaily, 1);
        });
    } else if (auto stored = eng::parseDateTime(save.get(SaveKeys::StartDate))) {
        startDate = *stored;
    } else {
        // A text that is no date of ours: counting starts again from today, and the series and
        // any gift due stay as they are.
        world().warn("the daily gift's last day \"" + save.get(SaveKeys::StartDate).substr(0, 40) +
                     "\" in the save store is no date: counting from today");
        startDate = date;
        save.set(SaveKeys::StartDate, eng::formatDateTime(startDate));
    }

    const long long days = eng::daysBetween(startDate, dateTimeNow);
    if (days == 1) {
        // The next calendar day: one more day of the series, up to its last.
        const int day = std::clamp(save.get(SaveKeys::RegaloDaily) + 1, 1, kDiasSerie);
        save.batch([&] {
            save.set(SaveKeys::StartDate, eng::formatDateTime(dateTimeNow));
            save.set(SaveKeys::ActivarDaily, 1);
            save.set(SaveKeys::RegaloDaily, day);
        });
    } else if (days >= 2) {
        // Away for longer: the series starts again.
        save.batch([&] {
            save.set(SaveKeys::RegaloDaily, 1);
            save.set(SaveKeys::ActivarDaily, 1);
            save.set(SaveKeys::RegaloCompletado, 0);
            save.set(SaveKeys::StartDate, eng::formatDateTime(dateTimeNow));
        });
    }
    return days;
}

ENG_REGISTER(ControlarDia, ENG_METHOD(ControlarDia, ComprobarDia));

}  // namespace nuko
