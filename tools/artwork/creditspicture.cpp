/*
 * Paints the 614 x 372 credits picture: a grey ground with a shadowed, gradient-filled sheet,
 * centred title and credit lines, and a binder clip over the sheet's top edge. creditsPicture
 * fixes the order (sheet, texts, clip) so the clip lies over both the sheet edge and the red
 * frame. All positions derive from the constant Sheet rectangle. drawCentred shrinks any line that
 * is too wide before centring it. writeCreditsPicture hands the result to the writer as a
 * resource.
 */
#include "creditspicture.h"

#include "artcanvas.h"
#include "artfont.h"
#include "artworkwriter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace netrel {

namespace {

// The sheet spans x 34 to 580 and y 34 to 360, so its centre x is 307. That leaves 34 pixels of
// grey at the sides and 12 below.
const QRectF Sheet(34, 34, 546, 326);

// The font is taken by value, so shrinking it leaves the caller's font untouched. The size drops
// one pixel at a time until the text fits within 506 pixels (the sheet width less 40) or the size
// reaches 8.
void drawCentred(QPainter &painter, const QString &text, QFont font, qreal baseline,
                 const QColor &colour)
{
    while (QFontMetricsF(font).horizontalAdvance(text) > Sheet.width() - 40 && font.pixelSize() > 8)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(colour);
    // The width is measured again after shrinking, so the centring uses the final font.
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    painter.drawText(QPointF(Sheet.center().x() - width / 2, baseline), text);
}

void drawSheet(QPainter &painter)
{
    // The window's grey shows around the sheet.
    painter.fillRect(QRect(0, 0, 614, 372), QColor(207, 209, 208));
    // Six translucent rounded rectangles are drawn, offset 3 right and 4 down and shrinking from i
    // = 6 to 1. They stack, so the shadow darkens towards the sheet where all six overlap.
    painter.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 10));
        painter.drawRoundedRect(Sheet.translated(3, 4).adjusted(-i, -i, i, i), 4 + i, 4 + i);
    }
    QLinearGradient paper(Sheet.topLeft(), Sheet.bottomRight());
    paper.setColorAt(0, QColor(255, 253, 246));
    paper.setColorAt(1, QColor(244, 238, 222));
    painter.setBrush(paper);
    painter.setPen(QPen(QColor(170, 165, 150), 1.0));
    painter.drawRoundedRect(Sheet, 3, 3);

    // The frame is inset 12 pixels on three sides and 40 at the top, starting at y 74 and leaving
    // room below the clip.
    painter.setPen(QPen(QColor(150, 40, 40, 150), 1.0));
    painter.drawRect(Sheet.adjusted(12, 40, -12, -12));
}

void drawBinderClip(QPainter &painter)
{
    const qreal cx = Sheet.center().x();
    // Wire handles folded up behind the clip.
    painter.setBrush(Qt::NoBrush);
    // Each wire is stroked twice, thick and dark and then thin and light, which gives an outlined
    // wire. The handles rise from y 40 to 6, above the sheet top at 34.
    for (const QPair<QColor, qreal> &stroke : {QPair<QColor, qreal>(QColor(70, 70, 76), 3.6),
                                               QPair<QColor, qreal>(QColor(215, 215, 222), 1.6)}) {
        painter.setPen(
            QPen(stroke.first, stroke.second, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath wire;
        wire.moveTo(cx - 44, 40);
        wire.lineTo(cx - 30, 6);
        wire.lineTo(cx + 30, 6);
        wire.lineTo(cx + 44, 40);
        painter.drawPath(wire);
    }

    // The black clip body over the top edge of the sheet.
    QPainterPath clip;
    // The body runs from y 20 to 58, straddling the sheet edge at 34. The metal gradient spans the
    // same rows.
    clip.moveTo(cx - 58, 58);
    clip.lineTo(cx - 52, 26);
    clip.quadTo(cx - 50, 20, cx - 44, 20);
    clip.lineTo(cx + 44, 20);
    clip.quadTo(cx + 50, 20, cx + 52, 26);
    clip.lineTo(cx + 58, 58);
    clip.closeSubpath();
    QLinearGradient metal(0, 20, 0, 58);
    metal.setColorAt(0, QColor(80, 80, 88));
    metal.setColorAt(0.3, QColor(34, 34, 38));
    metal.setColorAt(1, QColor(10, 10, 12));
    painter.setBrush(metal);
    painter.setPen(QPen(QColor(20, 20, 22), 1.0));
    painter.drawPath(clip);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(cx - 44, 25), QPointF(cx + 44, 25));

    // Wire ends hooked into the clip.
    painter.setPen(QPen(QColor(200, 200, 208), 2.4, Qt::SolidLine, Qt::RoundCap));
    // These stubs are drawn after the body, so they show on top of it where the wires enter.
    painter.drawLine(QPointF(cx - 46, 40), QPointF(cx - 40, 40));
    painter.drawLine(QPointF(cx + 40, 40), QPointF(cx + 46, 40));
}

void drawTexts(QPainter &painter)
{
    // The baselines step down the sheet (118, 166, 222, 246, 292, 334), with a 300-pixel rule at y
    // 184 between the title and the description.
    drawCentred(painter, QStringLiteral("Виртуальная лабораторная работа"),
                artFont(ItalicSerifFamily, 30, true, true), 118, QColor(20, 40, 130));
    drawCentred(painter, QStringLiteral("Структурная надёжность сетей связи"),
                artFont(SerifFamily, 28, true), 166, QColor(128, 0, 0));

    painter.setPen(QPen(QColor(128, 0, 0, 160), 1.0));
    painter.drawLine(QPointF(Sheet.center().x() - 150, 184),
                     QPointF(Sheet.center().x() + 150, 184));

    const QColor text(40, 36, 30);
    drawCentred(painter, QStringLiteral("Программа для лабораторного практикума"),
                artFont(SansFamily, 18), 222, text);
    drawCentred(painter, QStringLiteral("по курсу «Сети связи»"), artFont(SansFamily, 18), 246,
                text);
    drawCentred(painter, QStringLiteral("Разработка: проект netrel"), artFont(SansFamily, 19, true),
                292, QColor(20, 40, 130));
    drawCentred(painter, QStringLiteral("2026"), artFont(SerifFamily, 20, true), 334, text);
}

} // namespace

QImage creditsPicture()
{
    QImage image = canvas(614, 372, QImage::Format_RGB32);
    QPainter painter(&image);
    // Antialiasing is set once here and applies to all three helpers.
    painter.setRenderHint(QPainter::Antialiasing);
    drawSheet(painter);
    drawTexts(painter);
    drawBinderClip(painter);
    return image;
}

void writeCreditsPicture(ArtworkWriter &writer)
{
    writer.saveResource(creditsPicture(), QStringLiteral("pictures/credits.png"));
}

} // namespace netrel
