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

namespace netrel {

namespace {

const QString Title = QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети");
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

// Rounded to 4 decimals, ties to even, and always written with all four so
// that the columns line up.
QString fourDecimals(double value, char separator)
{
    if (!std::isfinite(value))
        return NoValue;
    std::string digits = floatText(roundHalfEven(value * 10000.0) / 10000.0, separator);
    const auto point = digits.find(separator);
    const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
    if (point == std::string::npos)
        digits += separator;
    if (decimals < 4)
        digits.append(4 - decimals, '0');
    return text(digits);
}

bool performed(const ExperimentStore *store, int e)
{
    return store != nullptr && store->Performed[e];
}

// Experiment e's chart as vectors in the box at (x, y) of the given width:
// the background's grid and the window's legend and curves, scaled from the
// window's 350 x 250 pixels.
void drawChart(ReportPages &pages, const LabReport &report, int e, double x, double y, double width)
{
    QPainter &painter = pages.painter();
    const QRectF box = pages.area(x, y, width, width * 250.0 / 350.0);
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 350.0, box.height() / 250.0);
    painter.setClipRect(QRectF(0, 0, 350, 250));
    // Sized in the chart's own pixels, as on a 96 dpi screen.
    QFont legend = smallFont(false);
    legend.setPixelSize(static_cast<int>(std::lround(legend.pointSizeF() * 96.0 / 72.0)));
    paintChartGrid(painter, designFont(QStringLiteral("Trebuchet MS"), 9, FontUnit::Pixels, {}),
                   report.decimalSeparator);
    paintResultChart(painter, *report.store, e, legend);
    painter.restore();
}

// --- Title ---------------------------------------------------------------

void writeTitle(ReportPages &pages, const LabReport &report)
{
    pages.paragraph(titleFont(), Title, Qt::AlignHCenter);
    pages.skip(8.0);
    pages.paragraph(bodyFont(), QStringLiteral("Студент: ") + report.surname);
    pages.skip(1.0);
    pages.paragraph(bodyFont(), QStringLiteral("Группа: ") + report.group);
    pages.skip(1.0);
    pages.paragraph(bodyFont(),
                    QStringLiteral("Дата: ") + report.date.toString(QStringLiteral("dd.MM.yyyy")));
    pages.skip(8.0);
}

// --- One experiment --------------------------------------------------------

constexpr double HeadingGap = 3.0;
constexpr double BlockGap = 6.0;
constexpr double CaptionHeight = 6.0;

QString experimentName(int e)
{
    return QStringLiteral("Опыт N%1").arg(e);
}

// The editor's plan at the page's width: red links between the stations'
// centres, a numbered circle per station.
void drawPlan(ReportPages &pages, const ExperimentStore &store, int e, double top)
{
    const double scale = pages.width() / PlanWidth;
    const QRectF frame = pages.area(0.0, top, pages.width(), PlanHeight * scale);
    QPainter &painter = pages.painter();
    painter.save();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), pages.units(0.3)));
    painter.setBrush(QColor(0xEC, 0xFF, 0xFF));
    painter.drawRect(frame);
    painter.setClipRect(frame);

    const int n = store.StationCount[e];
    const auto centre = [&](int k) {
        return pages.point(store.StationX[e][k] * scale, top + store.StationY[e][k] * scale);
    };
    const auto placed = [&](int k) {
        return store.StationX[e][k] != 0 && store.StationY[e][k] != 0;
    };

    painter.setPen(QPen(designColour(0xFF0000), pages.units(0.45)));
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AdjacencyMatrix[e][i][j] == 1 && placed(i) && placed(j))
                painter.drawLine(centre(i), centre(j));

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

void writeMatrices(ReportPages &pages, const LabReport &report, int e)
{
    auto current = std::make_unique<ExperimentStore>(*report.store);
    current->CurrentExperiment = e;
    TextGrid distances = makeMatrixGrid();
    FillDistanceTable(distances, *current);
    TextGrid availabilities = makeMatrixGrid();
    FillAvailabilityTable(availabilities, *current, report.decimalSeparator);

    const int n = std::clamp(report.store->StationCount[e], 0, MaxStations);
    constexpr double Gap = 7.0;
    const double half = (pages.width() - Gap) / 2.0;
    const ReportTable left = stationTable(distances, n, half);
    const ReportTable right = stationTable(availabilities, n, half);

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
    return digits.empty() ? QStringLiteral("пусто")
                          : QStringLiteral("0") + QChar::fromLatin1(separator) + text(digits);
}

