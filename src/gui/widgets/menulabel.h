#pragma once

#include "ui/leftclick.h"

#include <QLabel>

namespace netrel {

// A menu entry of the main window: a label of fixed size with an opaque
// background that reports clicks and the pointer entering and leaving it.
class MenuLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit MenuLabel(const QString &text, QWidget *parent = nullptr);

    void setBackground(const QColor &colour);
    QColor background() const;

signals:
    void clicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    LeftClick m_click;
};

} // namespace netrel
