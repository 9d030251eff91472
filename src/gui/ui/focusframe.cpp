/*
 * Paints the frame inside a saved and restored painter state, so the caller's pen, brush and hints
 * return unchanged.
 */
#include "ui/focusframe.h"

#include <QPainter>
#include <QPen>
#include <QRect>

namespace netrel {

void paintDottedFocusFrame(QPainter &painter, const QRect &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace netrel
