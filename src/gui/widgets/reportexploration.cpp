/*
 * Writes the exploration part of an experiment's section: the estimate curve, for the current
 * experiment the interval coverage of 100 repeated calculations, the link importance plan and its
 * full list, and the station-pair matrix. Each view is painted by its exploration paint function
 * onto the PDF painter, scaled through writeView from the view's logical size to a width on the
 * page. Exact values come from the results passed in. When the exact calculation cannot take the
 * network, the views that need exact values give way to a line of text, and a view that throws
 * becomes a line too.
 */
#include "widgets/reportexperiment.h"

#include "calc/exactconnectivity.h"
#include "calc/inputrules.h"
#include "calc/intervalcoverage.h"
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
#include "widgets/coveragechart.h"
#include "widgets/drawresultchart.h"
#include "widgets/estimatechart.h"
#include "widgets/explorationtext.h"
#include "widgets/importancelist.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"
#include "widgets/reportpages.h"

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

// --- The exploration views ------------------------------------------------------

// A view of the exploration window drawn at the page's width as vectors: its
// paint function on a painter scaled from the view's own size.
template <typename Paint>
void writeView(ReportPages &pages, const QString &caption, QSizeF logical, double width,
               Paint paint)
{
    // The height keeps the logical aspect ratio. For example, 640 × 380 drawn at 0.85 × 175 =
    // 148.75 mm is 148.75 × 380 / 640 ≈ 88.3 mm high.
    const double height = width * logical.height() / logical.width();
    pages.keepTogether(CaptionHeight + height + BlockGap);
    pages.textAt(0.0, pages.y(), captionFont(), caption);
    pages.skip(CaptionHeight);
    QPainter &painter = pages.painter();
    const QRectF box = pages.area((pages.width() - width) / 2.0, pages.y(), width, height);
    painter.save();
    // Translating and then scaling lets paint work in the view's own coordinates 0..logical. The
    // clip keeps its drawing inside the box, and restore undoes all of it.
    painter.translate(box.topLeft());
    painter.scale(box.width() / logical.width(), box.height() / logical.height());
    const QRectF area(QPointF(0, 0), logical);
    painter.setClipRect(area);
    painter.setFont(viewFont(smallFont(false)));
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

} // namespace

void writeExploration(ReportPages &pages, const LabReport &report, int e,
                      const ExperimentResults &results)
{
    const ExperimentStore &store = *report.store;
    const char separator = report.decimalSeparator;
    const QString heading = QStringLiteral("Исследование опыта N%1").arg(e);
    // The heading is kept together with 40 mm below it, so it cannot be left at the foot of a page
    // with nothing under it.
    pages.keepTogether(pages.textHeight(headingFont(), heading, pages.width()) + HeadingGap + 40.0);
    pages.paragraph(headingFont(), heading);
    pages.skip(HeadingGap);
    // When a blocker line is returned, it is the whole exploration for this experiment.
    if (const QString line = explorationBlocker(store, e); !line.isEmpty()) {
        writeExplorationLine(pages, line);
        return;
    }
    const int R = store.PathRank[e];
    // The exact values of the ranks table; none when the exact calculation
    // cannot take the network.
    std::vector<double> exact;
    // Exact values are used all or nothing: if any rank lacks one, their count differs from R and
    // the list is emptied.
    for (const RankResult &rank : results.ranks)
        if (rank.exact)
            exact.push_back(*rank.exact);
    if (exact.size() != static_cast<std::size_t>(R))
        exact.clear();
    ImportanceResult importance;
    std::vector<std::vector<double>> pairs;
    // If the exact calculation rejects its input, exact is emptied. importance and pairs keep
    // their defaults and are not used, because the function returns at the exact.empty() check
    // first.
    try {
        importance = exactLinkImportance(store, e, R);
        pairs = exactPairProbabilities(store, e, R);
    } catch (const ConnectivityInputError &) {
        exact.clear();
    }

    // Without a known seed, the calculation's trials cannot be replayed to draw the estimate's
    // course.
    if (!store.LastCalculation[e].seedKnown) {
        writeExplorationLine(pages, QStringLiteral("Ход оценки: испытания этого расчёта не "
                                                   "записаны (работа сохранена прежней версией "
                                                   "программы)."));
    } else {
        try {
            const std::vector<EstimateCurve> curves = estimateCurves(store, e, exact);
            // Only the last of the curves is drawn.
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
    // What "95 %" means, for the experiment the student works on: the same
    // repetitions as the window's fifth view.
    if (store.LastCalculation[e].seedKnown && e == store.CurrentExperiment && !exact.empty()) {
        try {
            const IntervalCoverage coverage =
                intervalCoverage(store, e, firstCoverageSeed(store.LastCalculation[e].seed), 100);
            writeView(pages, QStringLiteral("Что значит 95 %: расчёт, повторённый 100 раз"),
                      QSizeF(700.0, 420.0), pages.width() * 0.9,
                      [&](QPainter &painter, const QRectF &area) {
                          paintCoverageChart(painter, area, coverage, separator);
                      });
        } catch (const std::exception &) {
            writeExplorationLine(pages, QStringLiteral("Повторить расчёт не удалось."));
        }
    }
    // Both the importance views and the pair matrix need exact values, so without them the
    // exploration ends here.
    if (exact.empty()) {
        writeExplorationLine(pages, QStringLiteral("Точный расчёт для этого опыта невозможен."));
        return;
    }
    writeView(pages, QStringLiteral("Важность участков, ранг %1").arg(R), QSizeF(560.0, 400.0),
              pages.width() * 0.75, [&](QPainter &painter, const QRectF &area) {
                  paintImportancePlan(painter, area, store, e, importance,
                                      ImportanceOrder::Duplicate, separator);
              });
    // Below the plan the whole list, however long.
    for (const ImportanceLine &line :
         importanceListLines(importance, R, ImportanceOrder::Duplicate, separator)) {
        // Each list line is kept whole on a page; bold and colour come from the line itself.
        const QFont font = smallFont(line.bold);
        pages.keepTogether(pages.textHeight(font, line.text, pages.width()));
        pages.paragraph(font, line.text, Qt::AlignLeft, line.colour);
    }
    pages.skip(BlockGap);
    // Pairs all but certain to be joined read alike as p: their chance of
    // being cut tells them apart.
    const PairForm form = tellingPairForm(pairs);
    // The caption follows the form tellingPairForm chose, naming either cut probabilities or
    // connection probabilities.
    writeView(pages,
              (form == PairForm::Cut ? QStringLiteral("Вероятности разрыва пар станций, ранг %1")
                                     : QStringLiteral("Вероятности связи пар станций, ранг %1"))
                  .arg(R),
              QSizeF(520.0, 520.0), pages.width() * 0.7,
              [&](QPainter &painter, const QRectF &area) {
                  paintPairMatrix(painter, area, pairs, R, form, separator);
              });
}

} // namespace netrel::report
