// The windows the program added follow every change of the experiments at
// once, through the change notices, and take the work's commands and Escape.
#include "explorationfixture.h"
#include "model/calculatednetwork.h"
#include "model/workfile.h"
#include "ui/stringgrid.h"
#include "ui/windowaction.h"
#include "widgets/explorationtext.h"
#include "widgets/planview.h"
#include "windows/workfilecommands.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace netrel::testing {
namespace {

class ChangeNotices : public ExplorationFixture
{
protected:
    void SetUp() override
    {
        ExplorationFixture::SetUp();
        makeNetwork(1, {{100, 100}, {400, 80}, {600, 250}, {400, 450}, {120, 400}},
                    {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {2, 5}});
        calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("2"));
        form8->showExploration();
        ASSERT_TRUE(form8->isVisible());
    }

    QString note() const { return explore<QLabel>("Note")->text(); }

    QAction *command(QWidget &window, const QKeySequence &keys) const
    {
        for (QAction *action : window.actions())
            if (action->shortcut() == keys)
                return action;
        return nullptr;
    }
};

// An edit in the editor while the exploration window is open behind it: the
// note comes at once, without the window being activated.
TEST_F(ChangeNotices, AnEditShowsInTheInactiveExplorationWindowAtOnce)
{
    EXPECT_EQ(note(), QString());
    form5->show();
    QApplication::setActiveWindow(form5.get());
    ASSERT_FALSE(form8->isActiveWindow());
    store.EditorMode = true;
    form5->pressOnPlan(QPoint(700, 480), Qt::LeftButton);
    ASSERT_EQ(store.StationCount[1], 6);
    EXPECT_EQ(note(), planChangedNote());
    EXPECT_FALSE(form8->isActiveWindow());
    // The station taken away again: the plan is the calculated one.
    form5->pressOnPlan(QPoint(700, 480), Qt::RightButton);
    EXPECT_EQ(note(), QString());
}

// Each notice alone brings the shown window up to the store: a change made
// behind its back shows once any of them comes, and not before.
TEST_F(ChangeNotices, EachNoticeRefreshesTheShownWindow)
{
    const std::pair<const char *, std::function<void()>> notices[] = {
        {"plan edited", [this] { emit changes.planEdited(1); }},
        {"calculated", [this] { emit changes.experimentCalculated(1); }},
        {"selected", [this] { emit changes.experimentSelected(1); }},
        {"work opened", [this] { emit changes.workOpened(); }},
    };
    for (const auto &[name, notice] : notices) {
        SCOPED_TRACE(name);
        moveStation(store, 1, 3, 600, 240);
        ASSERT_TRUE(planChangedSinceCalculation(store, 1));
        EXPECT_EQ(note(), QString());
        notice();
        EXPECT_EQ(note(), planChangedNote());
        moveStation(store, 1, 3, 600, 250);
        notice();
        EXPECT_EQ(note(), QString());
    }
}

// The work's Ctrl+S, Ctrl+O and Ctrl+P run from the exploration window, with
// the focus in one of its fields too; Escape closes it and the comparison.
TEST_F(ChangeNotices, WindowCommandsWorkInTheExplorationWindow)
{
    const struct
    {
        QKeySequence keys;
        DialogCall::Kind kind;
        const char *title;
    } commands[] = {
        {QKeySequence::Save, DialogCall::Kind::SaveFile, "Сохранить опыты"},
        {QKeySequence::Open, DialogCall::Kind::OpenFile, "Открыть опыты"},
        {QKeySequence::Print, DialogCall::Kind::SaveFile, "Отчёт в PDF"},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.title);
        dialogs.clear();
        QAction *action = command(*form8, c.keys);
        ASSERT_NE(action, nullptr);
        action->trigger();
        // Opening asks first about the unsaved calculation, then for the file.
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_EQ(dialogs.calls().back().kind, c.kind);
        EXPECT_EQ(dialogs.calls().back().text, QString::fromUtf8(c.title));
    }
    for (QWidget *window :
         {static_cast<QWidget *>(form8.get()), static_cast<QWidget *>(form7.get())}) {
        window->show();
        QAction *escape = command(*window, QKeySequence(Qt::Key_Escape));
        ASSERT_NE(escape, nullptr) << window->windowTitle().toStdString();
        escape->trigger();
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    }
}

