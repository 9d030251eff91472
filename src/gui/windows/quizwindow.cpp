#include "windows/quizwindow.h"

#include "ui/colour.h"
#include "ui/controlplace.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/loadpicture.h"
#include "ui/setshown.h"
#include "ui/widgetcolour.h"
#include "widgets/stretchedpicture.h"
#include "widgets/wrapcheckbox.h"
#include "windows/studentinfo.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <string_view>

namespace netrel {

namespace {

// Client coordinates of the design.
constexpr ControlPlace Layout[] = {
    {"Label2", 40, 16, -1, -1},      {"Bevel2", 344, 10, 337, 63},
    {"Label3", 352, 13, -1, -1},     {"Label5", 352, 42, -1, -1},
    {"Label1", 40, 80, 369, 41},     {"Label4", 64, 112, -1, -1},
    {"Bevel1", 16, 128, 433, 281},   {"CheckBox1", 56, 136, 369, 41},
    {"CheckBox2", 56, 192, 369, 41}, {"CheckBox3", 56, 248, 369, 41},
    {"CheckBox4", 56, 304, 369, 41}, {"CheckBox5", 56, 360, 369, 41},
    {"Image1", 448, 128, 225, 280},  {"Button1", 24, 416, 641, 49},
};

// A label that fits its text grows and shrinks with each caption.
void setFittedText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    return label;
}

QFont palatino(int points, bool bold = false)
{
    return designFont(QStringLiteral("Palatino Linotype"), points, FontUnit::Points,
                      FontStyle{bold, false, false});
}

QString fromFile(const std::string &text)
{
    return QString::fromUtf8(text);
}

const QString LampPicture = QStringLiteral("/images/lamp.jpg");

} // namespace

// The test talks to no other window; it takes the table like every window.
QuizWindow::QuizWindow(StudentInfo &student, WindowTable & /*windows*/, Dialogs &dialogs,
                       QWidget *parent)
    : Form(dialogs, parent), m_student(student)
{
    createControls();
    guarded(dialogs, [this] { FormCreate(); });
    // Without its questions the test cannot be taken in this run; the
    // window keeps its design captions and "Далее" stays out of reach.
    if (!questions)
        Button1->setEnabled(false);
}

QuizWindow::~QuizWindow() = default;

