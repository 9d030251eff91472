/*
 * Drives the work window, the network editor and the comparison window together through
 * WindowFixture. Networks are drawn by clicks or built with makeNetwork, calculated by typing into
 * Edit1, Edit3 and Edit2 and pressing BitBtn2, then checked through the shared store, the grids
 * and the chart's pixels. The file commands run through their actions, and the recording dialogs
 * are fed their answers before each trigger: for an opening, a yes to the unsaved-work question
 * and then a file name. Shown and shownBy capture what the window displays before a save so it can
 * be compared after the reopening. readPdf turns a generated report into text so it can be
 * compared with the comparison window or with an earlier report.
 */
#include "pdftext.h"
#include "windowfixture.h"

#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "widgets/planview.h"
#include "windows/workfilecommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace netrel::testing {
namespace {

using WholeWork = WindowFixture;

// Reports whether colour appears at p or at any of its eight neighbours, so a line drawn one pixel
// off the computed point still counts; the colour match itself is exact.
bool nearColour(const QImage &image, QPoint p, const QColor &colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(p + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// A student draws a square network in the editor, calculates twice, looks at
// another experiment, compares, and comes back through "Изменить".
TEST_F(WholeWork, DrawCalculateCompareAndComeBack)
{
    form4->show();
    QTest::mouseClick(work<QPushButton>("BitBtn1"), Qt::LeftButton);
    // The editor opens in station mode, so each of the four presses adds a station to experiment
    // 1, giving StationCount 4.
    ASSERT_TRUE(form5->isVisible());
    ASSERT_TRUE(store.EditorMode);
    PlanView *editorPlan = editor<PlanView>("Panel1");
    for (QPoint p : {QPoint(100, 100), QPoint(400, 100), QPoint(400, 400), QPoint(100, 400)})
        QTest::mousePress(editorPlan, Qt::LeftButton, {}, p);
    ASSERT_EQ(store.StationCount[1], 4);
    // RadioButton2 switches the editor from stations to links; pressing two stations in turn links
    // them, so three pairs give the open path 1-2-3-4 and leave 1 and 4 unlinked.
    editor<QRadioButton>("RadioButton2")->setChecked(true);
    ASSERT_FALSE(store.EditorMode);
    for (auto [a, b] : {std::pair{QPoint(100, 100), QPoint(400, 100)},
                        std::pair{QPoint(400, 100), QPoint(400, 400)},
                        std::pair{QPoint(400, 400), QPoint(100, 400)}}) {
        QTest::mousePress(editorPlan, Qt::LeftButton, {}, a);
        QTest::mousePress(editorPlan, Qt::LeftButton, {}, b);
    }
    EXPECT_EQ(store.AdjacencyMatrix[1][1][2], 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][3][4], 1);
    EXPECT_EQ(store.AdjacencyMatrix[1][1][4], 0);

    // Back in the work window: the plan and the adjacency table follow.
    QEvent activate(QEvent::WindowActivate);
    // The editor and then the work window get an activation, in the order in which the student
    // would leave one window for the other.
    QApplication::sendEvent(form5.get(), &activate);
    QApplication::sendEvent(form4.get(), &activate);
    form4->refreshPlan();
    // At least one plan line must appear, carrying over the links drawn in the editor.
    EXPECT_FALSE(work<PlanView>("Panel1")->lines().empty());
    // cell(column, row): column 2, row 3 is the link between stations 2 and 3; column 1, row 4 is
    // the missing 1–4 link.
    EXPECT_EQ(work<StringGrid>("StringGrid2")->grid().cell(2, 3), "1");
    EXPECT_EQ(work<StringGrid>("StringGrid2")->grid().cell(1, 4), "0");

    // First calculation, typed as a student would.
    QTest::keyClicks(work<QLineEdit>("Edit1"), QStringLiteral("95"));
    QTest::keyClicks(work<QLineEdit>("Edit3"), QStringLiteral("250"));
    QTest::keyClicks(work<QLineEdit>("Edit2"), QStringLiteral("2"));
    QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
    // No dialog at all, so the inputs were accepted without a message box.
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.95);
    EXPECT_EQ(store.TrialCount[1], 250);
    EXPECT_EQ(store.PathRank[1], 2);
    EXPECT_TRUE(store.Performed[1]);
    // 300 px = 38 km, 0.95^0.38 = 0.98.
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "38");
    EXPECT_EQ(work<StringGrid>("StringGrid3")->grid().cell(1, 2), "0,98");
    // The combined table pads the distance to five characters, while StringGrid3 shows the bare
    // "0,98"; decimals use a comma.
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(2, 3), "   38");
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(3, 2), "0,98");
    const TextGrid &counts = work<StringGrid>("StringGrid7")->grid();
    EXPECT_EQ(counts.cell(2, 2), std::to_string(store.ConnectionCounts[1][2][2]));
    for (int r = 3; r <= 10; ++r)
        EXPECT_EQ(counts.cell(1, r), "0");
    // The truncated percentage must be positive, or the segment would lie on the axis and the
    // colour check below would prove nothing.
    const int percent1 = static_cast<int>(store.PointPercent[1][1][1]);
    EXPECT_GT(percent1, 0);
    QImage chart = work<TransparentImage>("Image11")->picture();
    // Rank 1's segment from the origin to (25 + 285, 220 - 1.9 * percent), at its middle.
    const QPoint end1(25 + 285, 220 - static_cast<int>(1.9 * percent1));
    // For example, with percent 50 the end is (310, 125) and the middle is (167, 172), using
    // integer division.
    const QPoint middle((25 + end1.x()) / 2, (220 + end1.y()) / 2);
    // Either red or green passes, so the check does not depend on which colour this rank's segment
    // is drawn in.
    EXPECT_TRUE(nearColour(chart, middle, QColor(255, 0, 0)) ||
                nearColour(chart, middle, QColor(0, 255, 0)));

    // Second calculation at 0.8 comes before the first point.
    work<QLineEdit>("Edit1")->setText(QStringLiteral("8"));
    QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
    // Points are ordered by coefficient, so 0.8 becomes point 1 and 0.95 moves to point 2.
    // StringGrid3 then shows 0.8^0.38, about 0.918, rounded to "0,92".
    ASSERT_EQ(store.PointCount[1], 2);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.8);
    EXPECT_EQ(store.PointCoefficient[1][2], 0.95);
    EXPECT_EQ(work<StringGrid>("StringGrid3")->grid().cell(1, 2), "0,92");
    EXPECT_NE(work<TransparentImage>("Image11")->picture(), chart);
    // The two-point chart is kept as the reference for the experiment switch and for the
    // comparison window.
    chart = work<TransparentImage>("Image11")->picture();

    // Another experiment, then back.
    work<QComboBox>("ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(store.CurrentExperiment, 2);
    EXPECT_TRUE(work<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_EQ(form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N2)"));
    work<QComboBox>("ComboBox1")->setCurrentIndex(0);
    // Switching back restores experiment 1's fields and chart; Edit1 reads "95", not the "8" typed
    // last, and the comparison labels show the same 0,95.
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("95"));
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("250"));
    EXPECT_EQ(work<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart);

    // Compare, go to experiment 2, and come back through quadrant 1.
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    EXPECT_TRUE(form7->isVisible());
    // Quadrant 1 shows experiment 1's inputs and the very same chart image; quadrant 2 shows only
    // a placeholder because experiment 2 has no calculation.
    EXPECT_EQ(comparison<QLabel>("Label2")->text(), QStringLiteral("Кгот.: 0,95"));
    EXPECT_EQ(comparison<QLabel>("Label3")->text(), QStringLiteral("Число и-й: 250"));
    EXPECT_EQ(comparison<QLabel>("Label4")->text(), QStringLiteral("Ранг: 2"));
    EXPECT_EQ(comparison<TransparentImage>("Image1")->picture(), chart);
    EXPECT_EQ(comparison<QLabel>("Panel2")->text(), QStringLiteral("2-й опыт не проведён"));
    // Experiment 2 is selected first, so Button1 has to switch back to experiment 1 rather than
    // only hide the window.
    work<QComboBox>("ComboBox1")->setCurrentIndex(1);
    QTest::mouseClick(comparison<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(form7->isVisible());
    EXPECT_EQ(store.CurrentExperiment, 1);
    EXPECT_EQ(work<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Опыт N1"));
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("95"));
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), chart);
    EXPECT_TRUE(dialogs.calls().empty());
}

