#pragma once

#include "ui/picturebox.h"

namespace netrel {

// A picture control shown transparently: the result charts over their cream
// panels, where the white ground of the chart lets the panel show through.
class TransparentImage final : public PictureBox
{
    Q_OBJECT

public:
    // A chart to a screen reader; the window that draws it names it and
    // describes what it draws. Tab reaches it so that the reader can read
    // it; a dotted frame shows the focus.
    explicit TransparentImage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace netrel
