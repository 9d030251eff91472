/*
 * Writes one experiment's section of the lab report onto ReportPages from top to bottom: the
 * heading and plan, a note when the plan was edited after the calculation, the distance and
 * availability matrices, the inputs, the rank table, the results chart, and then the exploration
 * views. Each block measures its height first and calls keepTogether, so it moves whole to a new
 * page if it does not fit, then draws at pages.y() and skips past itself. Every block is drawn
 * from calculatedPlan rather than from the plan now in the store. writeExploration gets a report
 * copy whose store holds the calculated network whenever the two differ.
 */
#include "widgets/reportexperiment.h"

#include "calc/inputrules.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/tablefill.h"
#include "calc/workresults.h"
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

#include "model/calculatednetwork.h"
#include "widgets/labreport.h"
#include "widgets/reportstyle.h"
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

namespace {

// The editor's plan at the page's width: red links between the stations'
// centres, a numbered circle per station.
void drawPlan(ReportPages &pages, const NetworkPlan &network, double top)
{
    // The factor maps plan units to millimetres so the plan fills the page width. The frame's
    // height uses the same factor, so the plan keeps its proportions, and writeExperiment reserves
    // exactly this height.
    const double scale = pages.width() / PlanWidth;
    const QRectF frame = pages.area(0.0, top, pages.width(), PlanHeight * scale);
    QPainter &painter = pages.painter();
    painter.save();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), pages.units(0.3)));
    painter.setBrush(QColor(0xEC, 0xFF, 0xFF));
    painter.drawRect(frame);
    // Clipping keeps circles of stations near the edge inside the frame. The save at the start and
    // the restore at the end undo the pen, brush and clip for whatever is drawn next.
    painter.setClipRect(frame);

    const int n = network.stationCount;
    const auto centre = [&](int k) {
        return pages.point(network.x[k] * scale, top + network.y[k] * scale);
    };
    // A station with a zero x or a zero y counts as not placed: neither its circle nor any of its
    // links is drawn.
    const auto placed = [&](int k) { return network.x[k] != 0 && network.y[k] != 0; };

    painter.setPen(QPen(designColour(0xFF0000), pages.units(0.45)));
    // Stations are numbered 1..n and only pairs with j > i are read, so each pair is visited once.
    // A value of 1 in adjacency[i][j] means a link.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (network.adjacency[i][j] == 1 && placed(i) && placed(j))
                painter.drawLine(centre(i), centre(j));

    // Circles are drawn after all the lines so that they cover the line ends at the centres. Each
    // number is centred in its circle's bounding square.
    const double radius = pages.units(2.8);
    const QColor blue = designColour(0x0000A0);
    for (int k = 1; k <= n; ++k) {
        if (!placed(k))
            continue;
        const QPointF c = centre(k);
        painter.setPen(QPen(blue, pages.units(0.35)));
        painter.setBrush(Qt::white);
        painter.drawEllipse(c, radius, radius);
        painter.setFont(smallFont(true));
        painter.drawText(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius),
                         Qt::AlignCenter, text(intText(k)));
    }
    painter.restore();
}

