/*
 * A check box painted by hand. The style's indicator sits at the left, centred vertically, and the
 * caption is drawn word-wrapped in the remaining width, with a focus frame around the text
 * actually drawn. hitButton accepts the whole rectangle, so the caption also toggles the box.
 */
#include "widgets/wrapcheckbox.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace netrel {

namespace {

constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

WrapCheckBox::WrapCheckBox(QWidget *parent) : QCheckBox(parent) {}

QSize WrapCheckBox::sizeHint() const
{
    // The box keeps the size its window gives it; the caption wraps inside.
    return size().isEmpty() ? QCheckBox::sizeHint() : size();
}

QSize WrapCheckBox::minimumSizeHint() const
{
    // A zero minimum lets the window give it any size; the caption wraps to fit.
    return QSize(0, 0);
}

QRect WrapCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so the style reports the indicator's rectangle alone. Only its left edge
    // and size are kept, and it is re-centred on the widget's height.
    option.text.clear();
    const QRect mark = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    return QRect(mark.left(), (height() - mark.height()) / 2, mark.width(), mark.height());
}

QRect WrapCheckBox::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // The caption starts one label spacing past the mark's right edge; its width is clamped at
    // zero for a very narrow box.
    const int left = indicatorRect().right() + 1 + spacing;
    return QRect(left, 0, qMax(0, width() - left), height());
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton mark = option;
    mark.text.clear();
    mark.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, mark);

    const QRect caption = captionRect();
    painter.drawItemText(caption, CaptionFlags, option.palette, isEnabled(), text(),
                         QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            painter.boundingRect(caption, CaptionFlags, text()).adjusted(-1, -1, 1, 1) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace netrel
