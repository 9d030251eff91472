#include "windows/hintwindow.h"

#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/widgetcolour.h"
#include "windows/editorwindow.h"
#include "windows/windowtable.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <iterator>

namespace netrel {

namespace {

// Client coordinates; the labels size themselves to their texts.
constexpr ControlPlace Layout[] = {
    {"Label1", 16, 8, -1, -1},
    {"Label2", 16, 32, -1, -1},
    {"Label3", 16, 56, -1, -1},
    {"Label4", 16, 80, -1, -1},
};

} // namespace

HintWindow::HintWindow(WindowTable &windows, Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_windows(windows)
{
    setWindowTitle(QStringLiteral("Подсказка"));
    setBorder(FormBorder::Tool);
    setStayOnTop(true);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setBackground(this, designColour(0xC0DCC0));
    // Moves without a pressed button must reach the window for the corner jump.
    setMouseTracking(true);

    QLabel **const labels[] = {&Label1, &Label2, &Label3, &Label4};
    static_assert(std::size(labels) == std::size(Layout));
    for (std::size_t i = 0; i < std::size(Layout); ++i) {
        auto *label = new QLabel(this);
        // A move over a label belongs to the label, not to the window.
        label->setAttribute(Qt::WA_NoMousePropagation);
        placeControl(label, Layout[i]);
        *labels[i] = label;
    }
    Label1->setFont(
        designFont(QStringLiteral("Palatino Linotype"), 16, FontUnit::Pixels, {.bold = true}));
    setTextColour(Label1, designColour(0x800000));
    Label4->setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setTextColour(Label4, designColour(0xFF0000));

    Label1->setText(QStringLiteral("Режим добавления станций"));
    Label2->setText(QStringLiteral("Label2"));
    Label3->setText(QStringLiteral("Label3"));
    Label4->clear();
    fitLabels();

    setOuterSize(300, 130);
    moveOuter(screenGeometry().topLeft());
    setEnabled(false);
}

void HintWindow::showHint(const QString &line1, const QString &line2, const QString &line3,
                          const QString &line4)
{
    Label1->setText(line1);
    Label2->setText(line2);
    Label3->setText(line3);
    Label4->setText(line4);
    fitLabels();
}

void HintWindow::showFirstLine(const QString &line1)
{
    Label1->setText(line1);
    fitLabels();
}

void HintWindow::fitLabels()
{
    for (QLabel *label : {Label1, Label2, Label3, Label4}) {
        // Events can arrive while the constructor still builds the labels.
        if (label != nullptr)
            label->adjustSize();
    }
}

QPoint HintWindow::cornerPosition(int hintCorner, const QRect &screen, QSize outer)
{
    const int bottom = screen.height() - outer.height();
    const int right = screen.width() - outer.width();
    // Bottom left, bottom right, top right, top left.
    const QPoint corners[] = {{0, bottom}, {right, bottom}, {right, 0}, {0, 0}};
    return screen.topLeft() + corners[hintCorner & 3];
}

void HintWindow::FormMouseMove()
{
    moveOuter(cornerPosition(m_hintCorner, screenGeometry(), outerSize()));
    m_hintCorner = (m_hintCorner + 1) % 4;
}

void HintWindow::formClose()
{
    if (m_windows.editorWindow != nullptr)
        m_windows.editorWindow->hintWindowClosed();
}

bool HintWindow::event(QEvent *event)
{
    // Texts written by other windows take effect at the next layout pass.
    if (event->type() == QEvent::LayoutRequest)
        fitLabels();
    return Form::event(event);
}

void HintWindow::mouseMoveEvent(QMouseEvent *event)
{
    guarded(dialogs(), [this] { FormMouseMove(); });
    event->accept();
}

} // namespace netrel
