#include "widgets/paintedview.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace netrel {

PaintedView::PaintedView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PaintedView::setPaint(PaintFunction paint, HeightFunction height)
{
    m_paint = std::move(paint);
    m_height = std::move(height);
    m_message.clear();
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(static_cast<bool>(m_height));
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void PaintedView::setMessage(const QString &message)
{
    m_message = message;
    m_height = {};
    updateGeometry();
    update();
}

bool PaintedView::hasHeightForWidth() const
{
    return static_cast<bool>(m_height);
}

int PaintedView::heightForWidth(int width) const
{
    return m_height ? static_cast<int>(std::ceil(m_height(width))) : -1;
}

void PaintedView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (!m_message.isEmpty() || !m_paint) {
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(area.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         m_message);
        return;
    }
    m_paint(painter, area);
}

void PaintedView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event->position());
    QWidget::mousePressEvent(event);
}

} // namespace netrel
