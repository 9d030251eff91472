#pragma once

#include "model/experimentstore.h"
#include "widgets/importanceplan.h"
#include "widgets/pairmatrix.h"

#include <QObject>
#include <QString>
#include <memory>

class QComboBox;
class QWidget;

namespace netrel {

class Dialogs;
class PaintedView;
struct ExplorationFigures;

// Views 3 and 4 of the exploration window, the exact figures: the links on
// the plan and in a list that scrolls, ordered by the gain from duplicating
// them or by the loss when cut, and
// the pairs as the probability of being joined or of being cut, each with
// the list above its view that chooses.
class ExplorationExactViews final : public QObject
{
    Q_OBJECT

public:
    ExplorationExactViews(QWidget *importancePage, QWidget *pairPage, char decimalSeparator,
                          Dialogs &dialogs, QObject *parent);

    // Both views say why there is nothing to draw.
    void setMessage(const QString &message);
    // Both views draw experiment e of `store`, counted at rank R.
    void show(const std::shared_ptr<const ExplorationFigures> &figures,
              const std::shared_ptr<const ExperimentStore> &store, int e, int R);

    ImportanceOrder order() const;
    PairForm pairForm() const;

private:
    void repaint();

    QComboBox *m_orderBox = nullptr;
    QComboBox *m_formBox = nullptr;
    PaintedView *m_importanceView = nullptr;
    PaintedView *m_listView = nullptr;
    PaintedView *m_pairView = nullptr;
    const char m_decimalSeparator;

    std::shared_ptr<const ExplorationFigures> m_figures;
    std::shared_ptr<const ExperimentStore> m_store;
    int m_e = 0;
    int m_rank = 0;
    bool m_formChosen = false;
};

} // namespace netrel
