// The test window driven through its real controls: scoring of a press, the
// percentage, the grade rules, the pictures of the questions, the end screen,
// and what happens when the question file or a picture is missing.
#include "controls.h"
#include "quiz/cp1251.h"
#include "recordingdialogs.h"
#include "ui/colour.h"
#include "ui/loadpicture.h"
#include "widgets/stretchedpicture.h"
#include "widgets/wrapcheckbox.h"
#include "windows/quizwindow.h"
#include "windows/studentinfo.h"
#include "windows/windowtable.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace netrel;
using netrel::testing::control;

namespace {

const QString DataDir = QStringLiteral(NETREL_DATA_DIR);

// Windows-1251 bytes of a text, by the inverse of the core's table.
QByteArray toCp1251(const QString &text)
{
    static const std::map<char32_t, char> table = [] {
        std::map<char32_t, char> inverse;
        for (int byte = 0; byte < 256; ++byte)
            inverse.emplace(cp1251ToUnicode(static_cast<unsigned char>(byte)),
                            static_cast<char>(byte));
        return inverse;
    }();
    QByteArray bytes;
    for (char32_t c : text.toUcs4()) {
        const auto found = table.find(c);
        EXPECT_NE(found, table.end())
            << "no Windows-1251 byte for U+" << std::hex << static_cast<unsigned>(c);
        bytes.append(found == table.end() ? '?' : found->second);
    }
    return bytes;
}

// Five grades "Оценка 1".."Оценка 5" with the given minimums, then ".".
QStringList header(const std::array<int, 5> &minimums)
{
    QStringList lines;
    for (int g = 0; g < 5; ++g)
        lines << QStringLiteral("Оценка %1").arg(g + 1) << QString::number(minimums[g]);
    lines << QStringLiteral(".");
    return lines;
}

// A question with answers "<text> 1".. worth the given points, then ".".
// The "." closes five answers too: that line is skipped unread.
QStringList question(const QString &text, const std::vector<int> &points,
                     const QString &picture = QString())
{
    QStringList lines{text};
    if (!picture.isEmpty())
        lines << QStringLiteral("pic") << picture;
    for (std::size_t k = 0; k < points.size(); ++k)
        lines << QStringLiteral("%1 ответ %2").arg(text).arg(k + 1) << QString::number(points[k]);
    lines << QStringLiteral(".");
    return lines;
}

const std::array<int, 5> DefaultMinimums{9, 7, 5, 3, 1};

class TestWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        m_savedDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        student.StudentSurname = QStringLiteral("Петров");
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(m_savedDir);
    }

    // The question file, lines ended by CR LF as the course's editor writes.
    void writeQuestions(const QStringList &lines)
    {
        QFile file(folder.filePath(QStringLiteral("vopros.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    void copyPicture(const QString &name)
    {
        QDir(folder.path()).mkpath(QStringLiteral("images"));
        ASSERT_TRUE(QFile::copy(DataDir + QStringLiteral("/images/") + name,
                                folder.filePath(QStringLiteral("images/") + name)));
    }

    // A new window over the file as it is now; the boxes of an earlier one
    // are forgotten.
    QuizWindow &makeForm()
    {
        form.reset();
        dialogs.clear();
        form = std::make_unique<QuizWindow>(student, windows, dialogs);
        windows.quizWindow = form.get();
        form->show();
        return *form;
    }

    // A click on the answer's text, not on the mark: the whole box ticks.
    void tick(int k)
    {
        WrapCheckBox *box = answerBox(k);
        ASSERT_TRUE(box->isVisible()) << "answer " << k;
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->captionRect().center());
        ASSERT_NE(box->isChecked(), before) << "answer " << k;
    }

    void press() { QTest::mouseClick(nextButton(), Qt::LeftButton); }

    // The window's controls, found by the design names they keep.
    QLabel *headline() const { return control<QLabel>(*form, "Label2"); }
    QFrame *scoreFrame() const { return control<QFrame>(*form, "Bevel2"); }
    QLabel *scoreLabel() const { return control<QLabel>(*form, "Label3"); }
    QLabel *percentLabel() const { return control<QLabel>(*form, "Label5"); }
    QLabel *questionLabel() const { return control<QLabel>(*form, "Label1"); }
    QLabel *gradeLabel() const { return control<QLabel>(*form, "Label4"); }
    QFrame *answersFrame() const { return control<QFrame>(*form, "Bevel1"); }
    WrapCheckBox *answerBox(int k) const
    {
        const std::string name = "CheckBox" + std::to_string(k);
        return control<WrapCheckBox>(*form, name.c_str());
    }
    StretchedPicture *questionPicture() const { return control<StretchedPicture>(*form, "Image1"); }
    QPushButton *nextButton() const { return control<QPushButton>(*form, "Button1"); }

    QStringList errors() const { return dialogs.texts(DialogCall::Kind::Error); }

    QTemporaryDir folder;
    RecordingDialogs dialogs;
    StudentInfo student;
    WindowTable windows;
    std::unique_ptr<QuizWindow> form;

private:
    QString m_savedDir;
};

QString scoreText(int score)
{
    return QStringLiteral("Набранно баллов: %1").arg(score);
}
QString percentText(int percent)
{
    return QStringLiteral("Процент правильных ответов: %1 %").arg(percent);
}

TEST_F(TestWindowTest, CreationShowsTheFirstQuestionInTheDesignLayout)
{
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 0, 1}) +
                   QStringList{QStringLiteral("..")});
    makeForm();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Тест по теме: Структурная надёжность сети"));
    EXPECT_EQ(form->border(), FormBorder::Dialog);
    EXPECT_EQ(form->outerSize(), QSize(700, 500));
    const QRect screen = form->screenGeometry();
    EXPECT_EQ(form->outerPos(),
              screen.topLeft() + QPoint(screen.width() / 2 - 350, screen.height() / 2 - 250));
    EXPECT_EQ(form->TestFolder, QDir::currentPath());

    const std::vector<std::pair<QWidget *, QRect>> fixed{
        {scoreFrame(), {344, 10, 337, 63}},        {questionLabel(), {40, 80, 369, 41}},
        {answersFrame(), {16, 128, 433, 281}},     {answerBox(1), {56, 136, 369, 41}},
        {answerBox(2), {56, 192, 369, 41}},        {answerBox(3), {56, 248, 369, 41}},
        {answerBox(4), {56, 304, 369, 41}},        {answerBox(5), {56, 360, 369, 41}},
        {questionPicture(), {448, 128, 225, 280}}, {nextButton(), {24, 416, 641, 49}},
    };
    for (const auto &[widget, rect] : fixed)
        EXPECT_EQ(widget->geometry(), rect) << widget->metaObject()->className();
    const std::vector<std::pair<QLabel *, QPoint>> fitted{
        {headline(), {40, 16}}, {scoreLabel(), {352, 13}}, {percentLabel(), {352, 42}}};
    for (const auto &[label, pos] : fitted) {
        EXPECT_EQ(label->pos(), pos) << label->text().toStdString();
        EXPECT_EQ(label->size(), label->sizeHint()) << label->text().toStdString();
    }

    EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 1"));
    EXPECT_EQ(scoreLabel()->text(), QStringLiteral("Набранно баллов: 0"));
    EXPECT_EQ(percentLabel()->text(), QStringLiteral("Процент правильных ответов: 100%"));
    EXPECT_EQ(questionLabel()->text(), QStringLiteral("Первый"));
    EXPECT_TRUE(questionLabel()->wordWrap());
    EXPECT_EQ(nextButton()->text(), QStringLiteral("Далее"));
    EXPECT_TRUE(gradeLabel()->isHidden());
    EXPECT_FALSE(gradeLabel()->isEnabled());

    // Answers 1..3 on their boxes, 4 and 5 hidden.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(answerBox(k)->text(), QStringLiteral("Первый ответ %1").arg(k));
        EXPECT_TRUE(answerBox(k)->isVisible());
    }
    for (int k = 4; k <= 5; ++k) {
        EXPECT_TRUE(answerBox(k)->isHidden());
        EXPECT_FALSE(answerBox(k)->isEnabled());
    }

    const auto colour = [](QWidget *widget, QPalette::ColorRole role) {
        return widget->palette().color(role);
    };
    EXPECT_EQ(colour(headline(), QPalette::WindowText), designColour(128, 0, 0));
    EXPECT_EQ(colour(scoreLabel(), QPalette::WindowText), designColour(0, 0, 128));
    EXPECT_EQ(colour(percentLabel(), QPalette::WindowText), designColour(0, 0, 128));
    EXPECT_EQ(colour(nextButton(), QPalette::ButtonText), designColour(128, 128, 0));
    struct FontCase
    {
        QWidget *widget;
        int points;
        bool bold;
    };
    for (const FontCase &c :
         {FontCase{headline(), 20, true}, FontCase{scoreLabel(), 14, false},
          FontCase{percentLabel(), 14, false}, FontCase{questionLabel(), 10, true},
          FontCase{gradeLabel(), 16, false}, FontCase{nextButton(), 26, false}}) {
        EXPECT_EQ(c.widget->font().family(), QStringLiteral("Palatino Linotype"));
        EXPECT_EQ(c.widget->font().pointSize(), c.points);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
    }
    EXPECT_EQ(answerBox(1)->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(answerBox(1)->font().pointSize(), 8);

    // Tab order: "Далее", then the answers.
    std::vector<QWidget *> chain;
    QWidget *widget = nextButton();
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != nextButton());
    const std::vector<QWidget *> expected{nextButton(), answerBox(1), answerBox(2),
                                          answerBox(3), answerBox(4), answerBox(5)};
    EXPECT_EQ(chain, expected);
}