QString typedWhole(const std::string &digits)
{
    return digits.empty() ? QStringLiteral("пусто") : text(digits);
}

bool sameWhole(const std::string &digits, std::int32_t value)
{
    const std::size_t start = digits.find_first_not_of('0');
    const std::string shown = start == std::string::npos ? std::string("0") : digits.substr(start);
    return !digits.empty() && shown == intText(value);
}

// Whether "Расcчитать" would use `value` for these digits, defaults included.
bool sameCoefficient(const std::string &digits, double value)
{
    return !digits.empty() && coefficientValue(coefficientDefault(digits)) == value;
}

// The inputs of the calculation whose results the section shows; the typed
// fields of the current experiment only when they differ, as they were not
// calculated.
void writeInputs(ReportPages &pages, const LabReport &report, int e)
{
    const ExperimentStore &store = *report.store;
    const char separator = report.decimalSeparator;
    const double q = store.CalculatedCoefficient[e];
    const QString coefficient =
        q == UnknownCoefficient
            ? QStringLiteral("не записан (файл сохранён прежней версией программы)")
            : text(floatText(q, separator));
    QStringList lines = {
        QStringLiteral("Коэффициент готовности участка 100 км: ") + coefficient,
        QStringLiteral("Число испытаний: ") + text(intText(store.TrialCount[e])),
        QStringLiteral("Ранг пути: ") + text(intText(store.PathRank[e])),
    };
    if (e == store.CurrentExperiment) {
        const ExperimentInputs &typed = report.inputs[static_cast<std::size_t>(e - 1)];
        const bool differ = (q != UnknownCoefficient && !sameCoefficient(typed.coefficient, q)) ||
                            !sameWhole(typed.trials, store.TrialCount[e]) ||
                            !sameWhole(typed.rank, store.PathRank[e]);
        if (differ)
            lines.push_back(QStringLiteral("В полях окна набрано, но не рассчитано: Кгот. %1, "
                                           "число испытаний %2, ранг пути %3")
                                .arg(typedCoefficient(typed.coefficient, separator),
                                     typedWhole(typed.trials), typedWhole(typed.rank)));
    }
    double height = 0.0;
    for (const QString &line : lines)
        height += pages.textHeight(bodyFont(), line, pages.width()) + 1.0;
    pages.keepTogether(height);
    for (const QString &line : lines) {
        pages.paragraph(bodyFont(), line);
        pages.skip(1.0);
    }
    pages.skip(BlockGap - 1.0);
}

