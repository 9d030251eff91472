/*
 * Draws the availability chart. toPixel maps lengths 0..200 and availabilities 0.8..1.0 into the
 * fixed Area rectangle. availabilityPlot paints the grid, the axes, one curve per Curves entry, a
 * legend and the titles, in that order, onto a canvas at the current art scale. Later steps paint
 * over earlier ones, so the axes lie on the grid and the legend box covers whatever lies beneath
 * it. writeAvailabilityPlot saves the chart as a data file, not a resource.
 */
#include "availabilityplot.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace netrel {

namespace {

// Plot area in pixels and the value ranges it shows.
const QRectF Area(64, 34, 336, 214);
// toPixel does not clamp. The lowest curve value is 0.9^2 = 0.81 at 200 km, so every curve stays
// inside the plot.
constexpr double MaxLength = 200;
constexpr double MinP = 0.8;
constexpr double MaxP = 1.0;

// y is inverted: p=1.0 maps to the top (34) and p=0.8 to the bottom (248). For example, length 100
// with p=0.9 gives (232, 141).
QPointF toPixel(double length, double p)
{
    return {Area.left() + Area.width() * length / MaxLength,
            Area.bottom() - Area.height() * (p - MinP) / (MaxP - MinP)};
}

// `q` is the availability of a 100 km section, and `label` is the legend text, written with a
// decimal comma.
struct Curve
{
    double q;
    QColor colour;
    const char *label;
};

const std::array<Curve, 3> Curves = {{
    {0.99, QColor(0, 0, 220), "q = 0,99"},
    {0.95, QColor(0, 150, 0), "q = 0,95"},
    {0.9, QColor(220, 0, 0), "q = 0,9"},
}};

} // namespace

QImage availabilityPlot()
{
    QImage image = canvas(420, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont small = artFont(SansFamily, 12);
    const QFont bold = artFont(SansFamily, 13, true);
    painter.setFont(small);

    // Grid and tick labels; decimal commas as in Russian texts.
    for (int length = 0; length <= 200; length += 25) {
        const qreal x = toPixel(length, MinP).x();
        painter.setPen(QPen(length % 50 == 0 ? QColor(190, 190, 190) : QColor(228, 228, 228), 1));
        painter.drawLine(QPointF(x, Area.top()), QPointF(x, Area.bottom()));
        if (length % 50 == 0) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x - 20, Area.bottom() + 4, 40, 16),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(length));
        }
    }
    // Nine lines in steps of 0.025 run from 0.80 to 1.00. Even steps are labelled, with the point
    // replaced: "0,80", "0,85" … "1,00".
    for (int step = 0; step <= 8; ++step) {
        const double p = MinP + step * 0.025;
        const qreal y = toPixel(0, p).y();
        painter.setPen(QPen(step % 2 == 0 ? QColor(190, 190, 190) : QColor(228, 228, 228), 1));
        painter.drawLine(QPointF(Area.left(), y), QPointF(Area.right(), y));
        if (step % 2 == 0) {
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(Area.left() - 44, y - 8, 40, 16), Qt::AlignRight | Qt::AlignVCenter,
                QString::number(p, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        }
    }
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawLine(Area.bottomLeft(), Area.bottomRight());
    painter.drawLine(Area.bottomLeft(), Area.topLeft());

    for (const Curve &curve : Curves) {
        QPainterPath path;
        for (int length = 0; length <= 200; length += 2) {
            // Sampled every 2 km, giving 101 points per curve. For q=0.95 at L=200, p = 0.9025,
            // which is y ≈ 138.
            const QPointF point = toPixel(length, std::pow(curve.q, length / 100.0));
            if (length == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(curve.colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // NoBrush keeps the open path from being filled.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }

    // Legend in the empty lower left of the plot.
    const QRectF legend(Area.left() + 12, Area.bottom() - 78, 112, 68);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(legend);
    painter.setFont(small);
    for (std::size_t i = 0; i < Curves.size(); ++i) {
        // Rows are 20 apart starting 14 below the top, at y 184, 204 and 224.
        const qreal y = legend.top() + 14 + qreal(i) * 20;
        painter.setPen(QPen(Curves[i].colour, 2.2));
        painter.drawLine(QPointF(legend.left() + 8, y), QPointF(legend.left() + 36, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(legend.left() + 42, y - 9, 70, 18),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(Curves[i].label));
    }

    // Titles: the formula on top, the axes below and on the left.
    painter.setPen(Qt::black);
    painter.setFont(bold);
    const QString formula = QStringLiteral("p = q");
    const qreal formulaWidth = QFontMetricsF(bold).horizontalAdvance(formula);
    const QFont exponentFont = artFont(SansFamily, 10, true);
    const qreal exponentWidth =
        QFontMetricsF(exponentFont).horizontalAdvance(QStringLiteral("L/100"));
    // "p = q" and the smaller exponent "L/100" are measured together so the pair is centred over
    // the plot. The exponent's baseline at 15, against 22, raises it.
    const qreal left = Area.center().x() - (formulaWidth + exponentWidth) / 2;
    painter.drawText(QPointF(left, 22), formula);
    painter.setFont(exponentFont);
    painter.drawText(QPointF(left + formulaWidth + 1, 15), QStringLiteral("L/100"));

    painter.setFont(small);
    painter.drawText(QRectF(Area.left(), 276, Area.width(), 18), Qt::AlignCenter,
                     QStringLiteral("Длина участка L, км"));
    // The origin moves to (14, plot centre) and rotates -90°, so the title reads bottom to top.
    // Its rectangle is centred on that origin and is 40 wider than the plot height. save/restore
    // undo the transform.
    painter.save();
    painter.translate(14, Area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-Area.height() / 2 - 20, -9, Area.height() + 40, 18), Qt::AlignCenter,
                     QStringLiteral("Коэффициент готовности p"));
    painter.restore();
    return image;
}

void writeAvailabilityPlot(ArtworkWriter &writer)
{
    writer.saveData(availabilityPlot(), QStringLiteral("data/Texts/images/availability.png"));
}

} // namespace netrel
