/*
 * Builds the fixed 800 by 600 window that compares experiments, with one quadrant per experiment
 * laid out from the Quadrants table and split apart by two sunken lines. Each quadrant gets a
 * cream chart panel that holds a hidden picture, and a hidden raised header with four labels and a
 * change button. createQuadrant stores these widgets in numbered members, and the accessors map an
 * experiment number k back to them. A change button hides this window, makes Form4's combo box
 * select that experiment and then runs Form4's change handler once.
 */
#include "results/tform7.h"

#include "app/forms.h"
#include "calc/tform4.h"
#include "common/errors.h"
#include "model/experimentstore.h"
#include "ui/colour.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/setshown.h"
#include "ui/transparentimage.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace netrel {

namespace {

// Client coordinates of each quadrant's two panels.
struct QuadrantPlace
{
    // Top-left corners of the header and of the chart below it; in every row the chart starts 24
    // pixels lower, so a 25-pixel header touches the chart's top edge.
    int headerX, headerY;
    int chartX, chartY;
};

// Indexed by k - 1. The left column sits at x 8 and the right at 432. Top headers sit at y 8 and
// bottom headers at 296, just under the horizontal line at y 288.
constexpr QuadrantPlace Quadrants[ExperimentCount] = {
    {8, 8, 8, 32},
    {432, 8, 432, 32},
    {8, 296, 8, 320},
    {432, 296, 432, 320},
};

// Inside every header panel; a width of -1 sizes the label to its text.
struct HeaderPlace
{
    int x, y, width, height;
};
constexpr HeaderPlace TitlePlace{5, 6, 55, 17};
constexpr HeaderPlace CoefficientPlace{65, 8, 57, 13};
constexpr HeaderPlace TrialsPlace{128, 8, -1, -1};
constexpr HeaderPlace RankPlace{224, 8, -1, -1};
// The button ends at x 280 + 65 = 345, inside the 350-pixel header.
constexpr HeaderPlace ButtonPlace{280, 3, 65, 20};

constexpr QSize HeaderSize{350, 25};
constexpr QSize ChartSize{350, 250};

// A width of -1 keeps the label's own text width and only moves it. Any other width sets the full
// rectangle. The widget is returned so creation and placing fit in one expression.
template <typename Widget> Widget *placed(Widget *widget, const HeaderPlace &place)
{
    if (place.width < 0) {
        widget->adjustSize();
        widget->move(place.x, place.y);
    } else {
        widget->setGeometry(place.x, place.y, place.width, place.height);
    }
    return widget;
}

// Both roles are set so the same helper colours labels (WindowText) and push buttons (ButtonText).
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *headerLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour,
                    const HeaderPlace &place)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    setTextColour(label, colour);
    return placed(label, place);
}

} // namespace

// The store and the forms are held by reference, so they must outlive this window. All widgets
// exist once the constructor returns.
TForm7::TForm7(ExperimentStore &store, Forms &forms, Dialogs &dialogs, QWidget *parent)
    : Form(dialogs, parent), m_store(store), m_forms(forms)
{
    FormCreate();
}

