#include "widgets/pairmatrix.h"

#include "widgets/explorationtext.h"

#include <QPainter>
#include <algorithm>

namespace netrel {

QColor pairColour(double p)
{
    const double t = std::clamp(p, 0.0, 1.0);
    // Hue from red (0) to green (120 degrees), light enough for black digits.
    return QColor::fromHsvF(static_cast<float>(t * 120.0 / 360.0), 0.55f, 0.97f);
}

void paintPairMatrix(QPainter &painter, const QRectF &area,
                     const std::vector<std::vector<double>> &probability, int rank, char separator)
{
    const int n = static_cast<int>(probability.size());
    if (n == 0)
        return;
    painter.save();
    QFont font = painter.font();
    font.setBold(false);
    font.setPixelSize(12);
    painter.setFont(font);

    const QRectF title(area.left(), area.top(), area.width(), 36.0);
    painter.setPen(Qt::black);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Точная вероятность того, что станции строки и столбца "
                                    "связаны путём не длиннее %1 уч.")
                         .arg(rank));

    const QRectF grid = area.adjusted(0, 40.0, 0, -26.0);
    const double cell = std::min(grid.width(), grid.height()) / (n + 1);
    const QPointF origin(grid.left() + (grid.width() - cell * (n + 1)) / 2.0, grid.top());
    QFont cellFont = font;
    cellFont.setPixelSize(std::clamp(static_cast<int>(cell * 0.3), 7, 14));
    painter.setFont(cellFont);
    for (int row = 0; row <= n; ++row)
        for (int column = 0; column <= n; ++column) {
            const QRectF box(origin.x() + column * cell, origin.y() + row * cell, cell, cell);
            QString text;
            QColor fill;
            if (row == 0 && column == 0) {
                fill = QColor(0xF0, 0xF0, 0xF0);
            } else if (row == 0 || column == 0) {
                fill = QColor(0xF0, 0xF0, 0xF0);
                text = QString::number(row == 0 ? column : row);
            } else if (row == column) {
                fill = QColor(0xA0, 0xA0, 0xA0);
            } else {
                const double p = probability[static_cast<std::size_t>(row - 1)]
                                            [static_cast<std::size_t>(column - 1)];
                fill = pairColour(p);
                text = fixedText(p, 3, separator);
            }
            painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.0));
            painter.setBrush(fill);
            painter.drawRect(box);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, text);
        }

    // The scale below.
    painter.setFont(font);
    const double scaleTop = area.bottom() - 20.0;
    const double left = origin.x();
    const double width = cell * (n + 1);
    const double barWidth = width * 0.5;
    const double barLeft = left + (width - barWidth) / 2.0;
    for (int s = 0; s < 50; ++s) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pairColour(s / 49.0));
        painter.drawRect(
            QRectF(barLeft + s * barWidth / 50.0, scaleTop, barWidth / 50.0 + 0.5, 12.0));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(left, scaleTop - 2.0, barLeft - left - 4.0, 16.0),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("маловероятно 0"));
    painter.drawText(QRectF(barLeft + barWidth + 4.0, scaleTop - 2.0, 120.0, 16.0),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1 наверняка"));
    painter.restore();
}

} // namespace netrel
