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
#include "windows/windowcommands.h"

#include <QDate>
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

// A control keeps its design name as its object name: the layout table and
// the tests know it by that.
template <typename Widget> Widget *placed(Widget *widget, std::string_view name)
{
    return placeNamed(widget, std::span<const ControlPlace>(Layout), name);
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
    : Form(dialogs, parent), m_progress(*this), grades(m_progress.grades()),
      scoring(m_progress.scoring()), m_student(student)
{
    createControls();
    guarded(dialogs, [this] { startTest(); });
    // Without its questions the test cannot be taken in this run; the
    // window keeps its design captions and "Далее" stays out of reach.
    if (!questions)
        m_nextButton->setEnabled(false);
}

QuizWindow::~QuizWindow() = default;

WrapCheckBox *QuizWindow::answerBox(int k) const
{
    return m_answerBoxes.at(static_cast<std::size_t>(k - 1));
}

void QuizWindow::createControls()
{
    setWindowTitle(QStringLiteral("Тест по теме: Структурная надёжность сети"));
    setBorder(FormBorder::Dialog);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setBackground(this, buttonFaceColour());

    // The bevels lie beneath everything else, as graphic controls do.
    m_scoreFrame = new QFrame(this);
    m_scoreFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    placed(m_scoreFrame, "Bevel2");
    m_answersFrame = new QFrame(this);
    m_answersFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placed(m_answersFrame, "Bevel1");

    m_headline = makeLabel(this, QStringLiteral("Вопрос номер 1"), palatino(20, true));
    setTextColour(m_headline, designColour(128, 0, 0));
    placed(m_headline, "Label2");

    m_scoreLabel = makeLabel(this, QStringLiteral("Набранно баллов: 0"), palatino(14));
    setTextColour(m_scoreLabel, designColour(0, 0, 128));
    placed(m_scoreLabel, "Label3");

    m_percentLabel =
        makeLabel(this, QStringLiteral("Процент правильных ответов: 100%"), palatino(14));
    setTextColour(m_percentLabel, designColour(0, 0, 128));
    placed(m_percentLabel, "Label5");

    m_questionLabel = makeLabel(this, QStringLiteral("Текст Вопроса"), palatino(10, true));
    m_questionLabel->setWordWrap(true);
    m_questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placed(m_questionLabel, "Label1");

    m_gradeLabel = makeLabel(this, QString(), palatino(16));
    placed(m_gradeLabel, "Label4");

    // Focusable controls are made in their tab order.
    m_nextButton = new QPushButton(QStringLiteral("Далее"), this);
    m_nextButton->setFont(palatino(26));
    // Olive while it can be pressed; greyed like any button once disabled.
    QPalette buttonPalette = m_nextButton->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        buttonPalette.setColor(group, QPalette::ButtonText, designColour(128, 128, 0));
    m_nextButton->setPalette(buttonPalette);
    placed(m_nextButton, "Button1");

    for (WrapCheckBox *&box : m_answerBoxes)
        box = new WrapCheckBox(this);
    static constexpr std::array<std::string_view, TestScoring::answerCount> boxNames{
        "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};
    QWidget *previous = m_nextButton;
    for (int k = 1; k <= TestScoring::answerCount; ++k) {
        WrapCheckBox *box = answerBox(k);
        placed(box, boxNames[static_cast<std::size_t>(k - 1)]);
        setTabOrder(previous, box);
        previous = box;
    }

    m_questionPicture = placed(new StretchedPicture(this), "Image1");

    m_answersFrame->lower();
    m_scoreFrame->lower();

    connectGuarded(m_nextButton, &QPushButton::clicked, this, dialogs(),
                   [this] { nextQuestion(); });
    // The frame's close box from the keyboard: the test stays where it is.
    addCloseOnEscape(*this, dialogs());

    // The built-in picture belongs to the design: it is there whatever the
    // question file holds.
    guarded(dialogs(), [this] {
        m_questionPicture->setPicture(loadScreenPicture(QStringLiteral(":/pictures/bulb.jpg")));
    });
}

void QuizWindow::startTest()
{
    TestFolder = QDir::currentPath();
    setOuterSize(700, 500);
    centreOnScreen();
    setShown(m_gradeLabel, false);

    // The test is read from bytes held once, so that the saved result can
    // name exactly the file it was taken with.
    questions.reset();
    const std::string folder = QFile::encodeName(TestFolder).toStdString();
    std::string bytes = QuestionFile::readBytes(folder);
    m_progress = TestProgress(*this, questionFileMark(bytes));
    questions.emplace(QuestionFile::fromBytes(std::move(bytes), QuestionFile::fileNameIn(folder)));
    hideAnswers();

    m_progress.readHeader(*questions);
    questions->readFirstQuestion(m_progress);
}

void QuizWindow::nextQuestion()
{
    if (!questions)
        return;

    std::uint8_t ticked = 0;
    for (int k = 1; k <= TestScoring::answerCount; ++k) {
        const WrapCheckBox *box = answerBox(k);
        if (box->isChecked() && !box->isHidden())
            ticked = static_cast<std::uint8_t>(ticked | 1U << (k - 1));
    }
    m_progress.press(ticked);
    setFittedText(m_scoreLabel, fromFile(scoring.scoreCaption()));
    setFittedText(m_percentLabel, fromFile(scoring.percentCaption()));
    for (WrapCheckBox *box : m_answerBoxes)
        box->setChecked(false);

    questions->readNextQuestion(m_progress);
    // Five answers followed directly by ".." end the test as well.
    if (questions->testOver())
        m_nextButton->setEnabled(false);
    if (questions->currentLine() == "..")
        showEndScreen();
}

void QuizWindow::showEndScreen()
{
    setShown(m_answersFrame, false);
    setShown(m_scoreFrame, false);

    setTextColour(m_headline, designColour(255, 0, 0));
    setTextColour(m_questionLabel, designColour(0, 0, 255));
    QFont summary = m_questionLabel->font();
    summary.setPointSize(15);
    m_questionLabel->setFont(summary);

    m_percentLabel->move(30, 70);
    m_questionLabel->move(m_questionLabel->x(), 120);
    m_gradeLabel->move(m_gradeLabel->x(), 160);

    setShown(m_scoreLabel, false);
    for (int k = 1; k <= TestScoring::answerCount; ++k)
        setShown(answerBox(k), false);

    setFittedText(m_headline,
                  fromFile(scoring.finalCaption(m_student.StudentSurname.toStdString())));
    m_questionLabel->setText(QStringLiteral("Итог:"));
    setShown(m_gradeLabel, true);
    TestRecord outcome =
        m_progress.record(QDate::currentDate().toString(Qt::ISODate).toStdString());
    setFittedText(m_gradeLabel, fromFile(outcome.grade));
    m_student.quizOutcome = std::move(outcome);
}

// A question that stops on an error (points that are not a number, a
// picture that cannot be loaded) must not leave the previous question's
// answers to be ticked: every box stays hidden until the question fills it,
// as the progress counts none of them until their points are read.
void QuizWindow::hideAnswers()
{
    for (int k = 1; k <= TestScoring::answerCount; ++k)
        setShown(answerBox(k), false);
}

void QuizWindow::questionBegins()
{
    hideAnswers();
    setFittedText(m_headline, fromFile(scoring.questionCaption()));
}

void QuizWindow::questionText(const std::string &text)
{
    m_questionLabel->setText(fromFile(text));
    // A screen reader that meets an answer by Tab also reads what it answers.
    for (WrapCheckBox *box : m_answerBoxes)
        box->setAccessibleDescription(m_questionLabel->text());
}

void QuizWindow::picture(const std::string &path)
{
    m_questionPicture->setPicture(loadScreenPicture(TestFolder, fromFile(path)));
}

void QuizWindow::noPicture()
{
    m_questionPicture->setPicture(loadScreenPicture(TestFolder, LampPicture));
}

// The box shows only once the answer's points are read: an answer without
// its points is not one to tick.
void QuizWindow::answerText(int k, const std::string &text)
{
    answerBox(k)->setText(fromFile(text));
}

void QuizWindow::answerPoints(int k, std::int32_t /*points*/)
{
    setShown(answerBox(k), true);
}

void QuizWindow::answerAbsent(int k)
{
    setShown(answerBox(k), false);
}

} // namespace netrel