TEST_F(TestWindowTest, PressScoresTheTickedAnswersUnlessAZeroAnswerIsTicked)
{
    struct Case
    {
        std::vector<int> ticked;
        int score;
        int percent;
    };
    const std::vector<Case> cases{
        {{1, 3}, 2, 100}, {{1, 2}, 0, 0}, {{2, 3}, 0, 0}, {{}, 0, 0}, {{3}, 1, 50}, {{2}, 0, 0},
    };
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 0, 1}) +
                   question(QStringLiteral("Второй"), {1}) + QStringList{QStringLiteral("..")});
    copyPicture(QStringLiteral("lamp.jpg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ticked));
        makeForm();
        for (int k : c.ticked)
            tick(k);
        press();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        EXPECT_EQ(scoreLabel()->text(), scoreText(c.score));
        EXPECT_EQ(percentLabel()->text(), percentText(c.percent));
        EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 2"));
        EXPECT_EQ(questionLabel()->text(), QStringLiteral("Второй"));
        for (int k = 1; k <= 5; ++k)
            EXPECT_FALSE(answerBox(k)->isChecked()) << "answer " << k;
    }
}

TEST_F(TestWindowTest, PercentageIsTruncatedAndCoversTheQuestionsReadBeforeThePress)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<int>> points; // per question
        std::vector<std::vector<int>> ticked; // per press
        std::vector<int> percents;            // after each press
    };
    const std::vector<Case> cases{
        {"2 of 3", {{1, 1, 1}}, {{1, 2}}, {66}},
        {"21 of 35", {{7, 7, 7, 7, 7}}, {{1, 2, 3}}, {59}},
        // The second question's points count only from the second press on.
        {"first press", {{1}, {3}}, {{1}, {}}, {100, 25}},
        // A first question worth nothing: no division by zero.
        {"nothing to gain", {{0, 0}}, {{}}, {0}},
    };
    copyPicture(QStringLiteral("lamp.jpg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = header(DefaultMinimums);
        for (std::size_t q = 0; q < c.points.size(); ++q)
            lines += question(QStringLiteral("Вопрос%1").arg(q + 1), c.points[q]);
        lines << QStringLiteral("..");
        writeQuestions(lines);
        makeForm();
        for (std::size_t p = 0; p < c.ticked.size(); ++p) {
            for (int k : c.ticked[p])
                tick(k);
            press();
            EXPECT_EQ(percentLabel()->text(), percentText(c.percents[p])) << "press " << p + 1;
        }
        EXPECT_FALSE(nextButton()->isEnabled());
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    }
}

