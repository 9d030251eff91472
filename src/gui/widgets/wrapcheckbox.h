#pragma once

#include <QCheckBox>

namespace netrel {

// A check box whose caption wraps within the box's fixed width. The whole
// box, caption included, takes the click, and both the mark and the caption
// are centred vertically.
class WrapCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    explicit WrapCheckBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the caption is drawn, right of the mark.
    QRect captionRect() const;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect indicatorRect() const;
};

} // namespace netrel
