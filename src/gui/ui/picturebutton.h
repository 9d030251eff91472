#pragma once

#include "ui/leftclick.h"
#include "ui/picturebox.h"

namespace netrel {

// A button that is a picture of its words: hand cursor, drawn transparently
// over whatever lies beneath it, clicked by a left press and release inside.
class PictureButton final : public PictureBox
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LeftClick m_click;
};

} // namespace netrel
