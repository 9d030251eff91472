// The two self-painted controls that click like buttons, the picture button
// and the menu entry: which keys press them, what a screen reader can do
// with them, and that only the focus changes how they look.
#include "accessibilitywalk.h"
#include "ui/picturebutton.h"
#include "ui/pressable.h"
#include "widgets/menulabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

using namespace netrel;

namespace {

QImage wordsPicture()
{
    QImage picture(120, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 10; x < 110; ++x)
        for (int y = 10; y < 20; ++y)
            picture.setPixel(x, y, qRgb(0, 0, 200));
    return picture;
}

// The control as it is painted, in one pixel format for comparing.
QImage look(QWidget *control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

qsizetype differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// A window with one control of each kind, on screen and active, so that
// the keyboard focus can be in it.
class PressableControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        window.resize(400, 200);
        button = new PictureButton(&window);
        button->setPicture(wordsPicture());
        button->setAccessibleName(QStringLiteral("Начать работу"));
        button->move(10, 10);
        entry = new MenuLabel(QStringLiteral("Теория"), &window);
        entry->setGeometry(10, 100, 120, 25);
        entry->setBackground(Qt::white);
        window.show();
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
    }

    struct Control
    {
        const char *what;
        QWidget *widget;
        std::function<std::unique_ptr<QSignalSpy>()> spyOnClicks;
    };
    std::vector<Control> controls()
    {
        return {
            {"picture button", button,
             [this] { return std::make_unique<QSignalSpy>(button, &PictureButton::clicked); }},
            {"menu entry", entry,
             [this] { return std::make_unique<QSignalSpy>(entry, &MenuLabel::clicked); }},
        };
    }

    QWidget window;
    PictureButton *button = nullptr;
    MenuLabel *entry = nullptr;
};

TEST_F(PressableControlsTest, SpaceAndEnterPressLikeAButtonOtherKeysDoNot)
{
    struct Key
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int clicks;
    };
    const Key keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, false, 1},
        {"Return", Qt::Key_Return, Qt::NoModifier, false, 1},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, false, 1},
        {"held Space", Qt::Key_Space, Qt::NoModifier, true, 0},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false, 0},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, false, 0},
        {"a letter", Qt::Key_A, Qt::NoModifier, false, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, 0},
    };
    for (const Control &c : controls()) {
        SCOPED_TRACE(c.what);
        for (const Key &k : keys) {
            SCOPED_TRACE(k.what);
            const auto clicks = c.spyOnClicks();
            QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, QString(), k.autoRepeat);
            QApplication::sendEvent(c.widget, &event);
            EXPECT_EQ(clicks->count(), k.clicks);
        }
    }
}