// A work with fewer calculated experiments than the comparison shows: after
// opening it, every quadrant, shown again or not, matches the report's
// comparison page, and a comparison window that was hidden stays hidden.
TEST_F(WholeWork, AnOpenedWorkShowsOnlyItsExperimentsInTheComparison)
{
    // readPdf needs pdftotext, so without it the test is skipped rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing; scripts/setup installs poppler-utils";
    form4->show();
    // Experiments 1, 3 and 4 get networks, but only 1 and 3 are calculated before the save, so the
    // file holds two calculated experiments.
    makeNetwork(1, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    makeNetwork(3, {{150, 150}, {450, 150}, {450, 400}}, {{1, 2}, {2, 3}, {1, 3}});
    makeNetwork(4, {{200, 100}, {600, 300}}, {{1, 2}});
    calculate(QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("2"));
    select(QStringLiteral("Опыт N3"));
    calculate(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("2"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("work.netrel"));
    // The save dialog is answered from this queue, so the name must be queued before the trigger.
    dialogs.queueFileName(file);
    form4->fileCommands().saveAction()->trigger();
    ASSERT_TRUE(QFileInfo(file).isFile());

    // Experiments 4 and 2 are calculated only after the save, so all four quadrants are filled and
    // the opening must empty two of them.
    select(QStringLiteral("Опыт N4"));
    calculate(QStringLiteral("7"), QStringLiteral("30"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N2"));
    makeNetwork(2, {{100, 400}, {500, 400}}, {{1, 2}});
    calculate(QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("1"));
    QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
    ASSERT_TRUE(form7->isVisible());
    // Quadrant k as a line like the report's comparison page prints it.
    const auto quadrantText = [this](int k) {
        // When frame Panel k+4 is hidden, the quadrant shows only Panel k's text; otherwise its
        // four labels are joined, e.g. quadrant 3 joins Label9 to Label12.
        if (!comparison<QFrame>("Panel", k + 4)->isVisible())
            return comparison<QLabel>("Panel", k)->text();
        QStringList parts;
        for (int label = 4 * (k - 1) + 1; label <= 4 * k; ++label)
            parts.push_back(comparison<QLabel>("Label", label)->text());
        return parts.join(QLatin1Char(' '));
    };
    // Panel8 shows that experiment 4 was displayed before the opening, so its hiding afterwards
    // comes from the opening.
    ASSERT_TRUE(comparison<QFrame>("Panel", 8)->isVisible());

    // The same opening is tried with the comparison window visible and hidden; either way the
    // window keeps its visibility.
    for (const bool shownWhileOpening : {true, false}) {
        SCOPED_TRACE(shownWhileOpening ? "comparison shown" : "comparison hidden");
        form7->setVisible(shownWhileOpening);
        dialogs.clear();
        // The yes is for the question about losing unsaved experiments; it is queued before the
        // file name because the question comes first.
        dialogs.queueAnswer(true);
        dialogs.queueFileName(file);
        form4->fileCommands().openAction()->trigger();
        ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(form7->isVisible(), shownWhileOpening);

        // Shown again through its button, as a student would.
        QTest::mouseClick(work<QPushButton>("BitBtn3"), Qt::LeftButton);
        // The report is written after the comparison is shown again, so the window and the printed
        // page describe the same state.
        const QString report = folder.filePath(QStringLiteral("report.pdf"));
        dialogs.queueFileName(report);
        form4->fileCommands().reportAction()->trigger();
        ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        const ReportText text = readPdf(report);
        // Only text from the comparison heading onward is searched, so each quadrant's line must
        // appear on that page, not earlier in the report.
        const qsizetype page = text.flat.indexOf(QStringLiteral("Сравнение результатов"));
        ASSERT_GE(page, 0);
        const QString comparisonPage = text.flat.mid(page);
        for (int k = 1; k <= ExperimentCount; ++k) {
            SCOPED_TRACE(k);
            const QString shown = quadrantText(k);
            // Only the experiments calculated in the file, 1 and 3, keep their frames after the
            // opening.
            EXPECT_EQ(comparison<QFrame>("Panel", k + 4)->isVisible(), k == 1 || k == 3);
            EXPECT_TRUE(comparisonPage.contains(shown)) << shown.toStdString();
        }
        EXPECT_EQ(quadrantText(4), QStringLiteral("4-й опыт не проведён"));
        EXPECT_EQ(quadrantText(3), QStringLiteral("Опыт N3: Кгот.: 0,9 Число и-й: 40 Ранг: 2"));
    }
}

} // namespace
} // namespace netrel::testing

namespace netrel::testing {
namespace {

// What the work window shows: every table cell, the three fields, the
// experiment box and the chart's pixels. The adjacency table is left out: it
// is refilled whenever the window becomes active, whatever was selected.
struct Shown
{
    // One entry per cell, the grid's object name joined to the cell text, so two grids with equal
    // contents still give different entries.
    QStringList cells;
    QStringList fields;
    // Pixels as painted, taken with grab() rather than from the widget's stored picture.
    QImage chart;

    // Defaulted equality compares all three members; QImage equality compares pixel data.
    bool operator==(const Shown &) const = default;
};

Shown shownBy(WorkWindow &window)
{
    Shown shown;
    // Grids are walked in findChildren order and each one row by row, so two snapshots of the same
    // window line up cell for cell.
    for (const StringGrid *grid : window.findChildren<StringGrid *>()) {
        if (grid->objectName() == QStringLiteral("StringGrid2"))
            continue;
        const TextGrid &text = grid->grid();
        for (int r = 0; r < text.rows(); ++r)
            for (int c = 0; c < text.columns(); ++c)
                shown.cells.append(grid->objectName() + QString::fromStdString(text.cell(c, r)));
    }
    // The fields are kept in the order Edit1, Edit2, Edit3, followed by the experiment box.
    for (const char *name : {"Edit1", "Edit2", "Edit3"})
        shown.fields.append(control<QLineEdit>(window, name)->text());
    shown.fields.append(control<QComboBox>(window, "ComboBox1")->currentText());
    shown.chart = control<TransparentImage>(window, "Image11")->grab().toImage();
    return shown;
}

// The report of a reopened work is the report of the work as saved, test
// section included, whether the session that opens it had the test or not.
TEST_F(WholeWork, AReopenedWorkGivesTheSameReport)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing; scripts/setup installs poppler-utils";
    form4->show();
    makeNetwork(1, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    // Experiment 1 gets two points, at 0.97 and 0.8; experiment 2 gets one, at 0.95 with rank 3.
    calculate(QStringLiteral("97"), QStringLiteral("100"), QStringLiteral("2"));
    calculate(QStringLiteral("8"), QStringLiteral("100"), QStringLiteral("2"));
    select(QStringLiteral("Опыт N2"));
    makeNetwork(2, {{150, 150}, {450, 150}, {450, 400}, {150, 400}}, {{1, 2}, {2, 3}, {3, 4}});
    calculate(QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("3"));
    work<QLineEdit>("Edit1")->setText(QStringLiteral("85")); // typed, not calculated
    // This session's quiz result; the report made before the save prints it as "Итог: Хорошо (4)".
    student.quizOutcome = TestRecord{14, 70, "Хорошо (4)", "2026-12-16", {}, {}};

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each report goes through the report action and is read back as flat text, so two reports can
    // be compared whole.
    const auto report = [&](const char *name) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        dialogs.queueFileName(path);
        form4->fileCommands().reportAction()->trigger();
        return readPdf(path).flat;
    };
    const QString before = report("before.pdf");
    ASSERT_TRUE(before.contains(QStringLiteral("Итог: Хорошо (4)")));
    // The typed but uncalculated coefficient is printed, so it must also survive the save.
    ASSERT_TRUE(before.contains(QStringLiteral("не рассчитано: Кгот. 0,85")));
    const QString file = folder.filePath(QStringLiteral("work.netrel"));
    dialogs.queueFileName(file);
    form4->fileCommands().saveAction()->trigger();

    const struct
    {
        const char *name;
        StudentInfo session;
    } sessions[] = {
        {"the same student without the test", {student.StudentSurname, student.StudentGroup, {}}},
        {"a teacher registered under another name",
         {QStringLiteral("Сидорова"), QStringLiteral("преподаватель"), {}}},
    };
    for (const auto &s : sessions) {
        SCOPED_TRACE(s.name);
        // The session's third member is left empty, so it has no test result. Because the report
        // must equal the earlier one, the names and the test result printed have to come from the
        // file.
        student = s.session;
        // Clearing experiment 1's network and experiment 2's series makes the store differ from
        // the file, so an opening that loaded nothing would fail the comparison.
        clearNetwork(store, 1);
        clearSeries(store, 2);
        dialogs.clear();
        dialogs.queueAnswer(true);
        dialogs.queueFileName(file);
        form4->fileCommands().openAction()->trigger();
        ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(report("after.pdf"), before);
    }
}

// Saved with Ctrl+S's command, changed, and opened again with Ctrl+O's: the
// work window shows exactly what it showed when it was saved.
TEST_F(WholeWork, SavedWorkOpensAsItWasShown)
{
    form4->show();
    makeNetwork(1, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    makeNetwork(2, {{150, 150}, {450, 150}, {450, 400}, {150, 400}}, {{1, 2}, {2, 3}, {3, 4}});
    calculate(QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("2"));
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("8"), QStringLiteral("40"), QStringLiteral("3"));
    calculate(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("3"));
    ASSERT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const Shown before = shownBy(*form4);
    // Both the view and a copy of the store are kept, so the reopened work can be checked against
    // each.
    const ExperimentStore saved = store;

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("work.netrel"));
    dialogs.queueFileName(file);
    form4->fileCommands().saveAction()->trigger();
    ASSERT_TRUE(QFileInfo(file).isFile());
    // The save dialog was offered a name built from the fixture student's surname and group.
    EXPECT_TRUE(dialogs.calls().back().start.endsWith(QStringLiteral("/Петров ИКТ-21.netrel")));

    // Changing experiment 1 and clearing experiment 2 changes the view, so an equal view after the
    // opening can only come from the file.
    select(QStringLiteral("Опыт N1"));
    calculate(QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1"));
    clearNetwork(store, 2);
    ASSERT_NE(shownBy(*form4), before);

    dialogs.clear();
    dialogs.queueAnswer(true);
    dialogs.queueFileName(file);
    form4->fileCommands().openAction()->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // Exactly one question, the unsaved-work warning, which was answered yes.
    EXPECT_EQ(dialogs.texts(DialogCall::Kind::Question).size(), 1);
    EXPECT_TRUE(sameExperiments(store, saved));
    // The experiment that was current at the save, 2, is current again.
    EXPECT_EQ(store.CurrentExperiment, 2);
    const Shown after = shownBy(*form4);
    ASSERT_EQ(after.cells.size(), before.cells.size());
    // Cells are compared one by one, so each failure names the index of the differing cell.
    for (qsizetype k = 0; k < after.cells.size(); ++k)
        EXPECT_EQ(after.cells[k], before.cells[k]) << "cell " << k;
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.chart, before.chart);
}

// A work saved after its plan was edited (the series cleared, the last
// calculation kept) opens with that experiment's own tables and chart, not
// with those the window showed before the opening.
TEST_F(WholeWork, AWorkSavedAfterAnEditOpensWithItsOwnTablesAndChart)
{
    form4->show();
    makeNetwork(1, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    calculate(QStringLiteral("95"), QStringLiteral("100"), QStringLiteral("2"));
    // The editor clears the series; a station is added and linked.
    QTest::mouseClick(work<QPushButton>("BitBtn1"), Qt::LeftButton);
    // Opening the editor cleared experiment 1's series, so the point count drops from 1 to 0.
    ASSERT_EQ(store.PointCount[1], 0);
    // The new station becomes station 4 and is linked to station 3, changing the network after its
    // last calculation.
    ASSERT_TRUE(addStation(store, 1, 500, 300));
    addLink(store, 1, 4, 3);
    // The editor is hidden so the snapshot shows the work window as it stands after the edit.
    form5->hide();
    const Shown before = shownBy(*form4);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("edited.netrel"));
    dialogs.queueFileName(file);
    form4->fileCommands().saveAction()->trigger();
    ASSERT_TRUE(QFileInfo(file).isFile());

    // Another experiment worked on before the opening.
    makeNetwork(2, {{150, 150}, {450, 150}, {450, 400}}, {{1, 2}, {2, 3}, {1, 3}});
    select(QStringLiteral("Опыт N2"));
    // Experiment 2 is calculated so the window shows other tables and another chart before the
    // opening.
    calculate(QStringLiteral("9"), QStringLiteral("250"), QStringLiteral("2"));
    ASSERT_NE(shownBy(*form4), before);
    dialogs.clear();
    dialogs.queueAnswer(true);
    dialogs.queueFileName(file);
    form4->fileCommands().openAction()->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const Shown after = shownBy(*form4);
    ASSERT_EQ(after.cells.size(), before.cells.size());
    for (qsizetype k = 0; k < after.cells.size(); ++k)
        EXPECT_EQ(after.cells[k], before.cells[k]) << "cell " << k;
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.chart, before.chart);
}

} // namespace
} // namespace netrel::testing
