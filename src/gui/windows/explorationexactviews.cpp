/*
 * Builds and refreshes the controls of the exploration window's importance and pair pages. The
 * constructor places a combo box and painted views on each page. The importance list sits in a
 * scroll area, and the list's height follows its text. show stores the figures, snapshot,
 * experiment and rank, and repaint gives each view a paint function and a spoken text built from
 * them. Changing either combo box repaints with the new order or form. setMessage drops the stored
 * figures, so later combo changes paint nothing until show is called again.
 */
#include "windows/explorationexactviews.h"

#include "ui/controlplace.h"
#include "ui/guard.h"
#include "widgets/explorationtext.h"
#include "widgets/explorationviewtexts.h"
#include "widgets/importancelist.h"
#include "widgets/paintedview.h"
#include "windows/explorationfigures.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <span>

namespace netrel {

namespace {

// Client coordinates in the pages of views 3 and 4.
constexpr ControlPlace Layout[] = {
    {"OrderCaption", 8, 9, 90, 16},    {"Order", 100, 5, 300, 24},
    {"Importance", 4, 34, 492, 464},   {"ImportanceScroll", 500, 34, 274, 464},
    {"PairFormCaption", 8, 9, 90, 16}, {"PairForm", 100, 5, 300, 24},
    {"Pairs", 4, 34, 770, 464},
};

// Air right of the list's text and below its last line.
constexpr double ListMargin = 4.0;

// Places a widget by its name in this file's Layout table. The importance and pair pages share the
// table because their controls sit at the same coordinates on different pages.
template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    return placeNamed(widget, std::span<const ControlPlace>(Layout), name);
}

} // namespace