// The keys themselves, with the focus in each field of the exploration
// window: the field does not keep them from the window's commands.
TEST_F(ChangeNotices, TheKeysWorkWithTheFocusInEveryFieldOfTheExplorationWindow)
{
    explore<QTabWidget>("Tabs")->setCurrentIndex(4);
    const QList<QWidget *> fields = {explore<QWidget>("Repetitions")};
    for (QWidget *field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        form8->show();
        QApplication::setActiveWindow(form8.get());
        QTRY_VERIFY(form8->isActiveWindow());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        for (const auto &[key, kind] : {std::pair{Qt::Key_S, DialogCall::Kind::SaveFile},
                                        std::pair{Qt::Key_P, DialogCall::Kind::SaveFile},
                                        std::pair{Qt::Key_O, DialogCall::Kind::OpenFile}}) {
            dialogs.clear();
            QTest::keyClick(field, key, Qt::ControlModifier);
            ASSERT_FALSE(dialogs.calls().empty()) << key;
            EXPECT_EQ(dialogs.calls().back().kind, kind) << key;
        }
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(form8->isVisible());
    }
}

// The places Tab now stops at that are no text fields, a grid, the chart and
// the editor's plan, leave the windows' command keys to their windows.
TEST_F(ChangeNotices, TheKeysWorkWithTheFocusOnTheGridsTheChartAndThePlan)
{
    struct Stop
    {
        QWidget *window;
        QWidget *place;
        std::vector<std::pair<Qt::Key, DialogCall::Kind>> keys;
    };
    StringGrid *shownGrid = nullptr;
    for (StringGrid *grid : form4->findChildren<StringGrid *>())
        if (grid->isVisibleTo(form4.get()) && grid->isEnabled() &&
            grid->focusPolicy() != Qt::NoFocus)
            shownGrid = grid;
    ASSERT_NE(shownGrid, nullptr);
    const std::vector<std::pair<Qt::Key, DialogCall::Kind>> workKeys = {
        {Qt::Key_S, DialogCall::Kind::SaveFile},
        {Qt::Key_P, DialogCall::Kind::SaveFile},
        {Qt::Key_O, DialogCall::Kind::OpenFile}};
    const Stop stops[] = {
        {form4.get(), shownGrid, workKeys},
        {form4.get(), work<QWidget>("Image11"), workKeys},
        {form5.get(),
         form5->findChild<PlanView *>(),
         {{Qt::Key_S, DialogCall::Kind::SaveFile}, {Qt::Key_O, DialogCall::Kind::OpenFile}}},
    };
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.place->objectName().toStdString());
        stop.window->show();
        QApplication::setActiveWindow(stop.window);
        QTRY_VERIFY(stop.window->isActiveWindow());
        stop.place->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(stop.place->hasFocus());
        for (const auto &[key, kind] : stop.keys) {
            dialogs.clear();
            QTest::keyClick(stop.place, key, Qt::ControlModifier);
            ASSERT_FALSE(dialogs.calls().empty()) << key;
            EXPECT_EQ(dialogs.calls().back().kind, kind) << key;
        }
    }
}

// A window's command keys are kept from the text fields of that window only:
// a field of another window still gets them for its own editing.
TEST(WindowCommandKeys, AreKeptFromTheFieldsOfTheirOwnWindowOnly)
{
    QWidget withCommand;
    QWidget other;
    auto *ownField = new QLineEdit(&withCommand);
    auto *otherField = new QLineEdit(&other);
    addWindowAction(withCommand, QStringLiteral("Копировать"), QKeySequence::Copy);
    const auto overridden = [](QLineEdit *field) {
        field->setText(QStringLiteral("текст"));
        field->selectAll();
        const QKeySequence copy(QKeySequence::Copy);
        QKeyEvent event(QEvent::ShortcutOverride, copy[0].key(), copy[0].keyboardModifiers());
        QApplication::sendEvent(field, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(overridden(ownField));
    EXPECT_TRUE(overridden(otherField));
}

// "Открыть опыты…": the calculate button asks for a calculation only where
// the opened work's plan differs from its calculation.
TEST_F(ChangeNotices, TheCalculateButtonFollowsTheOpenedWork)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    const struct
    {
        const char *name;
        bool edited;
        QColor colour;
    } cases[] = {{"as calculated", false, black}, {"edited after", true, red}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto saved = std::make_unique<ExperimentStore>(store);
        if (c.edited)
            moveStation(*saved, 1, 2, 410, 90);
        const QString path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".netrel"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(writeWorkFile(*saved, {})));
        file.close();
        // The opposite look before, so that the open must set it.
        form4->openEditor();
        if (c.edited)
            calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("2"));
        dialogs.queueFileName(path);
        dialogs.setDefaultAnswer(true);
        form4->fileCommands().open();
        EXPECT_EQ(work<QPushButton>("BitBtn2")->palette().color(QPalette::ButtonText), c.colour);
        EXPECT_EQ(note(), c.edited ? planChangedNote() : QString());
    }
}

} // namespace
} // namespace netrel::testing
