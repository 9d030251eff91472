#pragma once

#include <QImage>
#include <QWidget>

namespace netrel {

// A picture control: holds a picture, shows it at its top-left corner and
// can be drawn on. Sized to its picture unless auto-sizing is turned off.
// Shown transparently, the pixels that have the colour of the picture's
// lower-left pixel are not painted, so whatever lies beneath shows through.
// Never fills its own background.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // For drawing on the picture; call update() when done.
    QImage &picture() { return m_picture; }

    void setTransparent(bool transparent);
    bool isTransparent() const { return m_transparent; }

    void setAutoSize(bool autoSize);
    bool autoSize() const { return m_autoSize; }

    QSize sizeHint() const override;

    // The picture as it is painted: in transparent mode the key colour
    // (that of the lower-left pixel) becomes fully transparent.
    static QImage withTransparentKey(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &keyedPicture() const;

    QImage m_picture;
    // withTransparentKey(m_picture), kept while the picture stays the same.
    mutable QImage m_keyed;
    mutable qint64 m_keyedFrom = 0;
    bool m_transparent = false;
    bool m_autoSize = true;
};

} // namespace netrel
