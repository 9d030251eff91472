#pragma once

#include "calc/linkimportance.h"
#include "model/experimentstore.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

class QPainter;

namespace netrel {

// One row of the importance list: a link with how much the exact expected
// number of connected pairs falls without it, grows were it perfect and
// grows with a second link along it.
struct ImportanceRow
{
    int i = 0;
    int j = 0;
    double loss = 0.0;      // exact - without
    double gain = 0.0;      // perfect - exact
    double duplicate = 0.0; // what a second, independent link adds
};

// How the list is ordered. The link lost most is not always the one best
// duplicated: a link that seldom fails gains little from a second one.
enum class ImportanceOrder
{
    Duplicate, // by the gain from duplicating, then by loss
    Loss,      // by the loss when cut, then by the gain were it perfect
};

// The links from the first of `order` to the last. Figures equal but for
// the exact calculation's noise (equalButForNoise) tie: then the other
// figure decides, then station order.
std::vector<ImportanceRow> importanceRanking(const ImportanceResult &result, ImportanceOrder order);

// The figure the order sorts by.
double orderedValue(const ImportanceRow &row, ImportanceOrder order);

// An effect with its sign and `decimals` places as amountText, or "0" when
// it is none, so that no effect reads as "−0,0000".
QString effectText(double value, QChar sign, int decimals, char decimalSeparator);

// "3–5: дублирование +0,0410; без него −1,2345; если никогда не отказывает
// +0,0456": one row as the list and the report write it.
QString importanceRowText(const ImportanceRow &row, char decimalSeparator);

// Whether the list's first row is highlighted: only when its figure is an
// effect at all (a network whose every link may fail alone without a loss
// has nothing to point at).
bool leadStandsOut(const std::vector<ImportanceRow> &rows, ImportanceOrder order);

// How many rows from the first are led by the same figure of `order`, equal
// but for noise; 0 when the first is no effect (leadStandsOut).
std::size_t leadingRows(const std::vector<ImportanceRow> &rows, ImportanceOrder order);

// The links most worth duplicating: the first by that gain and every link
// that gains as much; none when no link gains anything.
std::vector<std::pair<int, int>> bestDuplicates(const ImportanceResult &result);

// "1–3: его выгоднее всего дублировать", or of equals "1–3 и 1–5: их
// выгоднее всего дублировать (равны)"; empty when no link gains. The plan's
// legend, on the screen and in the report.
QString bestDuplicateText(const ImportanceResult &result);

// The blue of the link most worth duplicating, on the plan and in the list.
QColor duplicateColour();

// Below this every link is as good as any other: the plan draws them alike
// and the list says so.
inline constexpr double ImportanceNegligible = 1e-3;

// View 3's plan: each link labelled with the figure of `order`, drawn the
// wider and darker the larger it is, the links most worth duplicating drawn
// double in blue with a legend below. The ordered list goes beside it.
void paintImportancePlan(QPainter &painter, const QRectF &area, const ExperimentStore &store, int e,
                         const ImportanceResult &result, ImportanceOrder order,
                         char decimalSeparator);

} // namespace netrel