TEST_F(PressableControlsTest, TabReachesThemAndTheScreenReaderPressesThemWhileEnabled)
{
    for (const Control &c : controls()) {
        SCOPED_TRACE(c.what);
        // Reached by Tab, never taken by a mouse click.
        EXPECT_EQ(c.widget->focusPolicy(), Qt::TabFocus);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(netrel::testing::hasCyrillic(reader->text(QAccessible::Name)));
        EXPECT_TRUE(reader->state().focusable);
        ASSERT_NE(reader->actionInterface(), nullptr);
        EXPECT_FALSE(reader->actionInterface()
                         ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                         .isEmpty());
        for (const bool enabled : {true, false}) {
            c.widget->setEnabled(enabled);
            const auto clicks = c.spyOnClicks();
            EXPECT_EQ(netrel::testing::actionsOf(reader).contains(
                          QAccessibleActionInterface::pressAction()),
                      enabled);
            reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(clicks->count(), enabled ? 1 : 0) << "enabled " << enabled;
        }
        c.widget->setEnabled(true);
    }
    // Tab goes from one to the other and round.
    button->setFocus();
    for (QWidget *next : {static_cast<QWidget *>(entry), static_cast<QWidget *>(button)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(PressableControlsTest, TheFocusFrameIsTheOnlyChangeInHowTheyLook)
{
    if (QApplication::focusWidget() != nullptr)
        QApplication::focusWidget()->clearFocus();
    const std::vector<QWidget *> tabOrder{button, entry};
    std::vector<QImage> unfocused;
    for (QWidget *control : tabOrder)
        unfocused.push_back(look(control));

    // Focus the program gives, before any key: a mouse user sees no frame.
    for (std::size_t i = 0; i < tabOrder.size(); ++i) {
        tabOrder[i]->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(tabOrder[i]->hasFocus());
        EXPECT_EQ(differingPixels(look(tabOrder[i]), unfocused[i]), 0) << i;
    }

    // Focus moved by Tab shows a frame along the edges; inside them nothing
    // changes, and the control it leaves looks as before.
    for (std::size_t i = 0; i < tabOrder.size(); ++i) {
        QWidget *control = tabOrder[i];
        SCOPED_TRACE(control->metaObject()->className());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(control->hasFocus());
        const QImage focused = look(control);
        const QRect inside = control->rect().adjusted(3, 3, -3, -3);
        EXPECT_GT(differingPixels(focused, unfocused[i]), 0);
        EXPECT_EQ(differingPixels(focused.copy(inside), unfocused[i].copy(inside)), 0);
        const std::size_t other = 1 - i;
        EXPECT_EQ(differingPixels(look(tabOrder[other]), unfocused[other]), 0);
    }
}

// A menu row where some entries are greyed out or hidden: the arrows pass
// over those, round either end, and only without Ctrl or Alt.
TEST(MenuRowKeys, ArrowsSkipEntriesThatCannotBeChosen)
{
    QWidget window;
    window.resize(700, 60);
    std::vector<MenuLabel *> entries;
    for (int k = 1; k <= 5; ++k) {
        auto *entry = new MenuLabel(QStringLiteral("Пункт %1").arg(k), &window);
        entry->setGeometry(10 + 130 * (k - 1), 10, 120, 25);
        entries.push_back(entry);
    }
    entries[1]->setEnabled(false);
    entries[2]->hide();
    window.show();
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
    entries[0]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(entries[0]->hasFocus());

    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int entry; // focused afterwards, from 1
    };
    const Step steps[] = {
        {Qt::Key_Right, Qt::NoModifier, 4},      {Qt::Key_Down, Qt::NoModifier, 5},
        {Qt::Key_Right, Qt::NoModifier, 1},      {Qt::Key_Left, Qt::NoModifier, 5},
        {Qt::Key_Up, Qt::KeypadModifier, 4},     {Qt::Key_Left, Qt::NoModifier, 1},
        {Qt::Key_Right, Qt::ControlModifier, 1}, {Qt::Key_Left, Qt::AltModifier, 1},
    };
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), entries[static_cast<std::size_t>(step.entry - 1)])
            << "key " << step.key << " to " << step.entry;
    }

    // An entry alone in its row keeps the focus.
    QWidget lone(&window);
    lone.setGeometry(10, 40, 200, 20);
    auto *only = new MenuLabel(QStringLiteral("Выход"), &lone);
    only->setGeometry(0, 0, 120, 20);
    lone.show();
    only->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(only->hasFocus());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(only, key);
    EXPECT_TRUE(only->hasFocus());
}

// The reader's press on its own, for any control that brings its own press:
// a greyed-out control offers no press and does nothing when asked.
TEST(PressableReader, PressesOnlyWhileTheControlIsEnabled)
{
    QWidget control;
    int presses = 0;
    PressableAccessible reader(&control, QAccessible::Button, [&presses] { ++presses; });
    for (const bool enabled : {true, false, true}) {
        SCOPED_TRACE(enabled);
        control.setEnabled(enabled);
        const int before = presses;
        EXPECT_EQ(reader.actionNames().contains(QAccessibleActionInterface::pressAction()),
                  enabled);
        reader.doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(presses - before, enabled ? 1 : 0);
    }
}

} // namespace
