#pragma once

#include "ui/form.h"

class QLabel;

namespace netrel {

struct WindowTable;

// The editor's hint window: four lines about the editor's current mode, on
// top of every window. It never stays under the pointer: a move over its own
// surface sends it to the next screen corner. The editor writes the texts and
// shows or hides it with its "Подсказка" box.
class HintWindow final : public Form
{
    Q_OBJECT

public:
    HintWindow(WindowTable &windows, Dialogs &dialogs, QWidget *parent = nullptr);

    // The corner (0..3) the window goes to at the next pointer move.
    int hintCorner() const { return m_hintCorner; }

    // The editor's hint, four lines, or a new first line alone.
    void showHint(const QString &line1, const QString &line2, const QString &line3,
                  const QString &line4);
    void showFirstLine(const QString &line1);

    // The outer top-left corner for a jump from corner state hintCorner (0..3)
    // on a screen, for a window of the given outer size.
    static QPoint cornerPosition(int hintCorner, const QRect &screen, QSize outer);

protected:
    void formClose() override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Sizes each label to its text.
    void fitLabels();
    // A pointer move over the window's own surface: off to the next corner.
    void jumpToNextCorner();

    WindowTable &m_windows;
    // The mode, or the warning of "Завершить".
    QLabel *m_line1Label = nullptr;
    // The two instructions.
    QLabel *m_line2Label = nullptr;
    QLabel *m_line3Label = nullptr;
    // A remark, in red.
    QLabel *m_line4Label = nullptr;
    int m_hintCorner = 0;
};

} // namespace netrel
