// The work, editor, comparison, hint and exploration windows as a screen
// reader meets them: every control a person can act on has a role, a
// Russian name and an action, and every field is named by its caption.
#include "accessibilitywalk.h"
#include "explorationfixture.h"
#include "windows/hintwindow.h"

#include <QAction>
#include <QTabWidget>
#include <functional>

using namespace netrel;
using namespace netrel::testing;

namespace {

// Fixture built on ExplorationFixture. SetUp runs the base setup first, then turns accessibility
// on.
class WorkAccessibilityTest : public ExplorationFixture
{
protected:
    void SetUp() override
    {
        ExplorationFixture::SetUp();
        QAccessible::setActive(true);
    }
};

TEST_F(WorkAccessibilityTest, EveryWindowIsReadThroughTheScreenReader)
{
    makeLabRing(1);
    // Runs a calculation for experiment 1. The ASSERT on the next line stops the test if
    // experiment 1 was not marked as performed.
    calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("2"));
    ASSERT_TRUE(store.Performed[1]);
    // The hint window lives on the stack for this test only; it is checked but never acted on.
    HintWindow hint(windows, dialogs);

    struct Window
    {
        const char *window;
        std::function<void()> reach;
        const QWidget *form;
        QStringList controls;
    };
    // The comparison window calls showExperiments before it is read. The other windows are read as
    // they stand.
    const Window cases[] = {
        {"work",
         [] {},
         form4.get(),
         {QStringLiteral("Задайте коэффициент готовности на 100 км."),
          QStringLiteral("Число испытаний (от 1 до 500)"), QStringLiteral("Ранг пути"),
          QStringLiteral("Номер ОПЫТА:"), QStringLiteral("Смежности"),
          QStringLiteral("Кол-во связей"), QStringLiteral("Расcчитать"),
          QStringLiteral("Сравнение результатов")}},
        {"editor",
         [] {},
         form5.get(),
         {QStringLiteral("Подсказка"), QStringLiteral("Добавление/удаление станций"),
          QStringLiteral("Завершить"), QStringLiteral("Скопировать из опыта N"),
          QStringLiteral("Копировать")}},
        {"comparison",
         [this] { form7->showExperiments(); },
         form7.get(),
         {QStringLiteral("Изменить")}},
        // Only read: the hint takes no input.
        {"hint", [] {}, &hint, {}},
    };
    for (const Window &w : cases) {
        SCOPED_TRACE(w.window);
        w.reach();
        expectReadable(*w.form, w.controls);
    }
    // The comparison's buttons all say "Изменить": each is also told by the
    // experiment it changes.
    for (int k = 1; k <= ExperimentCount; ++k)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(comparison<QPushButton>("Button", k))
                      ->text(QAccessible::Description),
                  QStringLiteral("Изменить опыт N%1").arg(k));
}

TEST_F(WorkAccessibilityTest, EachWindowTellsTheKeysOfItsCommands)
{
    // Each listed window must name the keys of its commands in its accessible description.
    const std::pair<const char *, QWidget *> windowsWithKeys[] = {
        {"work", form4.get()},
        {"editor", form5.get()},
        {"comparison", form7.get()},
        {"exploration", form8.get()},
    };
    for (const auto &[name, window] : windowsWithKeys) {
        SCOPED_TRACE(name);
        const QString said =
            QAccessible::queryAccessibleInterface(window)->text(QAccessible::Description);
        int told = 0;
        // Actions without a shortcut are skipped. Every other action must appear in the
        // description as "text (keys)", and told counts how many were checked.
        for (const QAction *action : window->actions()) {
            if (action->shortcut().isEmpty())
                continue;
            // NativeText gives the key sequence as the platform writes it, for example "Ctrl+S".
            const QString command = QStringLiteral("%1 (%2)").arg(
                action->text(), action->shortcut().toString(QKeySequence::NativeText));
            EXPECT_TRUE(said.contains(command))
                << command.toStdString() << " in " << said.toStdString();
            ++told;
        }
        // The test fails if a window had no shortcut at all, so a check that matched nothing
        // cannot pass.
        EXPECT_GT(told, 0);
    }
    // Ctrl+S in the work window, as a student reads it.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form4.get())
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("Сохранить опыты… (Ctrl+S)")));
}

TEST_F(WorkAccessibilityTest, EveryExplorationViewIsReadThroughTheScreenReader)
{
    makeLabRing(1);
    calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("2"));
    // The click on BitBtn4 opens the exploration window, and the test waits for its count before
    // reading it.
    QTest::mouseClick(work<QPushButton>("BitBtn4"), Qt::LeftButton);
    ASSERT_TRUE(form8->isVisible());
    waitForCount();
    const QStringList views[] = {
        {QStringLiteral("Следующее испытание"), QStringLiteral("Пуск"),
         QStringLiteral("Темп показа испытаний")},
        {QStringLiteral("Ранг пути:")},
        {QStringLiteral("Порядок:"), QStringLiteral("Список участков по важности")},
        {QStringLiteral("Показать:")},
        // The count starts as the view shows: "Повторить" or "Стоп" by then.
        {QStringLiteral("Повторений расчёта")},
    };
    auto *tabs = explore<QTabWidget>("Tabs");
    // The number of tabs must equal the number of views, so a newly added tab cannot go unchecked.
    ASSERT_EQ(tabs->count(), static_cast<int>(std::size(views)));
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        // A tab is made current before it is read, because only widgets visible within the window
        // count as controls.
        tabs->setCurrentIndex(i);
        expectReadable(*form8, views[i]);
    }
}

} // namespace
