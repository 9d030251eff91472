/*
 * Builds the editor and hint windows fresh for each test, drives the plan with mouse presses, and
 * reads back the store, the station pictures and the hint labels. SetUp moves into the data folder
 * and enters both windows in the shared window table, and TearDown undoes this in reverse order.
 * networkInvariantsHold checks a whole experiment's slots and adjacency, so a test can assert it
 * after any run of edits.
 */
#include "editorfixture.h"
#include "testpaths.h"

#include "ui/loadpicture.h"
#include "ui/picturebox.h"
#include "widgets/planview.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace netrel;

void EditorFixture::SetUp()
{
    m_oldDirectory = QDir::currentPath();
    // ASSERT_TRUE returns from SetUp at once on failure, so no window is made; gtest then skips
    // the test body, which would otherwise run with editor null.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(netrel::testing::dataDir())));
    editor = std::make_unique<EditorWindow>(store, windows, changes, dialogs);
    windows.editorWindow = editor.get();
    hint = std::make_unique<HintWindow>(windows, dialogs);
    windows.hintWindow = hint.get();
}

void EditorFixture::TearDown()
{
    // The hint window refers to the editor: it goes first.
    windows.hintWindow = nullptr;
    hint.reset();
    windows.editorWindow = nullptr;
    editor.reset();
    // Returns to the folder saved in SetUp, so the next test starts where the run started.
    QDir::setCurrent(m_oldDirectory);
}

void EditorFixture::openEditor()
{
    editor->startStationMode();
    store.EditorMode = true;
    editor->bringToFront();
}

void EditorFixture::press(int x, int y, Qt::MouseButton button)
{
    // Both events go to the same point with no modifier keys.
    QTest::mousePress(plan(), button, {}, QPoint(x, y));
    QTest::mouseRelease(plan(), button, {}, QPoint(x, y));
}

void EditorFixture::addStations(std::initializer_list<QPoint> points)
{
    for (const QPoint &point : points)
        press(point);
}

QPoint EditorFixture::position(int k) const
{
    // Reads the current experiment, so a test that changes CurrentExperiment reads the new one's
    // slots.
    const int e = store.CurrentExperiment;
    return {store.StationX[e][k], store.StationY[e][k]};
}

QImage stationBitmap(int k, bool highlighted)
{
    // The name is the station number, with "ch" added for the highlighted picture: k = 3 gives
    // "\images\ats\3ch.bmp" highlighted and "\images\ats\3.bmp" otherwise, handed to loadPicture
    // with the data folder.
    return loadPicture(QString::fromStdString(netrel::testing::dataDir()),
                       QStringLiteral("\\images\\ats\\%1%2.bmp")
                           .arg(k)
                           .arg(highlighted ? QStringLiteral("ch") : QString()));
}

bool EditorFixture::showsNormal(int k) const
{
    return plan()->stationPicture(k)->picture() == stationBitmap(k, false);
}

bool EditorFixture::showsHighlighted(int k) const
{
    return plan()->stationPicture(k)->picture() == stationBitmap(k, true);
}

QStringList EditorFixture::hintTexts() const
{
    QStringList texts;
    // The four labels in order, the same length as StationModeHints and LinkModeHints, so a test
    // can compare with either list.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
        texts.push_back(netrel::testing::control<QLabel>(*hint, name)->text());
    return texts;
}

::testing::AssertionResult networkInvariantsHold(const ExperimentStore &store, int e)
{
    const int n = store.StationCount[e];
    // A count outside 0..MaxStations is reported before any slot is read.
    if (n < 0 || n > MaxStations)
        return ::testing::AssertionFailure() << "station count " << n;
    // Slots n + 1 up to MaxStations must stay at (0, 0); slot 0 is never checked.
    for (int k = n + 1; k <= MaxStations; ++k) {
        if (store.StationX[e][k] != 0 || store.StationY[e][k] != 0)
            return ::testing::AssertionFailure()
                   << "slot " << k << " above count " << n << " has a position";
    }
    // Rows and columns run over every slot, not only the first n, so a stray link above the count
    // is caught: with n = 3, a symmetric pair of 1s at [2][5] and [5][2] fails as "link 2-5
    // outside count 3".
    for (int i = 1; i <= MaxStations; ++i) {
        if (store.AdjacencyMatrix[e][i][i] != 0)
            return ::testing::AssertionFailure() << "diagonal " << i << " is not 0";
        for (int j = 1; j <= MaxStations; ++j) {
            const int value = store.AdjacencyMatrix[e][i][j];
            if (value != store.AdjacencyMatrix[e][j][i])
                return ::testing::AssertionFailure() << "asymmetric at " << i << "," << j;
            if (value != 0 && value != 1)
                return ::testing::AssertionFailure()
                       << "value " << value << " at " << i << "," << j;
            if (value != 0 && (i > n || j > n))
                return ::testing::AssertionFailure()
                       << "link " << i << "-" << j << " outside count " << n;
        }
    }
    return ::testing::AssertionSuccess();
}