TEST_F(TestWindowTest, GradeOfTheFinalScore)
{
    struct Case
    {
        std::array<int, 5> minimums;
        int score;
        int grade;
    };
    const std::vector<Case> cases{
        {{9, 7, 5, 3, 1}, 12, 1},
        {{9, 7, 5, 3, 1}, 9, 1},
        {{9, 7, 5, 3, 1}, 8, 2},
        {{9, 7, 5, 3, 1}, 6, 3},
        {{9, 7, 5, 3, 1}, 3, 4},
        {{9, 7, 5, 3, 1}, 1, 5},
        {{9, 7, 5, 3, 1}, 0, 5},
        // A fifth minimum of 0: everything below the fourth gets the fifth.
        {{9, 7, 5, 3, 0}, 2, 5},
        {{9, 7, 5, 3, 0}, 0, 5},
        // Above 0 yet below every minimum: the lowest grade all the same.
        {{9, 7, 5, 3, 2}, 1, 5},
        // The window takes the minimums from the file, not fixed ones.
        {{20, 15, 10, 5, 1}, 12, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "score " << c.score << " first minimum " << c.minimums[0]);
        // One answer worth the score, ticked; for a score of 0 one point left unticked.
        writeQuestions(header(c.minimums) +
                       question(QStringLiteral("Вопрос"), {c.score > 0 ? c.score : 1}) +
                       QStringList{QStringLiteral("..")});
        makeForm();
        if (c.score > 0)
            tick(1);
        press();
        EXPECT_EQ(gradeLabel()->text(), QStringLiteral("Оценка %1").arg(c.grade));
        EXPECT_EQ(headline()->text(),
                  QStringLiteral("Петров, количество ваших балов %1.").arg(c.score));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    }
}

