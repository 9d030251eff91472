// The plans in words: what a screen reader is told about the stations, the
// links, the cross and the picks, and that it is told again on a change.
#include "spokenplan.h"
#include "widgets/planview.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace netrel {
namespace {

// Qt hands notices to a reader only when the platform has one, which the
// offscreen platform has not: the plan's own signal stands for them here.
class PlanSpoken : public ::testing::Test
{
protected:
    // The store lives on the heap and is used through the reference, so each test edits it
    // directly and every plan built on it reads the same state.
    std::unique_ptr<ExperimentStore> owned = std::make_unique<ExperimentStore>();
    ExperimentStore &store = *owned;
};

// Both scales share the name but not the role or the focus: the editor plan is a focusable canvas,
// and the work plan is a graphic that is not focusable.
TEST_F(PlanSpoken, BothPlansNameThemselvesAndSayTheStoresNetwork)
{
    PlanView editor(PlanView::Scale::Editor, store);
    PlanView work(PlanView::Scale::Work, store);
    QAccessibleInterface *editorReader = QAccessible::queryAccessibleInterface(&editor);
    QAccessibleInterface *workReader = QAccessible::queryAccessibleInterface(&work);
    ASSERT_NE(editorReader, nullptr);
    ASSERT_NE(workReader, nullptr);
    EXPECT_EQ(editorReader->text(QAccessible::Name), QStringLiteral("План сети"));
    EXPECT_EQ(workReader->text(QAccessible::Name), QStringLiteral("План сети"));
    EXPECT_EQ(editorReader->role(), QAccessible::Canvas);
    EXPECT_EQ(workReader->role(), QAccessible::Graphic);
    EXPECT_TRUE(editorReader->state().focusable);
    EXPECT_FALSE(workReader->state().focusable);

    // A triangle, a fourth station alone, then edits: the words follow each.
    struct Step
    {
        const char *name;
        void (*edit)(ExperimentStore &);
    };
    // The edits pile up in one store, so each step is checked against the network that all steps
    // so far have left; the empty step checks the words when there is no station.
    const Step steps[] = {
        {"empty", [](ExperimentStore &) {}},
        {"triangle",
         [](ExperimentStore &s) {
             addStation(s, 1, 101, 57);
             addStation(s, 1, 401, 57);
             addStation(s, 1, 251, 457);
             addStation(s, 1, 700, 300);
             addLink(s, 1, 1, 2);
             addLink(s, 1, 2, 3);
             addLink(s, 1, 3, 1);
         }},
        {"moved", [](ExperimentStore &s) { moveStation(s, 1, 3, 777, 505); }},
        {"link removed", [](ExperimentStore &s) { removeLink(s, 1, 1, 2); }},
        {"station 1 deleted", [](ExperimentStore &s) { deleteStation(s, 1, 1); }},
    };
    // Both plans are ticked before they are read, since their words follow the store only on a
    // tick; spokenPlanMatches checks them against experiment 1.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.edit(store);
        editor.tick();
        work.tick();
        EXPECT_TRUE(spokenPlanMatches(spokenDescription(&editor), store, 1));
        EXPECT_TRUE(spokenPlanMatches(spokenDescription(&work), store, 1));
    }
    // The work plan says the network only; the editor's also what the keys do.
    EXPECT_FALSE(spokenDescription(&work).contains(QStringLiteral("Крестик")));
    EXPECT_TRUE(spokenDescription(&editor).contains(QStringLiteral("Крестик")));
}

// By these numbers one pixel is 0.127 km, so 100 px is 12,7 km. The link is √(300² + 300²) ≈
// 424.26 px, or 53.88 km, and is said as 53, so whole kilometres are cut rather than rounded.
TEST_F(PlanSpoken, KilometresUseTheUsersSeparator)
{
    addStation(store, 1, 100, 200); // 12,7 and 25,4 km
    addStation(store, 1, 400, 500); // 424 pixels away: 53,9 km, said whole
    addLink(store, 1, 1, 2);
    PlanView work(PlanView::Scale::Work, store);
    QSignalSpy workNotices(&work, &PlanView::spokenTextChanged);
    work.tick();
    EXPECT_TRUE(spokenDescription(&work).contains(QStringLiteral("Станция 1: (12,7; 25,4) км.")));
    EXPECT_TRUE(spokenDescription(&work).contains(QStringLiteral("Путь 1–2: 53 км.")));
    // The words read back changed without another tick, so setDecimalSeparator rebuilds them
    // itself; the spy counts one notice in all.
    work.setDecimalSeparator('.');
    EXPECT_TRUE(spokenDescription(&work).contains(QStringLiteral("Станция 1: (12.7; 25.4) км.")));
    EXPECT_EQ(workNotices.count(), 1);
}

