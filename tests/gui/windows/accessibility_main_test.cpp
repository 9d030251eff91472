// The main and about windows as a screen reader and the keyboard meet them,
// screen by screen: every control named in Russian and pressable, Tab in
// reading order, Space and Enter pressing what has the focus.
#include "accessibilitywalk.h"
#include "mainandabout.h"
#include "widgets/menulabel.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace netrel;
using netrel::testing::control;

namespace {

// Fixture over MainAndAbout, which supplies the windows (form1, form3), the menu, the fields, the
// buttons and the student record that the tests use; each test gets a new fixture.
class MainAccessibilityTest : public MainAndAbout
{
protected:
    // Turns accessibility on before any test body runs, so the widgets answer the queries a screen
    // reader makes.
    MainAccessibilityTest() { QAccessible::setActive(true); }

    // Finds the menu label whose object name is "Label" followed by n. For example, entry(2) looks
    // up "Label2", which the tests expect to set MenuSelection to 2.
    MenuLabel *entry(int n)
    {
        const std::string name = "Label" + std::to_string(n);
        return control<MenuLabel>(menu, name.c_str());
    }

    // Reaches the menu without any keys. It shows the registration, fills both fields and calls
    // registerStudent directly. Both fields must be filled, because an empty one keeps the
    // registration screen.
    void registerByHand()
    {
        form1.showRegistration();
        surnameField->setText(QStringLiteral("Иванов"));
        groupField->setText(QStringLiteral("ИКТ-11"));
        form1.registerStudent();
    }

    // The keys go where a person's keys go: to the widget with the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The ASSERT returns only from this helper, so a null focus fails the test but does not
        // stop the caller.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // Window activation is asynchronous, so QTRY_VERIFY polls until the window is active. Without
    // this wait, focusWidget() could still be null and press() would fail.
    void activate(QWidget &window)
    {
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
    }
};

// The screens are reached in list order, and each step builds on the one before it: "menu with a
// page" needs the menu, and the literature toggle needs the about window open.
TEST_F(MainAccessibilityTest, EveryScreenIsReadThroughTheScreenReader)
{
    struct Screen
    {
        const char *screen;
        std::function<void()> reach;
        const QWidget *window;
        QStringList controls;
    };
    // Only the controls listed for a screen must be among the names read. Other controls may be
    // present too, but none of them may have a reader fault.
    const Screen screens[] = {
        {"start",
         [] {},
         &form1,
         {QStringLiteral("Начать работу"), QStringLiteral("О программе"), QStringLiteral("Выход")}},
        {"registration",
         [this] { form1.showRegistration(); },
         &form1,
         {QStringLiteral("Введите фамилию"), QStringLiteral("Введите группу"),
          QStringLiteral("Продолжить")}},
        {"menu",
         [this] { registerByHand(); },
         &form1,
         {QStringLiteral("Основные понятия"), QStringLiteral("Теория"),
          QStringLiteral("Методические указания"), QStringLiteral("Тест"),
          QStringLiteral("Выполнение работы"), QStringLiteral("Выход")}},
        {"menu with a page",
         [this] { form1.showBasics(); },
         &form1,
         {QStringLiteral("Текст раздела")}},
        {"about",
         [this] { form1.showAbout(); },
         &form3,
         {QStringLiteral("Список рекомендуемой литературы"), QStringLiteral("Закрыть")}},
        {"about with the literature",
         [this] { form3.toggleLiterature(); },
         &form3,
         {QStringLiteral("Список литературы рекомендованой к изучению")}},
    };
    // SCOPED_TRACE labels each failure with its screen. reach() runs before the check because
    // expectReadable only sees the controls that are visible at that moment.
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.screen);
        s.reach();
        netrel::testing::expectReadable(*s.window, s.controls);
    }
}