TEST_F(TestWindowTest, PicturesBulbFirstThenLampOrTheQuestionsOwnFromTheTestFolder)
{
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Один"), {1}) +
                   question(QStringLiteral("Два"), {1}) +
                   question(QStringLiteral("Три"), {1}, QStringLiteral("/images/q1.jpg")) +
                   question(QStringLiteral("Четыре"), {1}) + QStringList{QStringLiteral("..")});
    copyPicture(QStringLiteral("lamp.jpg"));
    copyPicture(QStringLiteral("q1.jpg"));
    const QImage bulb = loadPicture(QStringLiteral(":/pictures/bulb.jpg"));
    const QImage lamp = loadPicture(DataDir, QStringLiteral("/images/lamp.jpg"));
    const QImage q1 = loadPicture(DataDir, QStringLiteral("/images/q1.jpg"));
    ASSERT_NE(bulb, lamp);
    ASSERT_NE(lamp, q1);

    makeForm();
    EXPECT_EQ(questionPicture()->picture(), bulb);
    EXPECT_EQ(questionPicture()->size(), QSize(225, 280)); // stretched, not sized to the picture

    // The pictures come from the folder of creation, wherever the program is now.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    const std::vector<std::pair<QString, QImage>> steps{{QStringLiteral("Два"), lamp},
                                                        {QStringLiteral("Три"), q1},
                                                        {QStringLiteral("Четыре"), lamp}};
    for (const auto &[text, picture] : steps) {
        press();
        EXPECT_EQ(questionLabel()->text(), text);
        EXPECT_EQ(questionPicture()->picture(), picture) << text.toStdString();
        EXPECT_EQ(questionPicture()->size(), QSize(225, 280));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(TestWindowTest, MissingPictureStopsThePressBeforeTheAnswers)
{
    QStringList lines = header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 1, 0});
    lines << QStringLiteral("Второй") << QStringLiteral("pic")
          << QStringLiteral("/images/nothere.jpg") << QStringLiteral("Новый") << QStringLiteral("5")
          << QStringLiteral(".") << QStringLiteral("..");
    writeQuestions(lines);
    makeForm();
    tick(1);
    press();

    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(folder.path() + QStringLiteral("/images/nothere.jpg")))
        << errors()[0].toStdString();
    // Number and text already updated; the question read no answer, so the
    // first question's answers are gone rather than left to be ticked for
    // their old points.
    EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 2"));
    EXPECT_EQ(questionLabel()->text(), QStringLiteral("Второй"));
    EXPECT_EQ(scoreLabel()->text(), scoreText(1));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(answerBox(k)->isHidden()) << "answer " << k;
        EXPECT_FALSE(answerBox(k)->isEnabled()) << "answer " << k;
    }
    EXPECT_EQ(form->scoring.AnswerPoints, (std::array<std::int32_t, 5>{}));
    EXPECT_TRUE(nextButton()->isEnabled());

    // The next press reads on from where the file stands: the first answer's
    // line becomes a question, and without images/ even the lamp is missing.
    press();
    EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 3"));
    EXPECT_EQ(questionLabel()->text(), QStringLiteral("Новый"));
    ASSERT_EQ(errors().size(), 2);
    EXPECT_TRUE(errors()[1].contains(folder.path() + QStringLiteral("/images/lamp.jpg")))
        << errors()[1].toStdString();
    // The total did not take the unread answer: one point of three.
    EXPECT_EQ(percentLabel()->text(), percentText(50));
}

