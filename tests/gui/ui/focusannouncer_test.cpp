// A field taking the focus holds back its caret and selection notices, which
// would otherwise reach a screen reader before the focus and silence it.
#include "ui/focusannouncer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace netrel {
namespace {

// Asks the announcer about every notice a field sends while it takes the
// focus, the moment it sends them.
class NoticingField final : public QLineEdit
{
public:
    NoticingField(const FocusAnnouncer &announcer, QWidget *parent)
        : QLineEdit(QStringLiteral("95"), parent), m_announcer(announcer)
    {}

    std::vector<bool> heldBack;
    bool otherHeldBack = true;
    std::vector<bool> typedHeldBack;
    bool sawFocus = false;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        sawFocus = true;
        // Each kind of notice in the class Qt sends it in.
        const QAccessibleTextCursorEvent caret(this, 0);
        const QAccessibleTextSelectionEvent selection(this, 0, 2);
        const QAccessibleEvent focus(this, QAccessible::Focus);
        const QAccessibleEvent name(this, QAccessible::NameChanged);
        for (const QAccessibleEvent *notice :
             {static_cast<const QAccessibleEvent *>(&caret),
              static_cast<const QAccessibleEvent *>(&selection), &focus, &name})
            heldBack.push_back(m_announcer.holdsBack(*notice));
        // Another control's caret is not this field's to hold back.
        const QAccessibleTextCursorEvent otherCaret(parentWidget(), 0);
        otherHeldBack = m_announcer.holdsBack(otherCaret);
        QLineEdit::focusInEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const QAccessibleTextCursorEvent caret(this, cursorPosition());
        typedHeldBack.push_back(m_announcer.holdsBack(caret));
        QLineEdit::keyPressEvent(event);
    }

private:
    const FocusAnnouncer &m_announcer;
};

// A control without text to edit, asking the same about its own caret notice.
class NoticingButton final : public QPushButton
{
public:
    NoticingButton(const FocusAnnouncer &announcer, QWidget *parent)
        : QPushButton(QStringLiteral("Назад"), parent), m_announcer(announcer)
    {}

    bool heldBack = true;
    bool sawFocus = false;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        sawFocus = true;
        const QAccessibleTextCursorEvent caret(this, 0);
        heldBack = m_announcer.holdsBack(caret);
        QPushButton::focusInEvent(event);
    }

private:
    const FocusAnnouncer &m_announcer;
};

class FocusAnnouncerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Далее"), &window);
        field = new NoticingField(announcer, &window);
        box = new QComboBox(&window);
        box->addItems({QStringLiteral("Опыт N1"), QStringLiteral("Опыт N2")});
        for (QWidget *widget : {static_cast<QWidget *>(button), static_cast<QWidget *>(field),
                                static_cast<QWidget *>(box)})
            layout->addWidget(widget);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus(Qt::OtherFocusReason);
        qApp->installEventFilter(&announcer);
    }

    void TearDown() override { qApp->removeEventFilter(&announcer); }

    FocusAnnouncer announcer;
    QWidget window;
    QPushButton *button = nullptr;
    NoticingField *field = nullptr;
    QComboBox *box = nullptr;
};

TEST_F(FocusAnnouncerTest, AFieldTakingTheFocusHoldsBackOnlyItsCaretAndSelection)
{
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(field->sawFocus);
    EXPECT_EQ(field->heldBack, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(field->otherHeldBack);
    // Once it has the focus, the caret is told again as the student types.
    const QAccessibleTextCursorEvent caret(field, 2);
    EXPECT_FALSE(announcer.holdsBack(caret));
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    // Keys in the field are the field's own: nothing of theirs is held back.
    EXPECT_EQ(field->typedHeldBack, (std::vector<bool>{false}));
}

// Controls without text to edit are left to Qt, and the focus still moves.
TEST_F(FocusAnnouncerTest, ControlsWithoutEditableTextAreLeftAlone)
{
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(&window, Qt::Key_Backtab);
    QTest::keyClick(&window, Qt::Key_Backtab);
    EXPECT_TRUE(button->hasFocus());
    const QAccessibleTextCursorEvent caret(field, 2);
    EXPECT_FALSE(announcer.holdsBack(caret));
}

TEST_F(FocusAnnouncerTest, AButtonTakingTheFocusHoldsNothingBack)
{
    auto *back = new NoticingButton(announcer, &window);
    window.layout()->addWidget(back);
    back->show();
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(back->hasFocus());
    ASSERT_TRUE(back->sawFocus);
    EXPECT_FALSE(back->heldBack);
}

} // namespace
} // namespace netrel
