#pragma once

// One experiment's section of the lab report, and its exploration views.

namespace netrel {

class ReportPages;
struct LabReport;
struct ExperimentResults;

namespace report {

// The plan, the matrices, the inputs, the ranks, the chart and the
// exploration views of experiment e, all of its last calculation.
void writeExperiment(ReportPages &pages, const LabReport &report, int e);

// Views 2, 3 and 4 of the exploration window at the calculation's rank;
// the exact values are those of `results` (workResults of the same experiment).
void writeExploration(ReportPages &pages, const LabReport &report, int e,
                      const ExperimentResults &results);

} // namespace report
} // namespace netrel