void writeRanks(ReportPages &pages, const LabReport &report, int e)
{
    const ExperimentStore &store = *report.store;
    const char separator = report.decimalSeparator;
    const int R = std::clamp(store.PathRank[e], 0, ShownRanks);
    const QString caption = QStringLiteral("Связанные пары станций по рангам пути");
    if (R == 0) {
        pages.keepTogether(CaptionHeight + 6.0);
        pages.paragraph(captionFont(), caption);
        pages.paragraph(bodyFont(), QStringLiteral("Ранг пути 0: пары не подсчитывались."));
        pages.skip(BlockGap);
        return;
    }

    std::vector<double> exact;
    try {
        exact = exactConnectedPairs(store, e, R);
    } catch (const ConnectivityInputError &) {
        // An input the exact calculation cannot take leaves its column empty.
    }

    ReportTable table;
    table.columnWidths = {14.0, 32.0, 20.0, 26.0, 46.0, 26.0};
    table.rows.push_back({QStringLiteral("Ранг"), QStringLiteral("Среднее (округл.)"),
                          QStringLiteral("Норм. %"), QStringLiteral("Среднее"),
                          QStringLiteral("95 % интервал"), QStringLiteral("Точное")});
    for (int r = 1; r <= R; ++r) {
        const RankAverage &average = store.Averages[e][r];
        const auto index = static_cast<std::size_t>(r - 1);
        table.rows.push_back({
            text(intText(r)),
            text(intText(store.ConnectionCounts[e][r][1])),
            text(intText(store.ConnectionCounts[e][r][2])),
            fourDecimals(average.average, separator),
            fourDecimals(average.low, separator) + QStringLiteral(" – ") +
                fourDecimals(average.high, separator),
            index < exact.size() ? fourDecimals(exact[index], separator) : NoValue,
        });
    }
    const QString note = QStringLiteral(
        "Числа — упорядоченные пары станций, связанные не более чем за r участков. "
        "«Среднее» — по всем испытаниям без округления; точное значение попадает в свой "
        "95 % интервал примерно в 95 расчётах из 100 (см. методические указания); "
        "«Точное» — ожидаемое число пар при данных коэффициентах готовности участков.");
    const double noteHeight = pages.textHeight(noteFont(), note, table.width());

    pages.keepTogether(CaptionHeight + table.height() + 2.0 + noteHeight);
    pages.textAt(0.0, pages.y(), captionFont(), caption);
    pages.skip(CaptionHeight);
    pages.table(0.0, pages.y(), table);
    pages.skip(table.height() + 2.0);
    pages.textIn(0.0, pages.y(), table.width(), noteHeight, noteFont(), note,
                 Qt::AlignLeft | Qt::TextWordWrap, QColor(0x40, 0x40, 0x40));
    pages.skip(noteHeight + BlockGap);
}

constexpr double ChartHeightPerWidth = 250.0 / 350.0;

void writeChart(ReportPages &pages, const LabReport &report, int e)
{
    constexpr double Width = 120.0;
    const double height = Width * ChartHeightPerWidth;
    pages.keepTogether(CaptionHeight + height);
    pages.textAt(0.0, pages.y(), captionFont(), QStringLiteral("График результатов"));
    pages.skip(CaptionHeight);
    drawChart(pages, report, e, (pages.width() - Width) / 2.0, pages.y(), Width);
    pages.skip(height + BlockGap);
}

// --- The exploration views ------------------------------------------------------

// A view of the exploration window drawn at the page's width as vectors: its
// paint function on a painter scaled from the view's own size.
template <typename Paint>
void writeView(ReportPages &pages, const QString &caption, QSizeF logical, double width,
               Paint paint)
{
    const double height = width * logical.height() / logical.width();
    pages.keepTogether(CaptionHeight + height + BlockGap);
    pages.textAt(0.0, pages.y(), captionFont(), caption);
    pages.skip(CaptionHeight);
    QPainter &painter = pages.painter();
    const QRectF box = pages.area((pages.width() - width) / 2.0, pages.y(), width, height);
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / logical.width(), box.height() / logical.height());
    const QRectF area(QPointF(0, 0), logical);
    painter.setClipRect(area);
    QFont font = smallFont(false);
    font.setPixelSize(11);
    painter.setFont(font);
    paint(painter, area);
    painter.restore();
    pages.skip(height + BlockGap);
}

void writeExplorationLine(ReportPages &pages, const QString &line)
{
    pages.keepTogether(pages.textHeight(bodyFont(), line, pages.width()) + BlockGap);
    pages.paragraph(bodyFont(), line);
    pages.skip(BlockGap);
}

