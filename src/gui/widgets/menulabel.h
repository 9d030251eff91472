#pragma once

#include "ui/leftclick.h"

#include <QLabel>

namespace netrel {

// A menu entry of the main window: a label of fixed size with an opaque
// background that reports clicks and the pointer entering and leaving it.
// The keyboard reaches the entries with Tab, moves between them with the
// arrow keys and chooses one with Space or Enter; a screen reader meets a
// menu item named by its text that it can press.
class MenuLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit MenuLabel(const QString &text, QWidget *parent = nullptr);

    void setBackground(const QColor &colour);
    QColor background() const;

    // What a click does, for the keyboard and a screen reader's press.
    void click();

signals:
    void clicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The entry `step` places on from this one among its reachable
    // neighbours, round the end of the row.
    MenuLabel *neighbour(int step) const;

    LeftClick m_click;
};

} // namespace netrel
