// The test window and its files: the pictures of the questions, a damaged
// question, the end screen, and what happens when the question file or a
// picture is missing.
#include "quizfixture.h"
#include "testpaths.h"

namespace netrel::testing {
namespace {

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
        ASSERT_TRUE(QFile::copy(
            QString::fromStdString(netrel::testing::sourceDir() + "/tests/core/quiz/fixtures/") +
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
} // namespace netrel::testing
