#pragma once

#include <QObject>

class QAccessibleEvent;
class QApplication;

namespace netrel {

// Qt tells a screen reader of a text field's caret and selection, which
// move as the field takes the focus, before it tells of the focus itself.
// Orca takes that first caret notice for the move of the focus, updates its
// idea of the focus silently and then finds nothing new to say, so a student
// who tabs into a field would not hear which one it is. While a field takes
// the focus, its caret and selection notices are held back: the focus notice
// that follows makes the reader speak the field's name, role and text.
class FocusAnnouncer final : public QObject
{
public:
    explicit FocusAnnouncer(QObject *parent = nullptr);
    ~FocusAnnouncer() override;

    // Whether the notice is one that the field taking the focus holds back.
    bool holdsBack(const QAccessibleEvent &event) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_entering = nullptr;
};

// Watches every widget of the application, for as long as it runs; the
// notices go to the bus as before, less the ones held back.
void installFocusAnnouncer(QApplication &app);

} // namespace netrel
