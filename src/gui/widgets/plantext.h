#pragma once

#include "model/experimentstore.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace netrel {

// What the editor holds besides the store while the user works on the plan.
struct PlanPicks
{
    // Station picked for moving; 0 = none.
    int moving = 0;
    // First end of a link being made or removed; 0 = none.
    int linkStart = 0;

    bool operator==(const PlanPicks &) const = default;
};

// The editor's own part of the plan's text: the mode, the cross and the picks.
struct PlanEditing
{
    bool stationMode = true;
    QPoint cross;
    int typed = 0;
    PlanPicks picks;

    bool operator==(const PlanEditing &) const = default;
};

// A plan length in kilometres to a tenth, as a screen reader says it.
QString kilometreText(int pixels, char separator);

// A link's length in whole kilometres, as the calculation and its tables
// have it.
int linkKilometres(const ExperimentStore &store, int e, int i, int j);

// The plan of the current experiment in words, for a screen reader: the
// editing state first when there is one, since that is what a key changes,
// then every station with its position and every link with its length.
QString planText(const ExperimentStore &store, const std::optional<PlanEditing> &editing,
                 char separator);

} // namespace netrel
