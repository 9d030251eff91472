#pragma once

#include "ui/picturebox.h"

namespace netrel {

// A picture control that stretches its picture over its whole box instead
// of showing it at natural size; the box keeps the size the window gives it.
class StretchedPicture final : public PictureBox
{
    Q_OBJECT

public:
    explicit StretchedPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace netrel
