/*
 * Builds the lab report as a PDF in memory and only then writes it to disk. render points a
 * QPdfWriter at a QBuffer, and writePages lays the report out through one ReportPages object in a
 * fixed order: the title, each performed experiment, the comparison of the four charts, the test.
 * save checks the path and hands the finished bytes to saveFileAtomically; each failure becomes a
 * ReportError whose message names the path and the reason.
 */
#include "widgets/labreport.h"

#include "calc/exactconnectivity.h"
#include "calc/inputrules.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/tablefill.h"
#include "common/numbertext.h"
#include "common/rounding.h"
#include "common/textgrid.h"
#include "model/calculatednetwork.h"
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

#include "widgets/reportexperiment.h"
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

namespace netrel {

namespace {

using namespace report;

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

// --- Comparison and test -----------------------------------------------------

// The comparison window's quadrant: its header line and its chart, or the
// caption of an experiment not performed.
void writeQuadrant(ReportPages &pages, const LabReport &report, int e, double x, double y,
                   double width)
{
    // The chart's height follows from its width, so both quadrants of a row, and the frame of an
    // experiment not performed, come out the same size.
    const double chartTop = y + CaptionHeight;
    const double chartHeight = width * ChartHeightPerWidth;
    // An experiment not performed keeps its place in the grid as a grey frame with a caption, so
    // the other quadrants do not shift.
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
    // textAt's result is added to `left`, so each item starts after the last plus a small gap: 2.5
    // after the name, 3.5 between the figures; the name sits 0.6 above the figures' base.
    left += pages.textAt(left, base - 0.6, title, experimentName(e) + QLatin1Char(':'),
                         designColour(0x0000FF)) +
            2.5;
    // The coefficient of the calculation whose trials and rank follow, as
    // the experiment's own pages state it.
    left += pages.textAt(left, base, value,
                         QStringLiteral("Кгот.: ") +
                             calculatedCoefficientText(store, e, report.decimalSeparator),
                         designColour(0x000080)) +
            3.5;
    left += pages.textAt(left, base, value,
                         QStringLiteral("Число и-й: ") + text(intText(store.TrialCount[e]))) +
            3.5;
    pages.textAt(left, base, value, QStringLiteral("Ранг: ") + text(intText(store.PathRank[e])),
                 designColour(0x800080));
    const QString reason = emptiedSeriesReason(store, e, planChangedSinceCalculation(store, e));
    // A non-empty reason why the series was emptied goes to the chart with a pointer to the
    // experiment's own pages; an empty one goes as it is.
    drawChart(pages, report, e, x, chartTop, width,
              reason.isEmpty() ? reason
                               : reason + QStringLiteral("; результаты расчёта — на страницах "
                                                         "опыта N%1.")
                                              .arg(e));
}

void writeComparison(ReportPages &pages, const LabReport &report)
{
    constexpr double Gap = 6.0;
    // Two columns of equal width with Gap between them; a quadrant's height covers the caption,
    // the chart and the gap below it.
    const double width = (pages.width() - Gap) / 2.0;
    const double quadrant = CaptionHeight + width * ChartHeightPerWidth + Gap;
    pages.newPage();
    pages.paragraph(headingFont(), QStringLiteral("Сравнение результатов"));
    pages.skip(HeadingGap + 1.0);
    for (int row = 0; row < 2; ++row) {
        // Both quadrants of a row move to a new page together when the row does not fit.
        pages.keepTogether(quadrant);
        for (int column = 0; column < 2; ++column) {
            // Row 0 holds experiments 1 and 2, row 1 holds 3 and 4.
            const int e = 2 * row + column + 1;
            writeQuadrant(pages, report, e, column * (width + Gap), pages.y(), width);
        }
        pages.skip(quadrant);
    }
    // The last row's trailing Gap is replaced by BlockGap.
    pages.skip(BlockGap - Gap);
}

void writeQuiz(ReportPages &pages, const std::optional<TestRecord> &quiz)
{
    QStringList lines;
    if (quiz) {
        // The record's date is in ISO form and is printed again day first.
        const QDate date = QDate::fromString(text(quiz->date), Qt::ISODate);
        lines = {text(scoreCaptionFor(quiz->points)), text(percentCaptionFor(quiz->percent)),
                 QStringLiteral("Итог: ") + text(quiz->grade),
                 QStringLiteral("Дата теста: ") + date.toString(QStringLiteral("dd.MM.yyyy"))};
    } else {
        lines = {QStringLiteral("Тест не проходился")};
    }
    // The heading and every line are measured first, so that keepTogether can keep the whole block
    // on one page.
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
    // The path is checked before anything is written, so a bad path gives a message that says what
    // is wrong with it.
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
    // Only the parts filled in join the footer: with an empty surname it is the group alone, and
    // with both empty it is empty.
    if (!report.surname.isEmpty())
        footer.push_back(report.surname);
    if (!report.group.isEmpty())
        footer.push_back(QStringLiteral("группа ") + report.group);
    ReportPages pages(writer, footer.join(QStringLiteral(", ")));
    writeTitle(pages, report);

    // `first` keeps the first experiment on the title page and, still set after the loop, tells
    // that no experiment was performed, so a one-line note takes the comparison's place.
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
    // The test section comes in either case; without a record it says the test was not taken.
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
    // The whole PDF is rendered first; the file on disk is touched only by save.
    save(path, render(report));
}

} // namespace netrel
