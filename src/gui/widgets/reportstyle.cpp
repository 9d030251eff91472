/*
 * Shared building blocks for the lab report's pages: fixed texts, fonts, number formatting, notes
 * about experiments whose plan or series changed after calculation, and drawing an experiment's
 * chart onto a ReportPages painter. Each font function builds a new QFont through designFont on
 * every call. drawChart scales the window's 350 × 250 pixel chart drawing into a box given in page
 * units, then draws an optional caption note over its middle in page units.
 */
#include "widgets/reportstyle.h"
#include "widgets/labreport.h"

#include "calc/exactconnectivity.h"
#include "calc/inputrules.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/tablefill.h"
#include "common/numbertext.h"
#include "common/rounding.h"
#include "common/textgrid.h"
#include "quiz/testscoring.h"
#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/savefile.h"
#include "widgets/drawresultchart.h"
#include "widgets/estimatechart.h"
#include "widgets/explorationtext.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"
#include "widgets/reportpages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace netrel::report {

const QString Title = QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети");
// Shown wherever a number is not finite (see fourDecimals), so that a column never prints "nan" or
// "inf".
const QString NoValue = QStringLiteral("—");

QFont titleFont()
{
    return designFont(QStringLiteral("Palatino Linotype"), 16, FontUnit::Points, {.bold = true});
}
QFont headingFont()
{
    return designFont(QStringLiteral("Palatino Linotype"), 14, FontUnit::Points, {.bold = true});
}
QFont captionFont()
{
    return designFont(QStringLiteral("Palatino Linotype"), 10, FontUnit::Points, {.bold = true});
}
QFont bodyFont()
{
    return designFont(QStringLiteral("Times New Roman"), 12);
}
QFont noteFont()
{
    return designFont(QStringLiteral("Times New Roman"), 9);
}
QFont smallFont(bool bold)
{
    return designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {.bold = bold});
}

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

QString fourDecimals(double value, char separator)
{
    if (!std::isfinite(value))
        return NoValue;
    // Rounds at the fourth place with ties to even, then floatText writes the shortest form, which
    // the padding below widens. For example "0,5" has one decimal, so three zeros are added to
    // give "0,5000".
    std::string digits = floatText(roundHalfEven(value * 10000.0) / 10000.0, separator);
    const auto point = digits.find(separator);
    // Counts the digits after the separator. The npos branch covers a whole number written with no
    // separator, which first gets one and then all four zeros.
    const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
    if (point == std::string::npos)
        digits += separator;
    if (decimals < 4)
        digits.append(4 - decimals, '0');
    return text(digits);
}

bool performed(const ExperimentStore *store, int e)
{
    // A null store counts as not performed, so callers without a loaded work need no separate
    // check.
    return store != nullptr && store->Performed[e];
}

QString calculatedCoefficientText(const ExperimentStore &store, int e, char separator)
{
    const double q = store.LastCalculation[e].coefficient;
    // UnknownCoefficient is compared exactly, as a marker value rather than a computed one.
    return q == UnknownCoefficient ? QStringLiteral("не записан") : text(floatText(q, separator));
}

QString emptiedSeriesReason(const ExperimentStore &store, int e, bool planChanged)
{
    // Only a performed experiment whose series now has no points gets a reason. A performed
    // experiment that still has points, or one never performed, gets an empty string.
    if (!store.Performed[e] || store.PointCount[e] > 0)
        return {};
    return planChanged ? QStringLiteral("Ряд результатов очищен при правке плана после расчёта")
                       : QStringLiteral("Ряд результатов очищен после расчёта (открыт редактор "
                                        "плана или изменён ранг пути)");
}

QString planChangedPaperNote(const ExperimentStore &store, int e, char separator)
{
    return QStringLiteral("План изменён после расчёта. Здесь показаны план, по которому "
                          "считали, и результаты этого расчёта: Кгот. %1, испытаний %2, ранг "
                          "пути %3. Изменённый план не рассчитывался.")
        .arg(calculatedCoefficientText(store, e, separator))
        .arg(store.TrialCount[e])
        .arg(store.PathRank[e]);
}

void drawChart(ReportPages &pages, const LabReport &report, int e, double x, double y, double width,
               const QString &note)
{
    QPainter &painter = pages.painter();
    // The box height follows the width in the chart's 250:350 ratio, the same ratio as
    // ChartHeightPerWidth.
    const QRectF box = pages.area(x, y, width, width * 250.0 / 350.0);
    painter.save();
    painter.translate(box.topLeft());
    // After translation and scaling, the chart routines draw in their own 350 × 250 window pixels
    // and land exactly in the box. The clip keeps curves from spilling onto the page.
    painter.scale(box.width() / 350.0, box.height() / 250.0);
    painter.setClipRect(QRectF(0, 0, 350, 250));
    // Sized in the chart's own pixels, as on a 96 dpi screen.
    QFont legend = smallFont(false);
    // Example: 8 pt × 96 / 72 = 10.67, rounded to 11 pixels in chart space.
    legend.setPixelSize(static_cast<int>(std::lround(legend.pointSizeF() * 96.0 / 72.0)));
    paintChartGrid(painter, designFont(QStringLiteral("Trebuchet MS"), 9, FontUnit::Pixels, {}),
                   report.decimalSeparator);
    paintResultChart(painter, *report.store, e, legend);
    // Restoring before the note means the note is laid out in page units, not in scaled chart
    // pixels.
    painter.restore();
    if (note.isEmpty())
        return;
    // On white across the grid, so that it reads as the chart's caption.
    const QFont font = noteFont();
    const double margin = width * 0.1;
    const double w = width - 2.0 * margin;
    const double h = pages.textHeight(font, note, w);
    // Centres the note's wrapped height within the chart's height. For example, width 100 and note
    // height 10 give top = y + (71.4 − 10) / 2.
    const double top = y + (width * ChartHeightPerWidth - h) / 2.0;
    // The white patch is slightly larger than the text box, 1.5 to each side and 1 above and
    // below, so grid lines do not touch the letters.
    painter.fillRect(pages.area(x + margin - 1.5, top - 1.0, w + 3.0, h + 2.0), Qt::white);
    pages.textIn(x + margin, top, w, h, font, note, Qt::AlignCenter | Qt::TextWordWrap,
                 QColor(0x40, 0x40, 0x40));
}

QString experimentName(int e)
{
    // For example, e = 3 gives "Опыт N3".
    return QStringLiteral("Опыт N%1").arg(e);
}

} // namespace netrel::report
