#pragma once

#include <QObject>

namespace netrel {

// What happened to the experiments, for the windows the program added to the
// design's: they follow every change at once instead of waiting to be
// activated or called. The design's windows send these and keep their own
// timers and calls. One per program, handed in like Dialogs.
class ChangeNotifier final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Runs `follow` after each notice of any kind, while `context` lives.
    template <typename Follow> void onEveryNotice(QObject *context, Follow follow)
    {
        connect(this, &ChangeNotifier::planEdited, context, [follow] { follow(); });
        connect(this, &ChangeNotifier::experimentCalculated, context, [follow] { follow(); });
        connect(this, &ChangeNotifier::experimentSelected, context, [follow] { follow(); });
        connect(this, &ChangeNotifier::workOpened, context, [follow] { follow(); });
    }

signals:
    // The editor changed experiment e's plan (a station, a link, a copy or
    // an opened network).
    void planEdited(int e);
    // Experiment e was calculated.
    void experimentCalculated(int e);
    // The work window made experiment e the current one.
    void experimentSelected(int e);
    // A saved work replaced all four experiments.
    void workOpened();
};

} // namespace netrel