TEST_F(MainAccessibilityTest, AScreenReaderPressesThePictureButtonsAndTheMenu)
{
    // Each press does what the click does: the next screen shows.
    QAccessibleInterface *start = QAccessible::queryAccessibleInterface(startButton);
    // Every later step goes through this interface, so a missing one stops the test.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->role(), QAccessible::Button);
    start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(surnameField->isVisible());
    EXPECT_FALSE(startButton->isVisible());

    // Hidden and disabled, the start button offers no press, and a press
    // asked for all the same does nothing.
    EXPECT_FALSE(
        netrel::testing::actionsOf(start).contains(QAccessibleActionInterface::pressAction()));
    // The second press checks that a hidden start button cannot bring back the start screen: the
    // registration stays shown.
    start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(surnameField->isVisible());

    // Both fields are filled so that the accessible press of "Продолжить" registers the student
    // instead of marking a field as empty.
    surnameField->setText(QStringLiteral("Иванов"));
    groupField->setText(QStringLiteral("ИКТ-11"));
    QAccessible::queryAccessibleInterface(continueButton)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(menu->isVisible());

    // entry(2) is the "Теория" item. The press action must select it just as a click would.
    QAccessibleInterface *theory = QAccessible::queryAccessibleInterface(entry(2));
    EXPECT_EQ(theory->role(), QAccessible::MenuItem);
    theory->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form1.MenuSelection, 2);
}

TEST_F(MainAccessibilityTest, AnEmptyRegistrationFieldIsSaidAsItIsShownInRed)
{
    struct Case
    {
        QString surname;
        QString group;
        bool surnameEmpty;
        bool groupEmpty;
    };
    // In every case at least one field is empty, so registration never succeeds and the loop stays
    // on the same screen.
    const Case cases[] = {
        {QString(), QString(), true, true},
        {QStringLiteral("Иванов"), QString(), false, true},
        {QString(), QStringLiteral("ИКТ-11"), true, false},
    };
    // The registration is shown once, before the loop; none of the cases leaves it.
    form1.showRegistration();
    for (const Case &c : cases) {
        surnameField->setText(c.surname);
        groupField->setText(c.group);
        continueButton->click();
        // Each field is paired with whether it should be reported as empty. The description must
        // be "Поле не заполнено" for an empty field and empty otherwise.
        const std::pair<QLineEdit *, bool> fields[] = {{surnameField, c.surnameEmpty},
                                                       {groupField, c.groupEmpty}};
        for (const auto &[field, empty] : fields) {
            const QString said =
                QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description);
            EXPECT_EQ(said, empty ? QStringLiteral("Поле не заполнено") : QString())
                << field->objectName().toStdString();
        }
    }
    // Filled in, the student goes on and nothing is said to be missing.
    surnameField->setText(QStringLiteral("Иванов"));
    // Once both fields are filled, registration goes through, and the surname field's empty-field
    // description must be cleared.
    groupField->setText(QStringLiteral("ИКТ-11"));
    continueButton->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(surnameField)
                    ->text(QAccessible::Description)
                    .isEmpty());
}

TEST_F(MainAccessibilityTest, TabWalksEachScreenInReadingOrder)
{
    activate(form1);
    struct Screen
    {
        const char *screen;
        std::function<void()> reach;
        std::vector<QWidget *> order;
    };
    // The screens run in order, and each one depends on the screen before it. The menu screen
    // registers by setting the fields and calling registerStudent.
    const Screen screens[] = {
        {"start", [] {}, {startButton, aboutButton, exitButton}},
        {"registration",
         [this] { form1.showRegistration(); },
         {surnameField, groupField, continueButton}},
        // The design leaves "Продолжить" on the menu screen; the keyboard
        // meets it after the menu.
        {"menu",
         [this] {
             surnameField->setText(QStringLiteral("Иванов"));
             groupField->setText(QStringLiteral("ИКТ-11"));
             form1.registerStudent();
         },
         {entry(1), entry(2), entry(3), entry(4), entry(5), entry(6), continueButton}},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.screen);
        s.reach();
        // Each screen starts with the focus on its first control.
        EXPECT_EQ(QApplication::focusWidget(), s.order.front());
        // The index runs from 1 to size, so the last Tab wraps around. With 3 controls, the Tabs
        // land on order[1], order[2] and then order[3 % 3] = order[0].
        for (std::size_t i = 1; i <= s.order.size(); ++i) {
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), s.order[i % s.order.size()]) << "Tab " << i;
        }
        // Counting down from size-1 to 0 starts from the first control, which the forward loop
        // ended on. With 3 controls, Shift+Tab lands on order[2], order[1] and then order[0].
        for (std::size_t i = s.order.size(); i-- > 0;) {
            // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the key press is
            // sent the same way.
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), s.order[i]) << "Shift+Tab to " << i;
        }
    }
}