// Rows and columns 0..n of a filled station grid: the headers and the
// network's block, as the window shows them.
ReportTable stationTable(const TextGrid &grid, int n, double maxWidth)
{
    ReportTable table;
    table.headerColumn = true;
    // Columns are at most 9 mm wide; otherwise the n+1 columns share maxWidth. With half = 84 mm
    // and n = 10, each column is 84/11 ≈ 7.6 mm; with n = 5 the share would be 14 mm, so it is
    // capped at 9.
    const double cell = std::min(9.0, maxWidth / (n + 1));
    table.columnWidths.assign(static_cast<std::size_t>(n + 1), cell);
    for (int row = 0; row <= n; ++row) {
        std::vector<QString> cells;
        for (int column = 0; column <= n; ++column)
            cells.push_back(text(grid.cell(column, row)));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

void writeMatrices(ReportPages &pages, const LabReport &report, int e, const NetworkPlan &network)
{
    // Both grids are filled for the calculated network that was passed in, not for the plan
    // currently in the store.
    TextGrid distances = makeMatrixGrid();
    FillDistanceTable(distances, *report.store, e, network);
    TextGrid availabilities = makeMatrixGrid();
    FillAvailabilityTable(availabilities, *report.store, e, network, report.decimalSeparator);

    // The clamp bounds the table size to 0..MaxStations even if stationCount is out of range.
    const int n = std::clamp(network.stationCount, 0, MaxStations);
    constexpr double Gap = 7.0;
    // The two tables sit side by side with a 7 mm gap: on the 175 mm text width each gets (175 −
    // 7) / 2 = 84 mm.
    const double half = (pages.width() - Gap) / 2.0;
    const ReportTable left = stationTable(distances, n, half);
    const ReportTable right = stationTable(availabilities, n, half);

    // Both tables have n+1 rows of the same height, so the left table's height stands for both.
    pages.keepTogether(CaptionHeight + left.height());
    const double top = pages.y();
    pages.textAt(0.0, top, captionFont(), QStringLiteral("Матрица расстояний, км"));
    pages.textAt(half + Gap, top, captionFont(),
                 QStringLiteral("Матрица коэффициентов готовности"));
    pages.table(0.0, top + CaptionHeight, left);
    pages.table(half + Gap, top + CaptionHeight, right);
    pages.skip(CaptionHeight + left.height() + BlockGap);
}

// Digits typed after "0." as the fraction they stand for; text otherwise.
QString typedCoefficient(const std::string &digits, char separator)
{
    // Empty digits read "пусто". Otherwise, for example, digits "95" with separator ',' give
    // "0,95".
    return digits.empty() ? QStringLiteral("пусто")
                          : QStringLiteral("0") + QChar::fromLatin1(separator) + text(digits);
}

QString typedWhole(const std::string &digits)
{
    return digits.empty() ? QStringLiteral("пусто") : text(digits);
}

bool sameWhole(const std::string &digits, std::int32_t value)
{
    // Leading zeros are stripped before comparing with intText(value): "007" compares as "7", and
    // "000" as "0". Empty digits never match.
    const std::size_t start = digits.find_first_not_of('0');
    const std::string shown = start == std::string::npos ? std::string("0") : digits.substr(start);
    return !digits.empty() && shown == intText(value);
}

// Whether "Расcчитать" would use `value` for these digits, defaults included.
bool sameCoefficient(const std::string &digits, double value)
{
    // Empty digits never match. Other digits go through coefficientDefault and coefficientValue
    // and are compared exactly with the calculated value.
    return !digits.empty() && coefficientValue(coefficientDefault(digits)) == value;
}

// The inputs of the calculation whose results the section shows; the typed
// fields of the current experiment only when they differ, as they were not
// calculated.
void writeInputs(ReportPages &pages, const LabReport &report, int e)
{
    const ExperimentStore &store = *report.store;
    const char separator = report.decimalSeparator;
    const double q = store.LastCalculation[e].coefficient;
    QString coefficient = calculatedCoefficientText(store, e, separator);
    // UnknownCoefficient marks a calculation whose coefficient was not recorded, so a note about
    // the older file is added.
    if (q == UnknownCoefficient)
        coefficient += QStringLiteral(" (файл сохранён прежней версией программы)");
    QStringList lines = {
        QStringLiteral("Коэффициент готовности участка 100 км: ") + coefficient,
        QStringLiteral("Число испытаний: ") + text(intText(store.TrialCount[e])),
        QStringLiteral("Ранг пути: ") + text(intText(store.PathRank[e])),
    };
    // Typed fields exist only for the current experiment. report.inputs is indexed from 0 while
    // experiments are numbered from 1.
    if (e == store.CurrentExperiment) {
        const ExperimentInputs &typed = report.inputs[static_cast<std::size_t>(e - 1)];
        // When the coefficient is unknown, only the trials and the rank are compared; either
        // mismatch adds the extra line.
        const bool differ = (q != UnknownCoefficient && !sameCoefficient(typed.coefficient, q)) ||
                            !sameWhole(typed.trials, store.TrialCount[e]) ||
                            !sameWhole(typed.rank, store.PathRank[e]);
        if (differ)
            lines.push_back(QStringLiteral("В полях окна набрано, но не рассчитано: Кгот. %1, "
                                           "число испытаний %2, ранг пути %3")
                                .arg(typedCoefficient(typed.coefficient, separator),
                                     typedWhole(typed.trials), typedWhole(typed.rank)));
    }
    // The lines are measured with the same font and width as they are printed, plus 1 mm each, so
    // keepTogether moves the whole block at once.
    double height = 0.0;
    for (const QString &line : lines)
        height += pages.textHeight(bodyFont(), line, pages.width()) + 1.0;
    pages.keepTogether(height);
    for (const QString &line : lines) {
        pages.paragraph(bodyFont(), line);
        pages.skip(1.0);
    }
    // The last line's 1 mm skip plus BlockGap − 1 leaves exactly BlockGap after the block.
    pages.skip(BlockGap - 1.0);
}

void writeRanks(ReportPages &pages, const LabReport &report, int e,
                const ExperimentResults &results)
{
    const ExperimentStore &store = *report.store;
    const char separator = report.decimalSeparator;
    // The rank is clamped to 0..ShownRanks. Rank 0 gets the caption and a one-line note instead of
    // a table.
    const int R = std::clamp(store.PathRank[e], 0, ShownRanks);
    const QString caption = QStringLiteral("Связанные пары станций по рангам пути");
    if (R == 0) {
        pages.keepTogether(CaptionHeight + 6.0);
        pages.paragraph(captionFont(), caption);
        pages.paragraph(bodyFont(), QStringLiteral("Ранг пути 0: пары не подсчитывались."));
        pages.skip(BlockGap);
        return;
    }

    ReportTable table;
    // The six widths sum to 164 mm, which fits the 175 mm text width.
    table.columnWidths = {14.0, 32.0, 20.0, 26.0, 46.0, 26.0};
    table.rows.push_back({QStringLiteral("Ранг"), QStringLiteral("Среднее (округл.)"),
                          QStringLiteral("Норм. %"), QStringLiteral("Среднее"),
                          QStringLiteral("95 % интервал"), QStringLiteral("Точное")});
    // results.ranks is indexed from 0. ConnectionCounts[e][r] holds the rounded average at [1] and
    // the normalised percentage at [2], matching the header.
    for (int r = 1; r <= R; ++r) {
        // An input the exact calculation cannot take leaves its column empty.
        const RankResult &rank = results.ranks[static_cast<std::size_t>(r - 1)];
        const RankAverage &average = rank.measured;
        table.rows.push_back({
            text(intText(r)),
            text(intText(store.ConnectionCounts[e][r][1])),
            text(intText(store.ConnectionCounts[e][r][2])),
            fourDecimals(average.average, separator),
            fourDecimals(average.low, separator) + QStringLiteral(" – ") +
                fourDecimals(average.high, separator),
            rank.exact ? fourDecimals(*rank.exact, separator) : NoValue,
        });
    }
    const QString note = QStringLiteral(
        "Числа — упорядоченные пары станций, связанные не более чем за r участков. "
        "«Среднее» — по всем испытаниям без округления; точное значение попадает в свой "
        "95 % интервал примерно в 95 расчётах из 100 (см. методические указания); "
        "«Точное» — ожидаемое число пар при данных коэффициентах готовности участков.");
    // The note wraps to the table's width, not the page's, so it lines up under the table.
    const double noteHeight = pages.textHeight(noteFont(), note, table.width());

    // The caption, the table, a 2 mm gap and the note are kept together on one page.
    pages.keepTogether(CaptionHeight + table.height() + 2.0 + noteHeight);
    pages.textAt(0.0, pages.y(), captionFont(), caption);
    pages.skip(CaptionHeight);
    pages.table(0.0, pages.y(), table);
    pages.skip(table.height() + 2.0);
    pages.textIn(0.0, pages.y(), table.width(), noteHeight, noteFont(), note,
                 Qt::AlignLeft | Qt::TextWordWrap, QColor(0x40, 0x40, 0x40));
    pages.skip(noteHeight + BlockGap);
}

// `reason`: why the chart is empty, if it is.
void writeChart(ReportPages &pages, const LabReport &report, int e, const QString &reason)
{
    // The chart is 120 mm wide and centred: on 175 mm its left edge is at (175 − 120) / 2 = 27.5
    // mm.
    constexpr double Width = 120.0;
    const double height = Width * ChartHeightPerWidth;
    pages.keepTogether(CaptionHeight + height);
    pages.textAt(0.0, pages.y(), captionFont(), QStringLiteral("График результатов"));
    pages.skip(CaptionHeight);
    drawChart(pages, report, e, (pages.width() - Width) / 2.0, pages.y(), Width,
              reason.isEmpty() ? reason
                               : reason + QStringLiteral("; таблицы выше — последнего расчёта."));
    pages.skip(height + BlockGap);
}

} // namespace

void writeExperiment(ReportPages &pages, const LabReport &whole, int e)
{
    // Every part of the section shows the network that was calculated; a
    // plan edited since is only mentioned.
    const NetworkPlan network = calculatedPlan(*whole.store, e);
    // This is the same height drawPlan gives the frame, so the heading and the plan are kept
    // together on one page.
    const double planHeight = PlanHeight * pages.width() / PlanWidth;
    const double headingHeight = pages.textHeight(headingFont(), experimentName(e), pages.width());
    pages.keepTogether(headingHeight + HeadingGap + planHeight);
    pages.paragraph(headingFont(), experimentName(e));
    pages.skip(HeadingGap);
    drawPlan(pages, network, pages.y());
    pages.skip(planHeight + BlockGap);
    // When the plan was edited after the calculation, a paper note says so below the plan; the
    // same flag also shapes the chart's empty reason.
    const bool planChanged = planChangedSinceCalculation(*whole.store, e);
    if (planChanged) {
        const QString note = planChangedPaperNote(*whole.store, e, whole.decimalSeparator);
        pages.keepTogether(pages.textHeight(bodyFont(), note, pages.width()) + BlockGap);
        pages.paragraph(bodyFont(), note);
        pages.skip(BlockGap);
    }

    writeMatrices(pages, whole, e, network);
    writeInputs(pages, whole, e);
    // The numbers the summary and the answer key give too.
    const ExperimentResults results = workResults(*whole.store, e);
    writeRanks(pages, whole, e, results);
    writeChart(pages, whole, e, emptiedSeriesReason(*whole.store, e, planChanged));
    // The exploration's calculations read the network from the store: a copy
    // with the calculated one in place, only when the plan differs from it.
    LabReport explored = whole;
    std::unique_ptr<const ExperimentStore> calculated;
    if (!planIsCalculatedNetwork(*whole.store, e)) {
        calculated =
            std::make_unique<const ExperimentStore>(withCalculatedNetwork(*whole.store, e));
        explored.store = calculated.get();
    }
    writeExploration(pages, explored, e, results);
}

} // namespace netrel::report
