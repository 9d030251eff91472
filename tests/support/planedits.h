#pragma once

// What a student does to a plan after its calculation, for the tests that
// check that the views and the report keep the calculated network.

#include "model/experimentstore.h"

#include <functional>
#include <vector>

namespace netrel::testing {

struct PlanEdit
{
    const char *name;
    std::function<void(ExperimentStore &)> change; // on experiment 1
};

// A station added and linked to station 3, and station 1 deleted.
inline std::vector<PlanEdit> planEditsAfterCalculation()
{
    return {
        {"a station added and linked",
         [](ExperimentStore &s) {
             addStation(s, 1, 700, 480);
             addLink(s, 1, s.StationCount[1], 3);
         }},
        {"station 1 deleted", [](ExperimentStore &s) { deleteStation(s, 1, 1); }},
    };
}

} // namespace netrel::testing
