#include "editor/tform6.h"

#include "app/forms.h"
#include "editor/tform5.h"
#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

namespace netrel {

namespace {

enum class HintControl
{
    Label1,
    Label2,
    Label3,
    Label4
};

struct LabelPlace
{
    HintControl control;
    int left;
    int top;
};

// Client coordinates; the labels size themselves to their texts.
constexpr LabelPlace LabelPlaces[] = {
    {HintControl::Label1, 16, 8},
    {HintControl::Label2, 16, 32},
    {HintControl::Label3, 16, 56},
    {HintControl::Label4, 16, 80},
};

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

TForm6::TForm6(Forms &forms, Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_forms(forms)
{
    setWindowTitle(QStringLiteral("Подсказка"));
    setBorder(FormBorder::Tool);
    setStayOnTop(true);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, designColour(0xC0DCC0));
    setPalette(palette);
    // Moves without a pressed button must reach the window for the corner jump.
    setMouseTracking(true);

    for (const LabelPlace &place : LabelPlaces) {
        auto *label = new QLabel(this);
        // A move over a label belongs to the label, not to the window.
        label->setAttribute(Qt::WA_NoMousePropagation);
        label->move(place.left, place.top);
        switch (place.control) {
        case HintControl::Label1:
            Label1 = label;
            break;
        case HintControl::Label2:
            Label2 = label;
            break;
        case HintControl::Label3:
            Label3 = label;
            break;
        case HintControl::Label4:
            Label4 = label;
            break;
        }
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

void TForm6::fitLabels()
{
    for (QLabel *label : {Label1, Label2, Label3, Label4}) {
        // Events can arrive while the constructor still builds the labels.
        if (label != nullptr)
            label->adjustSize();
    }
}

QPoint TForm6::cornerPosition(int hintCorner, const QRect &screen, QSize outer)
{
    const int bottom = screen.height() - outer.height();
    const int right = screen.width() - outer.width();
    // Bottom left, bottom right, top right, top left.
    const QPoint corners[] = {{0, bottom}, {right, bottom}, {right, 0}, {0, 0}};
    return screen.topLeft() + corners[hintCorner & 3];
}

void TForm6::FormMouseMove()
{
    moveOuter(cornerPosition(m_hintCorner, screenGeometry(), outerSize()));
    m_hintCorner = (m_hintCorner + 1) % 4;
}

void TForm6::formClose()
{
    // Unchecking runs the editor's handler, which hides this window.
    if (m_forms.Form5 != nullptr)
        m_forms.Form5->CheckBox1->setChecked(false);
}

bool TForm6::event(QEvent *event)
{
    // Texts written by other windows take effect at the next layout pass.
    if (event->type() == QEvent::LayoutRequest)
        fitLabels();
    return Form::event(event);
}

void TForm6::mouseMoveEvent(QMouseEvent *event)
{
    guarded(dialogs(), [this] { FormMouseMove(); });
    event->accept();
}

} // namespace netrel
