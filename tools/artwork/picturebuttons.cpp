/*
 * Turns a button's words into a picture with no background: pictureButton tries font sizes from
 * large to small until the text outline fits, centres that outline, and paints it twice. The first
 * pass is a wide pale stroke, and the second fills the letters in the word colour over it.
 * writePictureButtons runs six fixed buttons, all 35 px high, through it and saves each one as a
 * PNG resource.
 */
#include "picturebuttons.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace netrel {

namespace {

const QColor ButtonBlue(0, 0, 230);

} // namespace

QImage pictureButton(const QString &words, int width, int height, const QColor &colour)
{
    QImage image = canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    // The largest size up to 27 px whose words fit with a small margin.
    QFont font;
    QPainterPath path;
    // If no size down to 12 fits, the loop ends with the 12 px path, whatever its width.
    for (int size = 27; size >= 12; --size) {
        font = artFont(ScriptFamily, size, true, true);
        path = QPainterPath();
        path.addText(0, 0, font, words);
        if (path.boundingRect().width() <= width - 10)
            break;
    }
    const QFontMetricsF metrics(font);
    const QRectF bounds = path.boundingRect();
    // Puts the middle of the ascent-to-descent box at the middle of the height. For example,
    // height 35, ascent 20 and descent 6 give (35 + 20 - 6) / 2 = 24.5.
    const qreal baseline = (height + metrics.ascent() - metrics.descent()) / 2.0;
    // Subtracting bounds.left() removes the left bearing, so the ink itself is centred rather than
    // the advance box.
    path.translate((width - bounds.width()) / 2.0 - bounds.left(), baseline);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(QColor(255, 252, 238, 225), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The halo goes first so that the fill covers its inner half, leaving a light rim of about 1.8
    // px outside each letter.
    painter.drawPath(path);
    // A thin stroke of the word colour thickens the light script face.
    painter.setPen(QPen(colour, 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(path);
    return image;
}

void writePictureButtons(ArtworkWriter &writer)
{
    struct Button
    {
        const char *file;
        QString words;
        int width;
        bool black;
    };
    const Button buttons[] = {
        {"start", QStringLiteral("Начать работу"), 180, false},
        {"about", QStringLiteral("О программе"), 180, false},
        {"exit", QStringLiteral("Выход"), 180, false},
        {"continue", QStringLiteral("Продолжить"), 180, true},
        {"close", QStringLiteral("Закрыть"), 180, false},
        {"literature", QStringLiteral("Список рекомендуемой литературы"), 380, false},
    };
    for (const Button &button : buttons) {
        writer.saveResource(
            pictureButton(button.words, button.width, 35, button.black ? Qt::black : ButtonBlue),
            QStringLiteral("buttons/") + QString::fromLatin1(button.file) + QStringLiteral(".png"));
    }
}

} // namespace netrel
