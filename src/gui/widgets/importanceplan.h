#pragma once

#include "calc/linkimportance.h"
#include "model/experimentstore.h"

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace netrel {

// One row of the importance list: a link with how much the exact expected
// number of connected pairs falls without it and grows were it perfect.
struct ImportanceRow
{
    int i = 0;
    int j = 0;
    double loss = 0.0; // exact - without
    double gain = 0.0; // perfect - exact
};

// The links from the most to the least important (by loss, then by gain,
// then in station order).
std::vector<ImportanceRow> importanceRanking(const ImportanceResult &result);

// "3–5: −1,2345 без него, +0,0456 при Кгот. = 1": one row as the list and the
// report write it.
QString importanceRowText(const ImportanceRow &row, char decimalSeparator);

// View 3: the plan with each link labelled with its loss, drawn the wider
// and darker the larger it is, and beside it the ranked list.
void paintImportancePlan(QPainter &painter, const QRectF &area, const ExperimentStore &store, int e,
                         int rank, const ImportanceResult &result, char decimalSeparator);

} // namespace netrel
