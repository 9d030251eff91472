/*
 * Draws its picture scaled over the whole widget rectangle with smooth filtering. Auto-size is
 * off, so the widget keeps the geometry it is given.
 */
#include "widgets/stretchedpicture.h"

#include <QPainter>

namespace netrel {

StretchedPicture::StretchedPicture(QWidget *parent) : PictureBox(parent)
{
    setAutoSize(false);
}

void StretchedPicture::paintEvent(QPaintEvent *)
{
    if (picture().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture());
}

} // namespace netrel
