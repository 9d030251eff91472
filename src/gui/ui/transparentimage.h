#pragma once

#include "ui/picturebox.h"

namespace netrel {

// A picture control shown transparently: the result charts over their cream
// panels, where the white ground of the chart lets the panel show through.
class TransparentImage final : public PictureBox
{
    Q_OBJECT

public:
    explicit TransparentImage(QWidget *parent = nullptr) : PictureBox(parent)
    {
        setTransparent(true);
    }
};

} // namespace netrel
