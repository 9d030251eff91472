/*
 * Draws an experiment's result chart in fixed 350 x 250 coordinates. At the top is a legend of
 * rank numbers, each in its rank's colour, inside a red frame. Below it is one polyline per rank,
 * running from the origin through the experiment's points. DrawResultChart loads the bitmap
 * background, brings it to the screen ratio and paints on it through drawResultChartOn, which
 * calls paintResultChart. paintChartGrid draws that background's content as vectors, and
 * describeResultChart gives the chart control its accessible name and a text description.
 */
#include "widgets/drawresultchart.h"

#include "calc/resultcharttext.h"
#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace netrel {

namespace {

QColor rankColour(const ExperimentStore &store, int r)
{
    // RankColour keeps red in the low byte, green in the next and blue in the third; each is
    // masked out and passed to designColour.
    const ColourValue value = store.RankColour[r];
    return designColour(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                        static_cast<int>((value >> 16) & 0xFF));
}

// Text with its top-left corner at (x, y) on an opaque white ground.
void textOut(QPainter &painter, int x, int y, const QString &text)
{
    const QFontMetrics metrics(painter.font());
    // The white box is exactly the text's advance by the font's height, so each label hides
    // whatever lies beneath it.
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

void paintResultChart(QPainter &painter, const ExperimentStore &store, int e,
                      const QFont &legendFont)
{
    // At most ShownRanks ranks are drawn, however high PathRank[e] is.
    const int n = store.PathRank[e] < ShownRanks ? store.PathRank[e] : ShownRanks;
    painter.save();
    // Antialiasing for lines and text is switched off only inside this save and restore.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);

    QFont font = legendFont;
    painter.setFont(font);
    painter.setPen(Qt::black);
    textOut(painter, 90, 7, QStringLiteral("Цвета: Ранг ="));

    font.setBold(true);
    painter.setFont(font);
    for (int i = 1; i <= n; ++i) {
        painter.setPen(rankColour(store, i));
        // Rank digits step 15 units to the right from x = 170, so rank 3 starts at 200.
        textOut(painter, 170 + 15 * (i - 1), 7, QString::number(i));
    }

    painter.setPen(QPen(designColour(255, 0, 0), 1));
    // The frame's right edge follows the last digit. With n = 4 it is at 235, 5 units past where a
    // fifth digit would start.
    const int right = 175 + 15 * n;
    // The fifth point repeats the first and closes the rectangle.
    const QPoint frame[] = {{88, 3}, {88, 25}, {right, 25}, {right, 3}, {88, 3}};
    painter.drawPolyline(frame, 5);

    for (int r = 1; r <= n; ++r) {
        painter.setPen(QPen(rankColour(store, r), 1));
        // Every curve starts at (25, 220), which is coefficient 0 at 0 %.
        QPoint from(25, 220);
        for (int p = 1; p <= store.PointCount[e]; ++p) {
            // A coefficient from 0 to 1 spans 300 units across, and each percent rises 1.9 units,
            // so 100 % reaches y = 30. Points are read from index 1 to PointCount[e].
            const QPoint to(25 + static_cast<int>(300 * store.PointCoefficient[e][p]),
                            220 - static_cast<int>(1.9 * store.PointPercent[e][p][r]));
            painter.drawLine(from, to);
            from = to;
        }
    }
    painter.restore();
}

void drawResultChartOn(QImage &picture, const ExperimentStore &store, int e)
{
    QPainter painter(&picture);
    paintResultChart(painter, store, e, designFont(QStringLiteral("MS Sans Serif"), 8));
}

void paintChartGrid(QPainter &painter, const QFont &labelFont, char decimalSeparator)
{
    // Where the curves put coefficient 0, 0.1, ..., 1 and 0, 10, ..., 100 %.
    constexpr int Left = 25;
    constexpr int Right = 325;
    constexpr int Bottom = 220;
    constexpr double PerTenPercent = 19.0;
    painter.save();
    painter.fillRect(QRectF(0, 0, 350, 250), Qt::white);
    painter.setPen(QPen(Qt::black, 0.6));
    // Eleven lines each way: 30 units per 0.1 of coefficient and 19 per 10 %.
    for (int i = 0; i <= 10; ++i) {
        const double x = Left + 30.0 * i;
        const double y = Bottom - PerTenPercent * i;
        painter.drawLine(QPointF(x, Bottom), QPointF(x, Bottom - 10 * PerTenPercent));
        painter.drawLine(QPointF(Left, y), QPointF(Right, y));
    }
    painter.setFont(labelFont);
    for (int i = 0; i <= 5; ++i) {
        const double x = Left + 60.0 * i;
        // Coefficient labels fall every 0.2. For example, i = 2 with separator ',' gives "0,4",
        // and the ends read plain "0" and "1".
        const QString label = i == 0   ? QStringLiteral("0")
                              : i == 5 ? QStringLiteral("1")
                                       : QStringLiteral("0") + QChar::fromLatin1(decimalSeparator) +
                                             QString::number(2 * i);
        painter.drawText(QRectF(x - 15, Bottom + 3, 30, 11), Qt::AlignHCenter | Qt::AlignTop,
                         label);
        // Percentage labels come every 20 %, right-aligned just left of the grid; there is none at
        // 0.
        if (i > 0)
            painter.drawText(QRectF(0, Bottom - 2 * PerTenPercent * i - 6, Left - 3, 12),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(20 * i));
    }
    painter.setPen(designColour(0, 128, 0));
    painter.drawText(QRectF(3, 8, 82, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("M(x)отн, %"));
    painter.drawText(QRectF(Left, 236, Right - Left, 12), Qt::AlignCenter,
                     QStringLiteral("Коэффициент готовности на 100 км"));
    painter.restore();
}

void DrawResultChart(PictureBox &image, const ExperimentStore &store, int e)
{
    // If loadScreenPicture throws, setPicture is never reached and the control keeps its previous
    // picture.
    QImage picture = loadScreenPicture(QString::fromStdString(store.BaseFolder),
                                       QStringLiteral("\\images\\graphfon.bmp"));
    // The curves are drawn at the screen's pixel ratio even over a 1x ground.
    picture = atScreenRatio(picture);
    drawResultChartOn(picture, store, e);
    image.setPicture(picture);
}

void describeResultChart(QWidget &chart, const ExperimentStore &store, int e, char separator)
{
    chart.setAccessibleName(QStringLiteral("Диаграмма результатов опыта N%1").arg(e));
    chart.setAccessibleDescription(QString::fromStdString(resultChartText(store, e, separator)));
}

} // namespace netrel
