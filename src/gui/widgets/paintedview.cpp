/*
 * A white widget that either calls a stored paint function or prints a centred message, and tells
 * layouts and screen readers what it shows. setPaint and setMessage replace each other: a message
 * hides the drawing and drops the height function, while setPaint clears the message. Both update
 * the accessible description and ask for a new layout and a repaint.
 */
#include "widgets/paintedview.h"

#include "ui/accessibleinterface.h"
#include "ui/focusframe.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace netrel {

namespace {

class PaintedViewAccessible final : public QAccessibleWidget
{
public:
    explicit PaintedViewAccessible(PaintedView *view) : QAccessibleWidget(view, view->role()) {}
};

} // namespace

PaintedView::PaintedView(const QString &name, QWidget *parent, QAccessible::Role role)
    : QWidget(parent), m_role(role)
{
    // Before anything can ask for the view's interface.
    useAccessibleInterface<PaintedView, PaintedViewAccessible>();
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    // The keyboard stops here only so that a screen reader reads the view;
    // a click does what it did.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
}

void PaintedView::setPaint(PaintFunction paint, const QString &text, HeightFunction height)
{
    setAccessibleDescription(text);
    m_paint = std::move(paint);
    m_height = std::move(height);
    m_message.clear();
    QSizePolicy policy = sizePolicy();
    // The height-for-width flag is set only with a height function, so a plain drawing fills
    // whatever space the layout gives it.
    policy.setHeightForWidth(static_cast<bool>(m_height));
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void PaintedView::setMessage(const QString &message)
{
    m_message = message;
    setAccessibleDescription(message);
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
    // Rounded up so that the drawing is never cut off: 120.2 becomes 121; without a height
    // function −1, Qt's answer for no preference.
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
    } else {
        // Saved and restored so that a paint function's pen, brush or transform does not reach the
        // focus frame.
        painter.save();
        m_paint(painter, area);
        painter.restore();
    }
    if (hasFocus())
        paintDottedFocusFrame(painter, rect());
}

void PaintedView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PaintedView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PaintedView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event->position());
    // Passed on after the signal so that the base class still handles the press.
    QWidget::mousePressEvent(event);
}

} // namespace netrel