// Views 2, 3 and 4 of the exploration window at the calculation's rank.
void writeExploration(ReportPages &pages, const LabReport &report, int e)
{
    const ExperimentStore &store = *report.store;
    const char separator = report.decimalSeparator;
    const QString heading = QStringLiteral("Исследование опыта N%1").arg(e);
    pages.keepTogether(pages.textHeight(headingFont(), heading, pages.width()) + HeadingGap + 40.0);
    pages.paragraph(headingFont(), heading);
    pages.skip(HeadingGap);
    if (const QString line = explorationBlocker(store, e); !line.isEmpty()) {
        writeExplorationLine(pages, line);
        return;
    }
    const int R = store.PathRank[e];
    std::vector<double> exact;
    ImportanceResult importance;
    std::vector<std::vector<double>> pairs;
    try {
        exact = exactConnectedPairs(store, e, R);
        importance = exactLinkImportance(store, e, R);
        pairs = exactPairProbabilities(store, e, R);
    } catch (const ConnectivityInputError &) {
        exact.clear();
    }

    if (!store.TrialSeedKnown[e]) {
        writeExplorationLine(pages, QStringLiteral("Ход оценки: испытания этого расчёта не "
                                                   "записаны (работа сохранена прежней версией "
                                                   "программы)."));
    } else {
        try {
            const std::vector<EstimateCurve> curves = estimateCurves(store, e, exact);
            const EstimateCurve &curve = curves.back();
            writeView(pages, QStringLiteral("Оценка по мере роста числа испытаний, ранг %1").arg(R),
                      QSizeF(640.0, 380.0), pages.width() * 0.85,
                      [&](QPainter &painter, const QRectF &area) {
                          paintEstimateChart(painter, area, curve, separator);
                      });
        } catch (const std::exception &) {
            writeExplorationLine(pages, QStringLiteral("Ход оценки: испытания этого расчёта не "
                                                       "удалось повторить."));
        }
    }
    if (exact.empty()) {
        writeExplorationLine(pages, QStringLiteral("Точный расчёт для этого опыта невозможен."));
        return;
    }
    writeView(pages, QStringLiteral("Важность участков, ранг %1").arg(R), QSizeF(720.0, 420.0),
              pages.width(), [&](QPainter &painter, const QRectF &area) {
                  paintImportancePlan(painter, area, store, e, R, importance, separator);
              });
    writeView(pages, QStringLiteral("Вероятности связи пар станций, ранг %1").arg(R),
              QSizeF(520.0, 520.0), pages.width() * 0.7,
              [&](QPainter &painter, const QRectF &area) {
                  paintPairMatrix(painter, area, pairs, R, separator);
              });
}

void writeExperiment(ReportPages &pages, const LabReport &report, int e)
{
    const double planHeight = PlanHeight * pages.width() / PlanWidth;
    const double headingHeight = pages.textHeight(headingFont(), experimentName(e), pages.width());
    pages.keepTogether(headingHeight + HeadingGap + planHeight);
    pages.paragraph(headingFont(), experimentName(e));
    pages.skip(HeadingGap);
    drawPlan(pages, *report.store, e, pages.y());
    pages.skip(planHeight + BlockGap);

    writeMatrices(pages, report, e);
    writeInputs(pages, report, e);
    writeRanks(pages, report, e);
    writeChart(pages, report, e);
    writeExploration(pages, report, e);
}

// --- Comparison and test -----------------------------------------------------

// The comparison window's quadrant: its header line and its chart, or the
// caption of an experiment not performed.
void writeQuadrant(ReportPages &pages, const LabReport &report, int e, double x, double y,
                   double width)
{
    const double chartTop = y + CaptionHeight;
    const double chartHeight = width * ChartHeightPerWidth;
    if (!performed(report.store, e)) {
        QPainter &painter = pages.painter();
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), pages.units(0.2)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pages.area(x, chartTop, width, chartHeight));
        pages.textIn(x, chartTop, width, chartHeight, smallFont(false),
                     QStringLiteral("%1-й опыт не проведён").arg(e), Qt::AlignCenter,
                     QColor(0x60, 0x60, 0x60));
        return;
    }
    const ExperimentStore &store = *report.store;
    const QFont title =
        designFont(QStringLiteral("Palatino Linotype"), 10, FontUnit::Points, {.bold = true});
    const QFont value = smallFont(true);
    const double base = y + 1.0;
    double left = x;
    left += pages.textAt(left, base - 0.6, title, experimentName(e) + QLatin1Char(':'),
                         designColour(0x0000FF)) +
            2.5;
    left += pages.textAt(left, base, value,
                         QStringLiteral("Кгот.: ") +
                             text(floatText(largestCoefficient(store, e), report.decimalSeparator)),
                         designColour(0x000080)) +
            3.5;
    left += pages.textAt(left, base, value,
                         QStringLiteral("Число и-й: ") + text(intText(store.TrialCount[e]))) +
            3.5;
    pages.textAt(left, base, value, QStringLiteral("Ранг: ") + text(intText(store.PathRank[e])),
                 designColour(0x800080));
    drawChart(pages, report, e, x, chartTop, width);
}