TEST_F(MainAccessibilityTest, ArrowKeysMoveAlongTheMenuRoundItsEnds)
{
    activate(form1);
    registerByHand();
    struct Step
    {
        Qt::Key key;
        int entry;
    };
    // Starting on entry 1: Right goes to 2, Down to 3, Left to 2 and Up to 1. Then Left from 1
    // wraps to 6, and Right from 6 wraps back to 1, which covers both ends of the menu.
    const Step steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 3}, {Qt::Key_Left, 2},
                          {Qt::Key_Up, 1},    {Qt::Key_Left, 6}, {Qt::Key_Right, 1}};
    for (const Step &step : steps) {
        press(step.key);
        EXPECT_EQ(QApplication::focusWidget(), entry(step.entry)) << step.entry;
    }
    // The arrows choose nothing: only Space or Enter does.
    EXPECT_EQ(form1.MenuSelection, 0);
}

TEST_F(MainAccessibilityTest, FromTheStartScreenToTheMenuByKeysAlone)
{
    activate(form1);
    // The start screen opens with the focus on "Начать работу", so Space presses that button.
    press(Qt::Key_Space); // "Начать работу"
    ASSERT_EQ(QApplication::focusWidget(), surnameField);
    QTest::keyClicks(surnameField, QStringLiteral("Ivanov"));
    press(Qt::Key_Tab);
    // After the Tab, the group field should have the focus; the text is typed into whatever widget
    // holds it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("IKT-11"));
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), continueButton);
    press(Qt::Key_Return); // "Продолжить"
    EXPECT_EQ(student.StudentSurname, QStringLiteral("Ivanov"));
    EXPECT_EQ(student.StudentGroup, QStringLiteral("IKT-11"));
    EXPECT_TRUE(menu->isVisible());
    // The keyboard goes on in the menu.
    EXPECT_EQ(QApplication::focusWidget(), entry(1));
    press(Qt::Key_Right);
    // Enter on the keypad arrives as Key_Enter with KeypadModifier, which is different from
    // Return. Both must choose a menu entry.
    press(Qt::Key_Enter, Qt::KeypadModifier); // "Теория"
    EXPECT_EQ(form1.MenuSelection, 2);
    // Choosing "Теория" also enables the document pane.
    EXPECT_TRUE(documentPane->isEnabled());
}

TEST_F(MainAccessibilityTest, EnterInARegistrationFieldGoesOnAsContinueDoes)
{
    struct Case
    {
        const char *field;
        QString surname;
        QString group;
        bool registered;
    };
    // Each field is looked up by its object name. The only case that registers comes last, because
    // a successful registration leaves the registration screen.
    const Case cases[] = {
        {"Edit1", QStringLiteral("Ivanov"), QString(), false},
        {"Edit2", QString(), QStringLiteral("IKT-11"), false},
        {"Edit2", QStringLiteral("Ivanov"), QStringLiteral("IKT-11"), true},
    };
    activate(form1);
    form1.showRegistration();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        surnameField->setText(c.surname);
        groupField->setText(c.group);
        auto *field = control<QLineEdit>(form1, c.field);
        field->setFocus();
        press(Qt::Key_Return);
        // Only the case with both fields filled reaches the menu.
        EXPECT_EQ(menu->isVisible(), c.registered);
        // What is missing turns red, as after "Продолжить".
        EXPECT_EQ(surnameCaption->palette().color(QPalette::WindowText) == Qt::red,
                  c.surname.isEmpty());
        EXPECT_EQ(groupCaption->palette().color(QPalette::WindowText) == Qt::red,
                  c.group.isEmpty());
    }
    // The student's group is stored from the final, successful case.
    EXPECT_EQ(student.StudentGroup, QStringLiteral("IKT-11"));
}

TEST_F(MainAccessibilityTest, AboutAndBackByKeysAlone)
{
    activate(form1);
    // One Tab from "Начать работу" moves the focus to "О программе".
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), aboutButton);
    press(Qt::Key_Space); // "О программе"
    ASSERT_TRUE(form3.isVisible());
    // The about window must be active before the following key presses can reach its focused
    // button.
    activate(form3);
    auto *literatureButton = control<PictureButton>(form3, "Image2");
    auto *closeButton = control<PictureButton>(form3, "Image1");
    EXPECT_EQ(QApplication::focusWidget(), literatureButton);
    // Return on the literature button shows the literature and sets LiteratureShown.
    press(Qt::Key_Return);
    EXPECT_TRUE(form3.LiteratureShown);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), closeButton);
    press(Qt::Key_Space); // "Закрыть"
    // Closing the about window must leave the main window shown.
    EXPECT_FALSE(form3.isVisible());
    EXPECT_TRUE(form1.isVisible());
}

} // namespace
