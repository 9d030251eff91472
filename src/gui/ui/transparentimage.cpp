/*
 * Gives the transparent picture control a chart role for screen readers and tab focus. While it
 * has the focus, it draws a dotted frame over the picture; gaining or losing focus repaints it so
 * that the frame appears or disappears.
 */
#include "ui/transparentimage.h"

#include "ui/accessibleinterface.h"
#include "ui/focusframe.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace netrel {

namespace {

class ChartAccessible final : public QAccessibleWidget
{
public:
    explicit ChartAccessible(TransparentImage *chart) : QAccessibleWidget(chart, QAccessible::Chart)
    {}
};

} // namespace

TransparentImage::TransparentImage(QWidget *parent) : PictureBox(parent)
{
    useAccessibleInterface<TransparentImage, ChartAccessible>();
    setTransparent(true);
    setFocusPolicy(Qt::TabFocus);
}

void TransparentImage::paintEvent(QPaintEvent *event)
{
    // The picture is painted first, so the focus frame lies on top of it.
    PictureBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintDottedFocusFrame(painter, rect());
}

void TransparentImage::focusInEvent(QFocusEvent *event)
{
    PictureBox::focusInEvent(event);
    // Repaints now so that paintEvent adds the frame; without this, the frame would wait for some
    // unrelated repaint. focusOutEvent repaints for the same reason, to remove it.
    update();
}

void TransparentImage::focusOutEvent(QFocusEvent *event)
{
    PictureBox::focusOutEvent(event);
    update();
}

} // namespace netrel
