#pragma once

#include "model/experimentstore.h"

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

// Reads back what a plan says to a screen reader and checks it against
// experiment e of the store, computing the kilometres on its own: every
// station with its position to a tenth of a kilometre, and exactly the
// store's links, each with its length in whole kilometres as the work
// window's distance table shows it.
::testing::AssertionResult spokenPlanMatches(const QString &text,
                                             const netrel::ExperimentStore &store, int e);

// The plan's words as the accessibility bus gives them.
QString spokenDescription(QObject *plan);
