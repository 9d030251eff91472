// The test window driven through its real controls: scoring of a press, the
// percentage, the grade rules and the first question in the design layout.
#include "quizfixture.h"

namespace netrel::testing {
namespace {

TEST_F(TestWindowTest, CreationShowsTheFirstQuestionInTheDesignLayout)
{
    // One question worth 1, 0 and 1, then the end marker. No press follows, so no picture is
    // copied into images/.
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 0, 1}) +
                   QStringList{QStringLiteral("..")});
    makeForm();
    // No error means the window found vopros.txt in the current directory, which SetUp made the
    // temporary folder.
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Тест по теме: Структурная надёжность сети"));
    EXPECT_EQ(form->border(), FormBorder::Dialog);
    EXPECT_EQ(form->outerSize(), QSize(700, 500));
    const QRect screen = form->screenGeometry();
    // The 700 by 500 outer frame is centred on its screen. For example, a 1920 by 1080 screen at
    // the origin puts it at (960 - 350, 540 - 250) = (610, 290).
    EXPECT_EQ(form->outerPos(),
              screen.topLeft() + QPoint(screen.width() / 2 - 350, screen.height() / 2 - 250));
    // The folder is recorded at creation. The files test shows later pictures are loaded from it
    // even after the current directory changes.
    EXPECT_EQ(form->TestFolder, QDir::currentPath());

    // Design rectangles as x, y, width, height. The five answer boxes share one size and stand 56
    // pixels apart from y 136: 136, 192, 248, 304, 360.
    const std::vector<std::pair<QWidget *, QRect>> fixed{
        {scoreFrame(), {344, 10, 337, 63}},        {questionLabel(), {40, 80, 369, 41}},
        {answersFrame(), {16, 128, 433, 281}},     {answerBox(1), {56, 136, 369, 41}},
        {answerBox(2), {56, 192, 369, 41}},        {answerBox(3), {56, 248, 369, 41}},
        {answerBox(4), {56, 304, 369, 41}},        {answerBox(5), {56, 360, 369, 41}},
        {questionPicture(), {448, 128, 225, 280}}, {nextButton(), {24, 416, 641, 49}},
    };
    for (const auto &[widget, rect] : fixed)
        EXPECT_EQ(widget->geometry(), rect) << widget->metaObject()->className();
    // These labels keep a design position but take the size their text asks for, so only the
    // position and sizeHint are compared.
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
    // The grade label stays hidden and disabled until the end screen shows it.
    EXPECT_FALSE(gradeLabel()->isEnabled());

    // Answers 1..3 on their boxes, 4 and 5 hidden.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(answerBox(k)->text(), QStringLiteral("Первый ответ %1").arg(k));
        EXPECT_TRUE(answerBox(k)->isVisible());
    }
    // Boxes past the question's answer count are both hidden and disabled, so neither a click nor
    // the keyboard can tick them.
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
    // The answer boxes use a different family and size from every other control checked above.
    EXPECT_EQ(answerBox(1)->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(answerBox(1)->font().pointSize(), 8);

    // Tab order: "Далее", then the answers.
    std::vector<QWidget *> chain;
    QWidget *widget = nextButton();
    // A do-while loop, so the start widget is taken first and the walk stops on returning to it.
    // Only widgets that accept Tab focus are kept, which leaves out the labels and frames.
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
    // The answers are worth 1, 0 and 1. Ticking 1 and 3 gives 2 of 2, so 100. Any set holding box
    // 2, the 0-point answer, scores nothing. Box 3 alone gives 1 of 2, so 50. Nothing ticked gives
    // 0.
    const std::vector<Case> cases{
        {{1, 3}, 2, 100}, {{1, 2}, 0, 0}, {{2, 3}, 0, 0}, {{}, 0, 0}, {{3}, 1, 50}, {{2}, 0, 0},
    };
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 0, 1}) +
                   question(QStringLiteral("Второй"), {1}) + QStringList{QStringLiteral("..")});
    // The press moves to a question without a picture of its own, which shows lamp.jpg from
    // images/.
    copyPicture(QStringLiteral("lamp.jpg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ticked));
        // Each case starts a fresh window, so it begins again at question 1 with a score of 0.
        makeForm();
        for (int k : c.ticked)
            tick(k);
        press();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        EXPECT_EQ(scoreLabel()->text(), scoreText(c.score));
        EXPECT_EQ(percentLabel()->text(), percentText(c.percent));
        EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 2"));
        EXPECT_EQ(questionLabel()->text(), QStringLiteral("Второй"));
        // The press clears every tick before the next question is shown.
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
    // The percentage is truncated: 2 of 3 is 66.67, shown as 66. In the two-question case, the
    // first press gives 1 of 1, so 100. The second press counts the 3 points just read, 1 of 4, so
    // 25. With nothing to gain, 0 of 0 shows 0.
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
        // Questions are named Вопрос1, Вопрос2 and so on, each with the answers its case lists.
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
        // After the last press the end marker has been read, so "Далее" is disabled.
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
    // A score reaching a minimum takes the first grade whose minimum it reaches. With 9, 7, 5, 3,
    // 1, a score of 8 falls short of 9 but reaches 7, giving grade 2. With 20, 15, 10, 5, 1, a
    // score of 12 reaches only 10, giving grade 3. A score below every minimum still gets grade 5.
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
        // The single answer is worth the whole score, so one tick and one press make the final
        // score equal c.score.
        if (c.score > 0)
            tick(1);
        press();
        EXPECT_EQ(gradeLabel()->text(), QStringLiteral("Оценка %1").arg(c.grade));
        EXPECT_EQ(headline()->text(),
                  QStringLiteral("Петров, количество ваших балов %1.").arg(c.score));
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    }
}

TEST_F(TestWindowTest, EndScreenShowsSurnameAsTypedAndStaysWhenShownAgain)
{
    // Leading and trailing spaces are kept; the end screen shows the surname exactly as typed.
    student.StudentSurname = QStringLiteral("  Иванов ");
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 1}) +
                   question(QStringLiteral("Второй"), {3, 0}) + QStringList{QStringLiteral("..")});
    copyPicture(QStringLiteral("lamp.jpg"));
    makeForm();
    // Both answers of the first question are worth 1, which gives 2. Answer 1 of the second adds
    // 3, so the total is 5 of a possible 5, which is 100%. Under the default minimums 5 reaches
    // the third minimum, giving grade 3.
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
        // On the end screen the answer area, the score frame and its label, and all five boxes are
        // hidden and disabled.
        for (QWidget *hidden : std::initializer_list<QWidget *>{
                 answersFrame(), scoreFrame(), scoreLabel(), answerBox(1), answerBox(2),
                 answerBox(3), answerBox(4), answerBox(5)}) {
            EXPECT_TRUE(hidden->isHidden()) << hidden->metaObject()->className();
            EXPECT_FALSE(hidden->isEnabled()) << hidden->metaObject()->className();
        }
        EXPECT_FALSE(nextButton()->isEnabled());
        // The disabled button no longer shows the enabled design colour.
        EXPECT_NE(nextButton()->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  designColour(128, 128, 0));
    };
    checkEndScreen();

    // Closing and showing the window again must not rebuild the question view. A press on the
    // disabled button changes nothing, so the same end screen is checked twice.
    form->close();
    EXPECT_FALSE(form->isVisible());
    form->bringToFront();
    press(); // disabled: nothing happens
    checkEndScreen();
    EXPECT_TRUE(errors().isEmpty());
}

} // namespace
} // namespace netrel::testing