void TForm7::FormCreate()
{
    setWindowTitle(QStringLiteral("Сравнение результатов"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // At y 288 the line lies between the top charts, which end at 32 + 250 = 282, and the bottom
    // headers at 296. The vertical line at x 392 lies between the left charts, which end at 358,
    // and the right column at 432.
    Bevel1->setGeometry(8, 288, 777, 2);
    Bevel2 = new QFrame(this);
    Bevel2->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    Bevel2->setGeometry(392, 8, 2, 561);

    for (int k = 1; k <= ExperimentCount; ++k)
        createQuadrant(k);

    // Sized and centred only after every quadrant exists.
    setOuterSize(800, 600);
    centreOnScreen();
}

void TForm7::createQuadrant(int k)
{
    const QuadrantPlace &place = Quadrants[k - 1];

    // This text stays visible until a chart is drawn, because the picture on top of it starts
    // hidden.
    auto *chart = new QLabel(QStringLiteral("%1-й опыт не проведён").arg(k), this);
    // Charts are named Panel1 to Panel4 and headers Panel5 to Panel8 (k + 4), matching the members
    // they are stored in.
    chart->setObjectName(QStringLiteral("Panel%1").arg(k));
    chart->setGeometry(QRect(QPoint(place.chartX, place.chartY), ChartSize));
    chart->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chart->setAlignment(Qt::AlignCenter);
    QPalette ground = chart->palette();
    ground.setColor(QPalette::Window, creamColour());
    chart->setPalette(ground);
    chart->setAutoFillBackground(true);

    // The picture is a child of the chart panel and covers it from the panel's origin, so it moves
    // and hides with the panel.
    auto *image = new TransparentImage(chart);
    image->setObjectName(QStringLiteral("Image%1").arg(k));
    image->setAutoSize(false);
    image->setGeometry(QRect(QPoint(0, 0), ChartSize));
    // The empty chart of the design; a missing file shows when a chart is drawn.
    try {
        image->setPicture(
            loadPicture(QDir::currentPath(), QStringLiteral("\\images\\graphfon.bmp")));
    } catch (const FileError &) {
    }
    // Hidden until there is a result to show, as is the header below.
    setShown(image, false);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel%1").arg(k + 4));
    header->setGeometry(QRect(QPoint(place.headerX, place.headerY), HeaderSize));
    header->setFrameStyle(QFrame::Panel | QFrame::Raised);

    // One bold font is shared by the coefficient, trials and Rang labels.
    QFont valueFont =
        designFont(QStringLiteral("MS Sans Serif"), 8, FontUnit::Points, {.bold = true});
    auto *title = headerLabel(
        header, QStringLiteral("Опыт N%1:").arg(k),
        designFont(QStringLiteral("Palatino Linotype"), 12, FontUnit::Pixels, {.bold = true}),
        designColour(0x0000FF), TitlePlace);
    auto *coefficient = headerLabel(header, QStringLiteral("Кгот.:"), valueFont,
                                    designColour(0x000080), CoefficientPlace);
    auto *trials = headerLabel(header, QStringLiteral("Число и-й:"), valueFont,
                               palette().color(QPalette::WindowText), TrialsPlace);
    auto *rank =
        headerLabel(header, QStringLiteral("Rang:"), valueFont, designColour(0x800080), RankPlace);
    auto *button = placed(new QPushButton(QStringLiteral("Изменить"), header), ButtonPlace);
    button->setObjectName(QStringLiteral("Button%1").arg(k));
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setTextColour(button, designColour(0x800080));
    setShown(header, false);

    // Each quadrant fills its own numbered members. Labels go four per quadrant: Label1 to Label4
    // for k = 1, Label5 to Label8 for k = 2, and so on. The default branch takes k = 4 and any
    // higher k.
    switch (k) {
    case 1:
        Panel1 = chart;
        Panel5 = header;
        Image1 = image;
        Label1 = title;
        Label2 = coefficient;
        Label3 = trials;
        Label4 = rank;
        Button1 = button;
        connectGuarded(button, &QPushButton::clicked, this, dialogs(), [this] { Button1Click(); });
        break;
    case 2:
        Panel2 = chart;
        Panel6 = header;
        Image2 = image;
        Label5 = title;
        Label6 = coefficient;
        Label7 = trials;
        Label8 = rank;
        Button2 = button;
        connectGuarded(button, &QPushButton::clicked, this, dialogs(), [this] { Button2Click(); });
        break;
    case 3:
        Panel3 = chart;
        Panel7 = header;
        Image3 = image;
        Label9 = title;
        Label10 = coefficient;
        Label11 = trials;
        Label12 = rank;
        Button3 = button;
        connectGuarded(button, &QPushButton::clicked, this, dialogs(), [this] { Button3Click(); });
        break;
    default:
        Panel4 = chart;
        Panel8 = header;
        Image4 = image;
        Label13 = title;
        Label14 = coefficient;
        Label15 = trials;
        Label16 = rank;
        Button4 = button;
        connectGuarded(button, &QPushButton::clicked, this, dialogs(), [this] { Button4Click(); });
        break;
    }
}

// k must run from 1 to 4. Each accessor indexes a four-entry array at k - 1.
QLabel *TForm7::chartPanel(int k) const
{
    QLabel *const panels[] = {Panel1, Panel2, Panel3, Panel4};
    return panels[k - 1];
}

QFrame *TForm7::headerPanel(int k) const
{
    QFrame *const panels[] = {Panel5, Panel6, Panel7, Panel8};
    return panels[k - 1];
}

TransparentImage *TForm7::chartImage(int k) const
{
    TransparentImage *const images[] = {Image1, Image2, Image3, Image4};
    return images[k - 1];
}

QLabel *TForm7::titleLabel(int k) const
{
    // The title labels step by four (Label1, Label5, Label9, Label13), because createQuadrant
    // gives each quadrant four consecutive labels.
    QLabel *const labels[] = {Label1, Label5, Label9, Label13};
    return labels[k - 1];
}

QLabel *TForm7::coefficientLabel(int k) const
{
    QLabel *const labels[] = {Label2, Label6, Label10, Label14};
    return labels[k - 1];
}

QLabel *TForm7::trialsLabel(int k) const
{
    QLabel *const labels[] = {Label3, Label7, Label11, Label15};
    return labels[k - 1];
}

QLabel *TForm7::rankLabel(int k) const
{
    QLabel *const labels[] = {Label4, Label8, Label12, Label16};
    return labels[k - 1];
}

QPushButton *TForm7::changeButton(int k) const
{
    QPushButton *const buttons[] = {Button1, Button2, Button3, Button4};
    return buttons[k - 1];
}

// The window hides first, so it closes even when Form4 does not exist. Combo box indexes start at
// 0, so experiment k is entry k - 1. The signal blocker ends with the inner block, so
// ComboBox1Change runs once, after both the index and the text are set.
void TForm7::selectExperiment(int k)
{
    hide();
    TForm4 *form4 = m_forms.Form4;
    if (form4 == nullptr)
        return;
    {
        // One selection, run below, whether or not the text changed.
        const QSignalBlocker quiet(form4->ComboBox1);
        form4->ComboBox1->setCurrentIndex(k - 1);
        form4->ComboBox1->setEditText(QStringLiteral("Опыт N%1").arg(k));
    }
    form4->ComboBox1Change();
}

// Each button handler only forwards its own experiment number.
void TForm7::Button1Click()
{
    selectExperiment(1);
}
void TForm7::Button2Click()
{
    selectExperiment(2);
}
void TForm7::Button3Click()
{
    selectExperiment(3);
}
void TForm7::Button4Click()
{
    selectExperiment(4);
}

} // namespace netrel
