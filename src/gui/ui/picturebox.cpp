#include "ui/picturebox.h"

#include "ui/loadpicture.h"

#include <QPainter>

namespace netrel {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (m_autoSize && !m_picture.isNull())
        resize(shownSize(m_picture));
    updateGeometry();
    update();
}

void PictureBox::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void PictureBox::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize && !m_picture.isNull())
        resize(shownSize(m_picture));
}

QSize PictureBox::sizeHint() const
{
    return m_picture.isNull() ? QWidget::sizeHint() : shownSize(m_picture);
}

QImage PictureBox::withTransparentKey(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return keyed;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // A 2x picture on a 1.25 or 1.5 screen is scaled down, smoothly.
    if (m_picture.devicePixelRatio() != devicePixelRatioF())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_transparent ? keyedPicture() : m_picture);
}

const QImage &PictureBox::keyedPicture() const
{
    // Drawing on the picture changes its cache key, so a changed picture is
    // keyed anew and an unchanged one is not keyed again on every repaint.
    if (m_keyedFrom != m_picture.cacheKey()) {
        m_keyed = withTransparentKey(m_picture);
        m_keyedFrom = m_picture.cacheKey();
    }
    return m_keyed;
}

} // namespace netrel