WrapCheckBox *QuizWindow::checkBox(int k) const
{
    const std::array<WrapCheckBox *, TestScoring::answerCount> boxes{
        CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
    return boxes.at(static_cast<std::size_t>(k - 1));
}

void QuizWindow::createControls()
{
    setWindowTitle(QStringLiteral("Тест по теме: Структурная надёжность сети"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setBackground(this, buttonFaceColour());

    // The bevels lie beneath everything else, as graphic controls do.
    Bevel2 = new QFrame(this);
    Bevel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    placeControl(Bevel2, Layout, "Bevel2");
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeControl(Bevel1, Layout, "Bevel1");

    Label2 = makeLabel(this, QStringLiteral("Вопрос номер 1"), palatino(20, true));
    setTextColour(Label2, designColour(128, 0, 0));
    placeControl(Label2, Layout, "Label2");

    Label3 = makeLabel(this, QStringLiteral("Набранно баллов: 0"), palatino(14));
    setTextColour(Label3, designColour(0, 0, 128));
    placeControl(Label3, Layout, "Label3");

    Label5 = makeLabel(this, QStringLiteral("Процент правильных ответов: 100%"), palatino(14));
    setTextColour(Label5, designColour(0, 0, 128));
    placeControl(Label5, Layout, "Label5");

    Label1 = makeLabel(this, QStringLiteral("Текст Вопроса"), palatino(10, true));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeControl(Label1, Layout, "Label1");

    Label4 = makeLabel(this, QString(), palatino(16));
    placeControl(Label4, Layout, "Label4");

    // Focusable controls are made in their tab order.
    Button1 = new QPushButton(QStringLiteral("Далее"), this);
    Button1->setFont(palatino(26));
    // Olive while it can be pressed; greyed like any button once disabled.
    QPalette buttonPalette = Button1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        buttonPalette.setColor(group, QPalette::ButtonText, designColour(128, 128, 0));
    Button1->setPalette(buttonPalette);
    placeControl(Button1, Layout, "Button1");

    CheckBox1 = new WrapCheckBox(this);
    CheckBox2 = new WrapCheckBox(this);
    CheckBox3 = new WrapCheckBox(this);
    CheckBox4 = new WrapCheckBox(this);
    CheckBox5 = new WrapCheckBox(this);
    static constexpr std::array<std::string_view, TestScoring::answerCount> boxNames{
        "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};
    QWidget *previous = Button1;
    for (int k = 1; k <= TestScoring::answerCount; ++k) {
        WrapCheckBox *box = checkBox(k);
        placeControl(box, Layout, boxNames[static_cast<std::size_t>(k - 1)]);
        setTabOrder(previous, box);
        previous = box;
    }

    Image1 = new StretchedPicture(this);
    placeControl(Image1, Layout, "Image1");

    Bevel1->lower();
    Bevel2->lower();

    connectGuarded(Button1, &QPushButton::clicked, this, dialogs(), [this] { Button1Click(); });

    // The built-in picture belongs to the design: it is there whatever the
    // question file holds.
    guarded(dialogs(),
            [this] { Image1->setPicture(loadPicture(QStringLiteral(":/pictures/bulb.jpg"))); });
}

void QuizWindow::FormCreate()
{
    TestFolder = QDir::currentPath();
    setOuterSize(700, 500);
    centreOnScreen();
    setShown(Label4, false);

    questions.reset();
    questions.emplace(QuestionFile::open(QFile::encodeName(TestFolder).toStdString()));
    scoring = TestScoring{};
    grades = Grades{};
    clearAnswers();

    questions->readHeader(grades);
    questions->readFirstQuestion(*this);
}

void QuizWindow::Button1Click()
{
    if (!questions)
        return;

    std::array<bool, TestScoring::answerCount> ticked{};
    for (int k = 1; k <= TestScoring::answerCount; ++k) {
        const WrapCheckBox *box = checkBox(k);
        ticked[static_cast<std::size_t>(k - 1)] = box->isChecked() && !box->isHidden();
    }
    scoring.press(ticked);
    setFittedText(Label3, fromFile(scoring.scoreCaption()));
    setFittedText(Label5, fromFile(scoring.percentCaption()));
    for (int k = 1; k <= TestScoring::answerCount; ++k)
        checkBox(k)->setChecked(false);

    questions->readNextQuestion(*this);
    // Five answers followed directly by ".." end the test as well.
    if (questions->testOver())
        Button1->setEnabled(false);
    if (questions->currentLine() == "..")
        showEndScreen();
}

void QuizWindow::showEndScreen()
{
    setShown(Bevel1, false);
    setShown(Bevel2, false);

    setTextColour(Label2, designColour(255, 0, 0));
    setTextColour(Label1, designColour(0, 0, 255));
    QFont summary = Label1->font();
    summary.setPointSize(15);
    Label1->setFont(summary);

    Label5->move(30, 70);
    Label1->move(Label1->x(), 120);
    Label4->move(Label4->x(), 160);

    setShown(Label3, false);
    for (int k = 1; k <= TestScoring::answerCount; ++k)
        setShown(checkBox(k), false);

    setFittedText(Label2, fromFile(scoring.finalCaption(m_student.StudentSurname.toStdString())));
    Label1->setText(QStringLiteral("Итог:"));
    setShown(Label4, true);
    setFittedText(Label4, fromFile(grades.textFor(scoring.TestScore)));
}

// A question that stops on an error (points that are not a number, a
// picture that cannot be loaded) must not leave the previous question's
// answers to be ticked for their old points: every box stays hidden and
// worth nothing until the question fills it.
void QuizWindow::clearAnswers()
{
    scoring.clearAnswers();
    for (int k = 1; k <= TestScoring::answerCount; ++k)
        setShown(checkBox(k), false);
}

void QuizWindow::questionBegins()
{
    scoring.nextQuestion();
    clearAnswers();
    setFittedText(Label2, fromFile(scoring.questionCaption()));
}

void QuizWindow::questionText(const std::string &text)
{
    Label1->setText(fromFile(text));
}

void QuizWindow::picture(const std::string &path)
{
    Image1->setPicture(loadPicture(TestFolder, fromFile(path)));
}

void QuizWindow::noPicture()
{
    Image1->setPicture(loadPicture(TestFolder, LampPicture));
}

// The box shows only once the answer's points are read: an answer without
// its points is not one to tick.
void QuizWindow::answerText(int k, const std::string &text)
{
    checkBox(k)->setText(fromFile(text));
}

void QuizWindow::answerPoints(int k, std::int32_t points)
{
    scoring.setAnswer(k, points);
    setShown(checkBox(k), true);
}

void QuizWindow::answerAbsent(int k)
{
    setShown(checkBox(k), false);
}

} // namespace netrel