// A damaged question fills the boxes up to the answer that failed; every
// other box, whatever an earlier question left on it, is hidden and worth
// nothing, so ticking what can be ticked scores only the question's own
// answers.
TEST_F(TestWindowTest, BoxesADamagedQuestionDidNotFillAreHiddenAndWorthNothing)
{
    struct Case
    {
        const char *fixture;
        int pressesToDamage; // 0: the first question, read at creation
        const char *error;
        std::map<int, QString> shown; // answer number -> caption
        int score;                    // after ticking every shown box and pressing
        int percent;
    };
    const std::vector<Case> cases{
        // No "..": the second question is read past the end, an empty
        // answer whose points are an empty line. The first question's
        // answer worth 5 must not stay on box 1.
        {"noendmarker", 1, "'' is not a valid integer value", {}, 0, 0},
        // The second answer's points are a word: box 1 has its answer, box 2
        // never got its points, boxes 3 to 5 held the first question's.
        {"badpoints",
         1,
         "'два' is not a valid integer value",
         {{1, QStringLiteral("Точность оценки связности")}},
         2,
         28},
        // The same at creation: box 2 would be a 0-point answer that annuls
        // the question, boxes 3 to 5 empty captions.
        {"firstbadpoints",
         0,
         "'x' is not a valid integer value",
         {{1, QStringLiteral("Долю времени, когда участок исправен")}},
         3,
         100},
    };
    copyPicture(QStringLiteral("lamp.jpg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        QFile::remove(folder.filePath(QStringLiteral("vopros.txt")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(NETREL_SOURCE_DIR "/tests/core/quiz/fixtures/") +
                                    QString::fromLatin1(c.fixture) + QStringLiteral("/vopros.txt"),
                                folder.filePath(QStringLiteral("vopros.txt"))));
        makeForm();
        for (int p = 0; p < c.pressesToDamage; ++p)
            press();
        ASSERT_EQ(errors(), QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(nextButton()->isEnabled());

        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(::testing::Message() << "answer " << k);
            WrapCheckBox *box = answerBox(k);
            const auto found = c.shown.find(k);
            if (found != c.shown.end()) {
                EXPECT_TRUE(box->isVisible());
                EXPECT_EQ(box->text(), found->second);
            } else {
                EXPECT_TRUE(box->isHidden());
                EXPECT_FALSE(box->isEnabled());
                EXPECT_EQ(form->scoring.AnswerPoints[static_cast<std::size_t>(k - 1)], 0);
            }
        }
        for (const auto &[k, caption] : c.shown)
            tick(k);
        press();
        EXPECT_EQ(scoreLabel()->text(), scoreText(c.score));
        EXPECT_EQ(percentLabel()->text(), percentText(c.percent));
    }
}