// A tick announces only when the words differ from the last ones, so a tick on an empty store, or
// a second tick after one change, adds no notice.
TEST_F(PlanSpoken, AChangeIsAnnouncedOnceAndAnUnchangedTickNever)
{
    PlanView editor(PlanView::Scale::Editor, store);
    PlanView work(PlanView::Scale::Work, store);
    QSignalSpy editorNotices(&editor, &PlanView::spokenTextChanged);
    QSignalSpy workNotices(&work, &PlanView::spokenTextChanged);
    editor.tick();
    work.tick();
    EXPECT_EQ(editorNotices.count(), 0);
    EXPECT_EQ(workNotices.count(), 0);

    addStation(store, 1, 300, 300);
    editor.tick();
    editor.tick();
    work.tick();
    EXPECT_EQ(editorNotices.count(), 1);
    EXPECT_EQ(workNotices.count(), 1);

    // The other experiment's plan is not the one shown.
    addStation(store, 2, 500, 300);
    // A station in experiment 2 leaves experiment 1's words alone, so the editor stays at one
    // notice; switching CurrentExperiment is what makes the work plan speak again.
    editor.tick();
    EXPECT_EQ(editorNotices.count(), 1);
    store.CurrentExperiment = 2;
    work.tick();
    EXPECT_EQ(workNotices.count(), 2);
    EXPECT_TRUE(spokenPlanMatches(spokenDescription(&work), store, 2));
}

// The cross starts at (50,2; 33) km, which at 0.127 km per pixel is about (395, 260) px.
TEST_F(PlanSpoken, TheEditorsWordsFollowTheCrossTheModeAndThePicks)
{
    addStation(store, 1, 100, 100);
    addStation(store, 1, 300, 100);
    store.EditorMode = true;
    PlanView editor(PlanView::Scale::Editor, store);
    PlanPicks picks;
    editor.setPicks([&picks] { return picks; });
    QSignalSpy editorNotices(&editor, &PlanView::spokenTextChanged);
    editor.tick();

    const auto said = [&editor] { return spokenDescription(&editor); };
    EXPECT_TRUE(said().startsWith(QStringLiteral("Режим станций. Крестик: (50,2; 33) км.")))
        << said().toStdString();

    const int before = editorNotices.count();
    // Typing a station number moves the cross onto that station, at (300, 100) px or (38,1; 12,7)
    // km, and the words say the number typed.
    QTest::keyClick(&editor, Qt::Key_2);
    EXPECT_EQ(editor.cross(), QPoint(300, 100));
    EXPECT_TRUE(said().contains(QStringLiteral("Крестик: (38,1; 12,7) км, на станции 2.")));
    EXPECT_TRUE(said().contains(QStringLiteral("Набран номер 2.")));
    // Shift+Right moves the cross one pixel, to 301 px or 38,2 km, and clears the typed number;
    // each key gives one notice, two in all.
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(said().contains(QStringLiteral("Крестик: (38,2; 12,7) км, на станции 2.")));
    EXPECT_FALSE(said().contains(QStringLiteral("Набран")));
    EXPECT_EQ(editorNotices.count(), before + 2);

    // The plan reads the picks through the callback given to setPicks, so a change to the local
    // picks shows only after the next tick.
    picks.moving = 2;
    editor.tick();
    EXPECT_TRUE(said().contains(QStringLiteral("Переносится станция 2.")));
    store.EditorMode = false;
    // With the moving station back to 0 and station 1 as the first pick, the words drop the moving
    // line and name the link mode; the two ticks add two notices.
    picks = {0, 1};
    editor.tick();
    EXPECT_TRUE(said().startsWith(QStringLiteral("Режим соединительных путей.")));
    EXPECT_TRUE(said().contains(QStringLiteral("Выбрана первая станция 1.")));
    EXPECT_FALSE(said().contains(QStringLiteral("Переносится")));
    EXPECT_EQ(editorNotices.count(), before + 4);
}

} // namespace
} // namespace netrel