ExplorationExactViews::ExplorationExactViews(QWidget *importancePage, QWidget *pairPage,
                                             char decimalSeparator, Dialogs &dialogs,
                                             QObject *parent)
    : QObject(parent), m_decimalSeparator(decimalSeparator)
{
    placed(new QLabel(QStringLiteral("Порядок:"), importancePage), "OrderCaption");
    m_orderBox = placed(new QComboBox(importancePage), "Order");
    // In the order of ImportanceOrder.
    m_orderBox->addItem(QStringLiteral("по выигрышу от дублирования"));
    m_orderBox->addItem(QStringLiteral("по потере при отказе"));
    m_importanceView = placed(new PaintedView(QStringLiteral("Важность участков: план сети"),
                                              importancePage, QAccessible::Graphic),
                              "Importance");
    // However many links, the list is all there: it scrolls.
    auto *scroll = placed(new QScrollArea(importancePage), "ImportanceScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // The list scrolls only vertically. With the widget resizable, the list takes the viewport's
    // width, and its height comes from the height function given in repaint.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Список участков по важности"));
    scroll->viewport()->setAutoFillBackground(true);
    // Filling the viewport with the plan view's palette keeps the area below a short list the same
    // colour as the plan beside it.
    scroll->viewport()->setPalette(m_importanceView->palette());
    // The list has no parent here and is not placed: setWidget below reparents it into the scroll
    // area, which then sizes it.
    m_listView = named(
        new PaintedView(QStringLiteral("Важность участков: список"), nullptr, QAccessible::Graphic),
        "ImportanceList");
    scroll->setWidget(m_listView);

    placed(new QLabel(QStringLiteral("Показать:"), pairPage), "PairFormCaption");
    m_formBox = placed(new QComboBox(pairPage), "PairForm");
    // In the order of PairForm.
    m_formBox->addItem(QStringLiteral("вероятность связи p"));
    m_formBox->addItem(QStringLiteral("вероятность разрыва 1 − p"));
    m_pairView =
        placed(new PaintedView(QStringLiteral("Пары станций: матрица"), pairPage), "Pairs");

    // repaint reads both boxes once and captures their values in the paint functions, so each
    // index change must repaint before it shows.
    connectGuarded(m_orderBox, &QComboBox::currentIndexChanged, this, dialogs,
                   [this] { repaint(); });
    connectGuarded(m_formBox, &QComboBox::currentIndexChanged, this, dialogs,
                   [this] { repaint(); });
    // The student's own choice of form holds from then on.
    connectGuarded(m_formBox, &QComboBox::activated, this, dialogs,
                   [this] { m_formChosen = true; });
}

ImportanceOrder ExplorationExactViews::order() const
{
    // Index 1 is Loss; any other index, including -1 on an empty box, gives Duplicate.
    return m_orderBox->currentIndex() == 1 ? ImportanceOrder::Loss : ImportanceOrder::Duplicate;
}

PairForm ExplorationExactViews::pairForm() const
{
    // Same rule: index 1 is Cut, any other is Joined.
    return m_formBox->currentIndex() == 1 ? PairForm::Cut : PairForm::Joined;
}

void ExplorationExactViews::setMessage(const QString &message)
{
    // With figures and store dropped, repaint returns at once, so a combo change cannot paint over
    // this message with old figures.
    m_figures.reset();
    m_store.reset();
    m_importanceView->setMessage(message);
    // The list gets an empty message; the plan view beside it carries the text.
    m_listView->setMessage(QString());
    m_pairView->setMessage(message);
}

void ExplorationExactViews::show(const std::shared_ptr<const ExplorationFigures> &figures,
                                 const std::shared_ptr<const ExperimentStore> &store, int e, int R)
{
    m_figures = figures;
    m_store = store;
    m_e = e;
    m_rank = R;
    // Until the student chooses, the pairs show in the form that tells them
    // apart: at high availability every p reads 1,000.
    if (!m_formChosen && figures != nullptr && figures->exactError.isEmpty()) {
        // The blocker stops the index change from repainting before all the fields are set, so the
        // repaint below paints only once. setCurrentIndex does not emit activated, so this choice
        // leaves m_formChosen false.
        const QSignalBlocker quiet(m_formBox);
        m_formBox->setCurrentIndex(tellingPairForm(figures->pairs) == PairForm::Cut ? 1 : 0);
    }
    repaint();
}

void ExplorationExactViews::repaint()
{
    // The paint functions capture these local copies, which keeps the figures and snapshot alive
    // for as long as a view holds them.
    const std::shared_ptr<const ExplorationFigures> figures = m_figures;
    const std::shared_ptr<const ExperimentStore> store = m_store;
    if (figures == nullptr || store == nullptr)
        return;
    // When the exact count failed, both views show its error and nothing is drawn.
    if (!figures->exactError.isEmpty()) {
        m_importanceView->setMessage(figures->exactError);
        m_listView->setMessage(QString());
        m_pairView->setMessage(figures->exactError);
        return;
    }
    const int e = m_e;
    const int R = m_rank;
    const char separator = m_decimalSeparator;
    const ImportanceOrder order = this->order();
    const PairForm form = pairForm();
    m_importanceView->setPaint(
        [figures, store, e, order, separator](QPainter &painter, const QRectF &area) {
            paintImportancePlan(painter, area, *store, e, figures->importance, order, separator);
        },
        importancePlanText(figures->importance, order, separator));
    // The lines are built once here and copied into the painting, the spoken text and the height
    // function, so all three agree.
    const std::vector<ImportanceLine> lines =
        importanceListLines(figures->importance, R, order, separator);
    const QFont font = viewFont(m_listView->font());
    m_listView->setPaint(
        [lines, font](QPainter &painter, const QRectF &area) {
            paintImportanceList(painter, area.adjusted(0, 0, -ListMargin, 0), lines, font);
        },
        importanceListText(lines),
        [lines, font](double width) {
            // The height is counted at the width the text is painted at, with ListMargin added
            // below. At a viewport 274 wide, the text is laid out in 270 and the list is 4 taller
            // than its lines.
            return importanceListHeight(lines, font, width - ListMargin) + ListMargin;
        });
    m_pairView->setPaint(
        [figures, R, form, separator](QPainter &painter, const QRectF &area) {
            // The matrix is painted with rank R and with the form read when repaint ran.
            paintPairMatrix(painter, area, figures->pairs, R, form, separator);
        },
        pairMatrixText(figures->pairs, R, form, separator));
}

} // namespace netrel
