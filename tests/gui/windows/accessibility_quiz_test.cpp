// The test as a student without a mouse takes it: read through the screen
// reader, and from the start screen through the registration and the menu
// to the answers and back, by keys alone.
#include "accessibilitywalk.h"
#include "quizfixture.h"
#include "ui/picturebutton.h"
#include "widgets/menulabel.h"
#include "windows/mainwindow.h"

#include <QApplication>
#include <QLineEdit>

namespace netrel::testing {
namespace {

class QuizAccessibilityTest : public TestWindowTest
{
protected:
    void SetUp() override
    {
        TestWindowTest::SetUp();
        QAccessible::setActive(true);
        writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {1, 0, 1}) +
                       question(QStringLiteral("Второй"), {0, 2}) +
                       QStringList{QStringLiteral("..")});
        copyPicture(QStringLiteral("lamp.jpg"));
    }

    // The keys go where a person's keys go: to the widget with the focus.
    static void hit(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
};

TEST_F(QuizAccessibilityTest, QuestionsAndTheEndAreReadThroughTheScreenReader)
{
    makeForm();
    struct Step
    {
        const char *step;
        QStringList controls;
        QString question;
    };
    const Step steps[] = {
        {"first question",
         {QStringLiteral("Далее"), QStringLiteral("Первый ответ 1"),
          QStringLiteral("Первый ответ 2"), QStringLiteral("Первый ответ 3")},
         QStringLiteral("Первый")},
        {"second question",
         {QStringLiteral("Далее"), QStringLiteral("Второй ответ 1"),
          QStringLiteral("Второй ответ 2")},
         QStringLiteral("Второй")},
        // Nothing is left to act on once the grade shows.
        {"end", {}, QStringLiteral("Второй")},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.step);
        expectReadable(*form, s.controls);
        // An answer met by Tab is read with its question.
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(answerBox(1))->text(QAccessible::Description),
            s.question);
        // An answer is ticked by the screen reader as by a click.
        const QStringList actions = actionsOf(QAccessible::queryAccessibleInterface(answerBox(1)));
        EXPECT_EQ(answerBox(1)->isVisible(),
                  actions.contains(QAccessibleActionInterface::toggleAction()));
        press();
    }
    EXPECT_TRUE(controlNames(*form).isEmpty()) << controlNames(*form).join(u'|').toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
}

TEST_F(QuizAccessibilityTest, FromTheStartScreenThroughTheTestAndBackByKeysAlone)
{
    makeForm();
    form->hide();
    MainWindow main(student, windows, dialogs);
    windows.mainWindow = &main;
    main.show();
    main.activateWindow();
    QTRY_VERIFY(main.isActiveWindow());

    // Start screen: "Начать работу" has the focus.
    ASSERT_EQ(QApplication::focusWidget(), control<PictureButton>(main, "Image2"));
    hit(Qt::Key_Return);
    // Registration.
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>(main, "Edit1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Petrov"));
    hit(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("IKT-21"));
    hit(Qt::Key_Tab);
    hit(Qt::Key_Space); // "Продолжить"
    // Menu: three to the right is "Тест".
    auto *quizEntry = control<MenuLabel>(main, "Label4");
    for (int i = 0; i < 3; ++i)
        hit(Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), quizEntry);
    hit(Qt::Key_Space);
    EXPECT_EQ(main.MenuSelection, 4);
    ASSERT_TRUE(form->isVisible());
    QTRY_VERIFY(form->isActiveWindow());

    // The test: "Далее" first, then the answers.
    EXPECT_EQ(QApplication::focusWidget(), nextButton());
    hit(Qt::Key_Tab);
    hit(Qt::Key_Space); // answer 1
    hit(Qt::Key_Tab);
    hit(Qt::Key_Tab);
    hit(Qt::Key_Space); // answer 3
    EXPECT_TRUE(answerBox(1)->isChecked());
    EXPECT_FALSE(answerBox(2)->isChecked());
    EXPECT_TRUE(answerBox(3)->isChecked());
    hit(Qt::Key_Tab); // round to "Далее"
    ASSERT_EQ(QApplication::focusWidget(), nextButton());
    hit(Qt::Key_Space);
    EXPECT_EQ(scoreLabel()->text(), scoreText(2));
    EXPECT_EQ(headline()->text(), QStringLiteral("Вопрос номер 2"));

    // Back: Escape closes the test as its close box does; the menu keeps
    // the entry the student left from.
    hit(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.focusWidget(), quizEntry);
    EXPECT_EQ(student.StudentSurname, QStringLiteral("Petrov"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    windows.mainWindow = nullptr;
}

} // namespace
} // namespace netrel::testing
