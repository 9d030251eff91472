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

    QLabel **const labels[] = {&m_line1Label, &m_line2Label, &m_line3Label, &m_line4Label};
    static_assert(std::size(labels) == std::size(Layout));
    for (std::size_t i = 0; i < std::size(Layout); ++i) {
        auto *label = new QLabel(this);
        // A move over a label belongs to the label, not to the window.
        label->setAttribute(Qt::WA_NoMousePropagation);
        // The design's name stays as the object name, by which tests find it.
        label->setObjectName(QString::fromUtf8(Layout[i].name.data(),
                                               static_cast<qsizetype>(Layout[i].name.size())));
        placeControl(label, Layout[i]);
        *labels[i] = label;
    }
    m_line1Label->setFont(
        designFont(QStringLiteral("Palatino Linotype"), 16, FontUnit::Pixels, {.bold = true}));
    setTextColour(m_line1Label, designColour(0x800000));
    m_line4Label->setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setTextColour(m_line4Label, designColour(0xFF0000));

    m_line1Label->setText(QStringLiteral("Режим добавления станций"));
    m_line2Label->setText(QStringLiteral("Label2"));
    m_line3Label->setText(QStringLiteral("Label3"));
    m_line4Label->clear();
    fitLabels();

    setOuterSize(300, 130);
    moveOuter(screenGeometry().topLeft());
    setEnabled(false);
}

void HintWindow::showHint(const QString &line1, const QString &line2, const QString &line3,
                          const QString &line4)
{
    m_line1Label->setText(line1);
    m_line2Label->setText(line2);
    m_line3Label->setText(line3);
    m_line4Label->setText(line4);
    fitLabels();
}

void HintWindow::showFirstLine(const QString &line1)
{
    m_line1Label->setText(line1);
    fitLabels();
}

void HintWindow::fitLabels()
{
    for (QLabel *label : {m_line1Label, m_line2Label, m_line3Label, m_line4Label}) {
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

void HintWindow::jumpToNextCorner()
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
    guarded(dialogs(), [this] { jumpToNextCorner(); });
    event->accept();
}

} // namespace netrel
