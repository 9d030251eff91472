#pragma once

#include "calc/linkimportance.h"
#include "widgets/importanceplan.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace netrel {

// One paragraph of the importance list.
struct ImportanceLine
{
    QString text;
    bool bold = false;
    QColor colour = Qt::black;
    bool link = false; // a link's row, not the head above them
};

// The list beside view 3's plan: the expected count, what the order means,
// a note when no link stands out, then every link in `order`, the first
// and its equals highlighted when it is an effect at all.
std::vector<ImportanceLine> importanceListLines(const ImportanceResult &result, int rank,
                                                ImportanceOrder order, char decimalSeparator);

// The height the lines take wrapped to `width` in `font`, and the same lines
// drawn from the top of `area`, however far below it they run: the view
// that shows them scrolls.
double importanceListHeight(const std::vector<ImportanceLine> &lines, const QFont &font,
                            double width);
void paintImportanceList(QPainter &painter, const QRectF &area,
                         const std::vector<ImportanceLine> &lines, const QFont &font);

} // namespace netrel
