/*
 * Draws the 350 x 250 result chart: chartBackground paints a white canvas with a one-pixel black
 * grid, tick labels and green axis titles, and exampleChart paints a legend frame and three rank
 * curves over a fresh background. The curves map ExampleSeries with 300 pixels per unit of
 * coefficient and 1.9 pixels per percent from the origin (25, 220). For example, coefficient 0.5
 * and 50 percent land at (175, 125), which are GridX[5] and GridY[5].
 */
#include "chartpictures.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace netrel {

namespace {

// Grid positions the result chart relies on: coefficient 0, 0.1, ..., 1 and
// percentage 0, 10, ..., 100.
constexpr std::array<int, 11> GridX = {25, 55, 85, 115, 145, 175, 205, 235, 265, 295, 324};
// Entry i is percentage 10 * i. Rows step up 19 pixels (18 for the last step), and columns in
// GridX step 30 pixels (29 for the last).
constexpr std::array<int, 11> GridY = {220, 201, 182, 163, 144, 125, 106, 87, 68, 49, 31};
// These bounds repeat the first and last grid entries so that every grid line spans the whole
// grid.
constexpr int GridLeft = 25;
constexpr int GridRight = 324;
constexpr int GridTop = 31;
constexpr int GridBottom = 220;

const QColor TitleGreen(0, 128, 0);

// percent[r] belongs to rank r + 1 and is drawn in ExampleRankColours[r].
struct ExamplePoint
{
    double coefficient;
    std::array<double, 3> percent;
};

// A plausible series: higher ranks connect more pairs at every coefficient.
constexpr std::array<ExamplePoint, 6> ExampleSeries = {{
    {0.5, {18, 34, 46}},
    {0.7, {36, 57, 70}},
    {0.8, {50, 72, 83}},
    {0.9, {69, 87, 95}},
    {0.95, {82, 94, 98}},
    {0.99, {96, 99, 100}},
}};

// Their count sets how many legend digits and curves exampleChart draws, so each percent array
// must hold at least that many values.
const std::array<QColor, 3> ExampleRankColours = {QColor(255, 0, 0), QColor(0, 255, 0),
                                                  QColor(0, 0, 255)};

} // namespace

QImage chartBackground()
{
    QImage image = canvas(350, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);

    // Grid lines are filled rectangles so that every one is exactly one pixel wide.
    for (const int x : GridX)
        painter.fillRect(x, GridTop, 1, GridBottom - GridTop + 1, Qt::black);
    // The + 1 makes each line include both end rows, here y 31 through 220, which is 190 pixels.
    for (const int y : GridY)
        painter.fillRect(GridLeft, y, GridRight - GridLeft + 1, 1, Qt::black);

    painter.setFont(artFont(SansFamily, 9));
    painter.setPen(Qt::black);
    const std::array<const char *, 6> bottomLabels = {"0", "0.2", "0.4", "0.6", "0.8", "1"};
    // Labels go on every other column, GridX[0], GridX[2] … GridX[10]; for example "0.4" is
    // centred on x 145 in a 30-pixel box.
    for (std::size_t i = 0; i < bottomLabels.size(); ++i) {
        const int x = GridX[i * 2];
        painter.drawText(QRect(x - 15, GridBottom + 3, 30, 11), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromLatin1(bottomLabels[i]));
    }
    // The left labels 20 to 100 sit on GridY[2 * i] and end 3 pixels before the grid. For example,
    // i = 3 gives "60" at y 106.
    for (int i = 1; i <= 5; ++i) {
        const int y = GridY[std::size_t(i) * 2];
        painter.drawText(QRect(0, y - 6, GridLeft - 3, 12), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(i * 20));
    }

    painter.setPen(TitleGreen);
    // The vertical title stays left of x = 88, where the legend frame begins.
    painter.drawText(QRect(3, 8, 82, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("M(x)отн, %"));
    painter.drawText(QRect(GridLeft, 236, GridRight - GridLeft + 1, 12), Qt::AlignCenter,
                     QStringLiteral("Коэффициент готовности на 100 км"));
    return image;
}

QImage exampleChart()
{
    QImage image = chartBackground();
    QPainter painter(&image);
    const int ranks = int(ExampleRankColours.size());

    QFont font = artFont(SansFamily, 11);
    painter.setFont(font);
    // An opaque white background blanks the grid behind the legend text. It is switched off again
    // before the frame and curves are drawn.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(90, 7, 80, 14), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Цвета: Ранг ="));
    font.setBold(true);
    painter.setFont(font);
    for (int i = 1; i <= ranks; ++i) {
        painter.setPen(ExampleRankColours[std::size_t(i - 1)]);
        painter.drawText(QRect(170 + 15 * (i - 1), 7, 14, 14), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(i));
    }
    painter.setBackgroundMode(Qt::TransparentMode);

    // For three ranks, right is 220: the digits sit at x 170, 185 and 200, and the frame encloses
    // them with a 6-pixel margin.
    const int right = 175 + 15 * ranks;
    // A pen width of 0 draws a cosmetic one-pixel line.
    painter.setPen(QPen(QColor(255, 0, 0), 0));
    painter.drawPolyline(QPolygon(
        {QPoint(88, 3), QPoint(88, 25), QPoint(right, 25), QPoint(right, 3), QPoint(88, 3)}));

    for (int r = 0; r < ranks; ++r) {
        painter.setPen(QPen(ExampleRankColours[std::size_t(r)], 0));
        // Each curve starts at the chart origin, coefficient 0 and 0 percent, before the series
        // points.
        QPolygon curve({QPoint(25, 220)});
        for (const ExamplePoint &point : ExampleSeries) {
            // Truncation works like this: rank 2 at coefficient 0.8 and 72 percent gives x = 25 +
            // 240 = 265 and y = 220 - trunc(136.8) = 84.
            curve.append(QPoint(25 + int(std::trunc(300 * point.coefficient)),
                                220 - int(std::trunc(1.9 * point.percent[std::size_t(r)]))));
        }
        painter.drawPolyline(curve);
    }
    return image;
}

void writeChartPictures(ArtworkWriter &writer)
{
    writer.saveData(chartBackground(), QStringLiteral("data/images/graphfon.bmp"));
    writer.saveData(exampleChart(), QStringLiteral("data/Texts/images/chart.png"));
}

} // namespace netrel