void writeComparison(ReportPages &pages, const LabReport &report)
{
    constexpr double Gap = 6.0;
    const double width = (pages.width() - Gap) / 2.0;
    const double quadrant = CaptionHeight + width * ChartHeightPerWidth + Gap;
    pages.newPage();
    pages.paragraph(headingFont(), QStringLiteral("Сравнение результатов"));
    pages.skip(HeadingGap + 1.0);
    for (int row = 0; row < 2; ++row) {
        pages.keepTogether(quadrant);
        for (int column = 0; column < 2; ++column) {
            const int e = 2 * row + column + 1;
            writeQuadrant(pages, report, e, column * (width + Gap), pages.y(), width);
        }
        pages.skip(quadrant);
    }
    pages.skip(BlockGap - Gap);
}

void writeQuiz(ReportPages &pages, const std::optional<TestRecord> &quiz)
{
    QStringList lines;
    if (quiz) {
        const QDate date = QDate::fromString(text(quiz->date), Qt::ISODate);
        lines = {text(scoreCaptionFor(quiz->points)), text(percentCaptionFor(quiz->percent)),
                 QStringLiteral("Итог: ") + text(quiz->grade),
                 QStringLiteral("Дата теста: ") + date.toString(QStringLiteral("dd.MM.yyyy"))};
    } else {
        lines = {QStringLiteral("Тест не проходился")};
    }
    double height =
        pages.textHeight(headingFont(), QStringLiteral("Тест"), pages.width()) + HeadingGap;
    for (const QString &line : lines)
        height += pages.textHeight(bodyFont(), line, pages.width()) + 1.0;
    pages.keepTogether(height);
    pages.paragraph(headingFont(), QStringLiteral("Тест"));
    pages.skip(HeadingGap);
    for (const QString &line : lines) {
        pages.paragraph(bodyFont(), line);
        pages.skip(1.0);
    }
}

// --- The file ----------------------------------------------------------------

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw ReportError(QStringLiteral("Отчёт не записан в файл «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), reason)
                          .toStdString());
}

// Through a temporary file beside the target, so that a failed write leaves
// an earlier report as it was.
void save(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        fail(path, QStringLiteral("имя файла не задано"));
    const QFileInfo info(path);
    if (info.isDir())
        fail(path, QStringLiteral("это папка, а не файл"));
    if (!info.dir().exists())
        fail(path, QStringLiteral("папки «%1» нет")
                       .arg(QDir::toNativeSeparators(info.dir().absolutePath())));
    if (const QString reason = saveFileAtomically(path, bytes); !reason.isEmpty())
        fail(path, reason);
}

void writePages(QPdfWriter &writer, const LabReport &report)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    writer.setTitle(Title);
    writer.setCreator(QStringLiteral("Структурная надёжность сети"));

    QStringList footer;
    if (!report.surname.isEmpty())
        footer.push_back(report.surname);
    if (!report.group.isEmpty())
        footer.push_back(QStringLiteral("группа ") + report.group);
    ReportPages pages(writer, footer.join(QStringLiteral(", ")));
    writeTitle(pages, report);

    bool first = true;
    for (int e = 1; e <= ExperimentCount; ++e) {
        if (!performed(report.store, e))
            continue;
        // Each experiment from the top of a page; the first follows the title.
        if (!first)
            pages.newPage();
        first = false;
        writeExperiment(pages, report, e);
    }
    if (first)
        pages.paragraph(bodyFont(), QStringLiteral("Ни один опыт не проведён."));
    else
        writeComparison(pages, report);
    writeQuiz(pages, report.quiz);
    pages.finish();
}

QByteArray render(const LabReport &report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writePages(writer, report);
    }
    return buffer.data();
}

} // namespace

void writeLabReport(const QString &path, const LabReport &report)
{
    save(path, render(report));
}

} // namespace netrel