TEST_F(TestWindowTest, EndScreenShowsSurnameAsTypedAndStaysWhenShownAgain)
{
    student.StudentSurname = QStringLiteral("  Иванов ");
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 1}) +
                   question(QStringLiteral("Второй"), {3, 0}) + QStringList{QStringLiteral("..")});
    copyPicture(QStringLiteral("lamp.jpg"));
    makeForm();
    tick(1);
    tick(2);
    press();
    EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 2"));
    tick(1);
    press();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();

    const auto checkEndScreen = [this] {
        EXPECT_EQ(headline()->text(), QStringLiteral("  Иванов , количество ваших балов 5."));
        EXPECT_EQ(headline()->palette().color(QPalette::WindowText), designColour(255, 0, 0));
        EXPECT_EQ(questionLabel()->text(), QStringLiteral("Итог:"));
        EXPECT_EQ(questionLabel()->palette().color(QPalette::WindowText), designColour(0, 0, 255));
        EXPECT_EQ(questionLabel()->font().pointSize(), 15);
        EXPECT_EQ(questionLabel()->geometry(), QRect(40, 120, 369, 41));
        EXPECT_EQ(percentLabel()->pos(), QPoint(30, 70));
        EXPECT_EQ(percentLabel()->text(), percentText(100));
        EXPECT_EQ(gradeLabel()->pos(), QPoint(64, 160));
        EXPECT_TRUE(gradeLabel()->isVisible());
        EXPECT_EQ(gradeLabel()->text(), QStringLiteral("Оценка 3"));
        EXPECT_EQ(gradeLabel()->size(), gradeLabel()->sizeHint());
        for (QWidget *hidden : std::initializer_list<QWidget *>{
                 answersFrame(), scoreFrame(), scoreLabel(), answerBox(1), answerBox(2),
                 answerBox(3), answerBox(4), answerBox(5)}) {
            EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
            EXPECT_FALSE(hidden->isEnabled()) << hidden->metaObject()->className();
        }
        EXPECT_FALSE(nextButton()->isEnabled());
        EXPECT_NE(nextButton()->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  designColour(128, 128, 0));
    };
    checkEndScreen();

    form->close();
    EXPECT_FALSE(form->isVisible());
    form->bringToFront();
    press(); // disabled: nothing happens
    checkEndScreen();
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(TestWindowTest, FiveAnswersFollowedByTheEndMarkerEndTheTestAtOnce)
{
    QStringList lines = header(DefaultMinimums) + question(QStringLiteral("Первый"), {1}) +
                        question(QStringLiteral("Второй"), {1, 1, 1, 1, 1});
    lines.last() = QStringLiteral("..");
    writeQuestions(lines);
    copyPicture(QStringLiteral("lamp.jpg"));
    makeForm();
    tick(1);
    press();
    EXPECT_EQ(headline()->text(), QStringLiteral("Петров, количество ваших балов 1."));
    EXPECT_EQ(questionLabel()->text(), QStringLiteral("Итог:"));
    EXPECT_FALSE(nextButton()->isEnabled());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(TestWindowTest, MissingQuestionFileGivesOneErrorAndLeavesTheDesignWindow)
{
    makeForm();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains(folder.path() + QStringLiteral("/vopros.txt")))
        << errors()[0].toStdString();
    EXPECT_FALSE(form->questions.has_value());
    EXPECT_EQ(form->outerSize(), QSize(700, 500));

    const auto checkDesign = [this] {
        EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 1"));
        EXPECT_EQ(questionLabel()->text(), QStringLiteral("Текст Вопроса"));
        EXPECT_EQ(scoreLabel()->text(), QStringLiteral("Набранно баллов: 0"));
        EXPECT_EQ(percentLabel()->text(), QStringLiteral("Процент правильных ответов: 100%"));
        EXPECT_TRUE(gradeLabel()->isHidden());
        EXPECT_EQ(questionPicture()->picture(), loadPicture(QStringLiteral(":/pictures/bulb.jpg")));
    };
    checkDesign();
    // The test cannot be taken: "Далее" is out of reach, and the handler
    // itself does nothing should anything call it.
    EXPECT_FALSE(nextButton()->isEnabled());
    answerBox(1)->setChecked(true);
    form->nextQuestion();
    press();
    checkDesign();
    EXPECT_EQ(errors().size(), 1);
}

TEST_F(TestWindowTest, ShippedQuestionFileRunsToItsEndScreen)
{
    ASSERT_TRUE(QDir::setCurrent(DataDir));
    student.StudentSurname = QStringLiteral("Сидоров");
    makeForm();
    ASSERT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();

    Grades grades;
    QuestionFile::open(QFile::encodeName(DataDir).toStdString()).readHeader(grades);
    int questionsSeen = 1;
    for (int presses = 0; nextButton()->isEnabled(); ++presses) {
        ASSERT_LT(presses, 200) << "no end screen";
        ASSERT_TRUE(answerBox(1)->isVisible()) << questionLabel()->text().toStdString();
        tick(1);
        press();
        ASSERT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        if (headline()->text().startsWith(QStringLiteral("Вопрос номер ")))
            questionsSeen = headline()->text().mid(13).toInt();
    }
    EXPECT_GE(questionsSeen, 5);
    EXPECT_EQ(questionLabel()->text(), QStringLiteral("Итог:"));
    EXPECT_TRUE(headline()->text().startsWith(QStringLiteral("Сидоров, количество ваших балов ")));
    EXPECT_EQ(headline()->text(),
              QStringLiteral("Сидоров, количество ваших балов %1.").arg(form->scoring.TestScore));
    EXPECT_TRUE(gradeLabel()->isVisible());
    EXPECT_EQ(gradeLabel()->text(),
              QString::fromStdString(grades.textFor(form->scoring.TestScore)));
    EXPECT_FALSE(gradeLabel()->text().isEmpty());
}

} // namespace
