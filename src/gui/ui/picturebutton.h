#pragma once

#include "ui/leftclick.h"
#include "ui/picturebox.h"

namespace netrel {

// A button that is a picture of its words: hand cursor, drawn transparently
// over whatever lies beneath it, clicked by a left press and release inside.
// The keyboard reaches it with Tab and presses it with Space or Enter; a
// screen reader meets a push button named by the words its window gives
// it (setAccessibleName), since the picture cannot be read.
class PictureButton final : public PictureBox
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    // What a click does, for the keyboard and a screen reader's press.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LeftClick m_click;
};

} // namespace netrel
