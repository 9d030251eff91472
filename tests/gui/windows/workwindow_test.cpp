/*
 * Drives the work window through the shared fixture. Networks go into the store through
 * makeNetwork or the store helpers, the three fields are set and the calculate button is clicked.
 * The test then checks the store, the grids' text, the chart's pixels and the texts recorded by
 * the dialogs object. Each test starts from a fresh store and fresh windows, and SetUp fixes the
 * random source to one seed, so counts from trials repeat from run to run. The dialogs object
 * records messages and errors instead of showing them, so tests clear it before any action whose
 * boxes they count.
 */
#include "testpaths.h"
#include "windowfixture.h"

#include "calc/tablefill.h"
#include "ui/stringgrid.h"
#include "ui/transparentimage.h"
#include "widgets/planview.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace netrel::testing {
namespace {

using namespace Qt::StringLiterals;

using WorkWindowTest = WindowFixture;

// Checks the state straight after construction: the title, the 800x600 outer size, experiment 1 as
// current, two entries of the rank colour table, and the data folder taken from the test paths.
TEST_F(WorkWindowTest, CreationSetsUpStoreAndLayout)
{
    EXPECT_EQ(form4->windowTitle(), QStringLiteral("Выполнение работы"));
    EXPECT_EQ(form4->outerSize(), QSize(800, 600));
    EXPECT_EQ(store.CurrentExperiment, 1);
    EXPECT_EQ(store.RankColour[1], rgbValue(0xFF, 0, 0));
    EXPECT_EQ(store.RankColour[10], rgbValue(0x80, 0, 0x80));
    EXPECT_EQ(QDir(QString::fromStdString(store.BaseFolder)),
              QDir(QString::fromStdString(netrel::testing::dataDir())));

    // Pairs each widget with its design rectangle; geometry() is in the parent's coordinates, so
    // each rectangle is measured from its own container rather than from the window.
    const struct
    {
        QWidget *widget;
        QRect rect;
    } places[] = {
        {work<QLabel>("Label1"), {8, 4, 128, 32}},
        {work<QPushButton>("BitBtn1"), {144, 3, 257, 33}},
        {work<PlanView>("Panel1"), {8, 40, 395, 270}},
        {work<QComboBox>("ComboBox1"), {584, 7, 145, 24}},
        {work<StringGrid>("StringGrid4"), {433, 72, 342, 177}},
        {work<QPushButton>("BitBtn3"), {456, 288, 321, 25}},
        {work<QLineEdit>("Edit1"), {262, 313, 73, 16}},
        {work<QLineEdit>("Edit3"), {176, 337, 57, 16}},
        {work<QLineEdit>("Edit2"), {344, 337, 41, 16}},
        {work<QGroupBox>("GroupBox1"), {2, 360, 129, 121}},
        {work<QPushButton>("BitBtn2"), {0, 528, 129, 41}},
        {work<QFrame>("Panel3"), {136, 360, 300, 209}},
        {work<QFrame>("Panel2"), {440, 320, 350, 250}},
        {work<TransparentImage>("Image11"), {0, 0, 350, 250}},
        {work<QPushButton>("Button8"), {8, 96, 113, 17}},
        {work<StringGrid>("StringGrid7"), {48, 24, 206, 177}},
    };
    // Streaming the object name after EXPECT_EQ tells which widget failed, since the loop gives no
    // other clue.
    for (const auto &place : places)
        EXPECT_EQ(place.widget->geometry(), place.rect) << place.widget->objectName().toStdString();
    // Label12 is checked by position only, so its size may follow its text.
    EXPECT_EQ(work<QLabel>("Label12")->pos(), QPoint(472, 8));

    // Each grid shows all its cells in exactly its design size.
    for (StringGrid *grid : {work<StringGrid>("StringGrid1"), work<StringGrid>("StringGrid2"),
                             work<StringGrid>("StringGrid3"), work<StringGrid>("StringGrid4"),
                             work<StringGrid>("StringGrid5"), work<StringGrid>("StringGrid6"),
                             work<StringGrid>("StringGrid7")})
        EXPECT_EQ(grid->contentSize(), grid->size()) << grid->objectName().toStdString();

    // Four experiments are offered and the first is chosen, in step with CurrentExperiment being
    // 1.
    EXPECT_EQ(work<QComboBox>("ComboBox1")->count(), 4);
    EXPECT_EQ(work<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Опыт N1"));
    EXPECT_EQ(work<QLabel>("Label2")->text(), QStringLiteral("Матрица смежности:"));
    // isVisibleTo(form4) asks whether the grid would show when the window does, so no shown window
    // is needed; the adjacency grid is the one up at start.
    EXPECT_TRUE(work<StringGrid>("StringGrid2")->isVisibleTo(form4.get()));
    EXPECT_FALSE(work<StringGrid>("StringGrid1")->isVisibleTo(form4.get()));
    EXPECT_FALSE(work<StringGrid>("StringGrid4")->isEnabled());
    // The chart already holds a 350x250 picture, the image's own size, before any calculation.
    EXPECT_EQ(work<TransparentImage>("Image11")->picture().size(), QSize(350, 250));
    EXPECT_EQ(work<QPushButton>("BitBtn2")->text(), QStringLiteral("Расcчитать"));
    EXPECT_EQ(work<QPushButton>("BitBtn1")->text(), QStringLiteral("  Редактировать план сети"));
}

// Walks the focus chain from each expected widget to the next focusable one, so the tab order is
// checked without pressing Tab.
TEST_F(WorkWindowTest, KeyboardOrderFollowsTheDesign)
{
    QWidget *const expected[] = {
        work<QLineEdit>("Edit1"),     work<QPushButton>("Button4"), work<QPushButton>("Button5"),
        work<QPushButton>("Button6"), work<QPushButton>("Button1"), work<QPushButton>("Button7"),
        work<QPushButton>("Button8"), work<QLineEdit>("Edit2"),     work<QLineEdit>("Edit3"),
        work<QPushButton>("BitBtn1"), work<QPushButton>("BitBtn2"), work<QComboBox>("ComboBox1"),
        work<QPushButton>("BitBtn3")};
    // Starts at 1 because each step compares the successor of entry i-1 with entry i; 13 widgets
    // give 12 checks.
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        // The loop below skips NoFocus widgets such as labels, and any child of the previous
        // widget, which is how the combo box's own line edit is passed over.
        QWidget *next = expected[i - 1]->nextInFocusChain();
        // A combo box's own line edit follows it in the chain.
        while (next->focusPolicy() == Qt::NoFocus || next->parentWidget() == expected[i - 1])
            next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i]) << i;
    }
}

// Builds two points for experiment 1 and one for experiment 2, then shows that only a real key
// press in the rank field Edit2 empties experiment 1's series while experiment 2 keeps its point.
TEST_F(WorkWindowTest, KeyInRankFieldClearsOnlyTheCurrentSeries)
{
    makeNetwork(1, {{100, 100}, {400, 500}}, {{1, 2}});
    makeNetwork(2, {{100, 100}, {400, 500}}, {{1, 2}});
    // select sets the combo box's edit text, making experiment 2 current so the next calculation
    // adds its point there.
    select(QStringLiteral("Опыт N2"));
    calculate(QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("1"));
    select(QStringLiteral("Опыт N1"));
    // Coefficients 9 and 8 differ, so experiment 1 ends with two points; equal ones would replace
    // each other, as SameQuotientReplacesThePoint shows.
    calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
    calculate(QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("1"));
    // ASSERT stops the test if the setup did not give two points, since the zero checks below
    // would then prove nothing.
    ASSERT_EQ(store.PointCount[1], 2);

    // Setting the field from the program is no key press.
    work<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
    // setText sends no key event, so the series must stay at two points.
    EXPECT_EQ(store.PointCount[1], 2);
    // Nor is a key in another field.
    QTest::keyClick(work<QLineEdit>("Edit1"), Qt::Key_5);
    // A digit typed into the coefficient field Edit1 also leaves the series alone.
    EXPECT_EQ(store.PointCount[1], 2);

    // A digit, Backspace and even a letter each count as a key press; a fresh calculation before
    // each one refills the series, so each clearing is seen anew.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_Backspace, Qt::Key_A}) {
        calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
        ASSERT_GE(store.PointCount[1], 1);
        QTest::keyClick(work<QLineEdit>("Edit2"), key);
        EXPECT_EQ(store.PointCount[1], 0) << key;
        // Clearing zeroes the first point's coefficient and its first stored percentage, not only
        // the count.
        EXPECT_EQ(store.PointCoefficient[1][1], 0.0);
        EXPECT_EQ(store.PointPercent[1][1][1], 0.0);
    }
    // Experiment 2's single point is untouched by all three keys.
    EXPECT_EQ(store.PointCount[2], 1);

    // After clearing, a new calculation starts the series again at one point, with the field text
    // "6" read as 0.6.
    calculate(QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.6);
}

// Blanks each of the three fields in turn, with the other two filled, and expects exactly one
// message, an unchanged store and link table cell, and no defaults written.
TEST_F(WorkWindowTest, EmptyFieldShowsMessageAndChangesNothing)
{
    makeNetwork(1, {{100, 100}, {400, 500}}, {{1, 2}});
    // empty indexes fields: 0 is Edit1, 1 is Edit2, 2 is Edit3.
    for (int empty = 0; empty < 3; ++empty) {
        QLineEdit *const fields[] = {work<QLineEdit>("Edit1"), work<QLineEdit>("Edit2"),
                                     work<QLineEdit>("Edit3")};
        work<QLineEdit>("Edit1")->setText(QStringLiteral("9"));
        work<QLineEdit>("Edit2")->setText(QStringLiteral("1"));
        work<QLineEdit>("Edit3")->setText(QStringLiteral("700"));
        fields[empty]->clear();
        // dialogs is cleared each round so messages() holds only this click's boxes.
        dialogs.clear();
        // A full copy of the store, so store == before proves the click changed nothing at all.
        const ExperimentStore before = store;
        const TextGrid grid = work<StringGrid>("StringGrid4")->grid();
        QTest::mouseClick(work<QPushButton>("BitBtn2"), Qt::LeftButton);
        EXPECT_EQ(messages(),
                  QStringList{QStringLiteral("Введите Кгот., Число испытаний и Ранг пути !")});
        EXPECT_TRUE(store == before) << empty;
        // Cell (1, 2) is compared with its value before the click, so the table is not refilled
        // either.
        EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(1, 2), grid.cell(1, 2));
        // The trials field keeps what was typed: no default before the check.
        if (empty != 2) {
            // Skipped when Edit3 itself was blanked. Otherwise 700, above the 250 cap seen in
            // CalculateAppliesDefaultsAndLimits, shows the cap is not applied before the empty
            // check.
            EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("700"));
        }
    }
}

// Defaults and limits applied before the calculation, shown in the fields.
TEST_F(WorkWindowTest, CalculateAppliesDefaultsAndLimits)
{
    // Each row holds the station count, the three typed texts, the texts the fields should show
    // afterwards, the exact messages, and the stored coefficient, trial count and rank.
    const struct
    {
        // Stations are placed in a chain, so the rank limit n-1 equals the longest path in hops.
        int stations;
        // For example, "05" stays "05" and is read as 0.05, and "600" trials are cut to "250".
        // Rank "7" on 3 stations becomes 2 with one message, while "000001" and "0" are shown as
        // "5" and stored as 0.5.
        QString coefficient, trials, rank;
        QString shownCoefficient, shownTrials, shownRank;
        // The no-station row expects two texts: the rank limit message, then NotDigit once "-1"
        // has lost its minus.
        QStringList messages;
        // q is compared with EXPECT_DOUBLE_EQ because it comes from reading a field text as a
        // fraction, such as "95" giving 0.95.
        double q;
        // K and R are the trial count and path rank as stored, after the limits.
        int K, R;
    } cases[] = {
        {3, u"000001"_s, u"20"_s, u"1"_s, u"5"_s, u"20"_s, u"1"_s, {}, 0.5, 20, 1},
        {3, u"0"_s, u"20"_s, u"1"_s, u"5"_s, u"20"_s, u"1"_s, {}, 0.5, 20, 1},
        {3, u"05"_s, u"600"_s, u"2"_s, u"05"_s, u"250"_s, u"2"_s, {}, 0.05, 250, 2},
        {3, u"95"_s, u"0"_s, u"2"_s, u"95"_s, u"250"_s, u"2"_s, {}, 0.95, 250, 2},
        {3, u"9"_s, u"99999999999999999999"_s, u"1"_s, u"9"_s, u"250"_s, u"1"_s, {}, 0.9, 250, 1},
        {3,
         u"9"_s,
         u"5"_s,
         u"7"_s,
         u"9"_s,
         u"5"_s,
         u"2"_s,
         {u"Максимальный ранг не может превышать n-1, т.е. 2"_s},
         0.9,
         5,
         2},
        {3,
         u"9"_s,
         u"5"_s,
         u"123456789012345678901"_s,
         u"9"_s,
         u"5"_s,
         u"2"_s,
         {u"Максимальный ранг не может превышать n-1, т.е. 2"_s},
         0.9,
         5,
         2},
        {1,
         u"9"_s,
         u"5"_s,
         u"3"_s,
         u"9"_s,
         u"5"_s,
         u"0"_s,
         {u"Максимальный ранг не может превышать n-1, т.е. 0"_s},
         0.9,
         5,
         0},
        // With no station the limit -1 loses its minus in the field's filter.
        {0,
         u"9"_s,
         u"5"_s,
         u"3"_s,
         u"9"_s,
         u"5"_s,
         u"1"_s,
         {u"Максимальный ранг не может превышать n-1, т.е. -1"_s, NotDigit},
         0.9,
         5,
         1},
    };
    // Each case rebuilds experiment 1 and empties its series, so each calculation lands as the
    // only point and no case affects the next.
    for (const auto &c : cases) {
        // label tags each failure with the case's inputs, such as "9/5/7 n=3".
        const std::string label = c.coefficient.toStdString() + "/" + c.trials.toStdString() + "/" +
                                  c.rank.toStdString() + " n=" + std::to_string(c.stations);
        clearNetwork(store, 1);
        // Stations step 100 px right and 50 px down; with n = 0 neither loop runs, leaving an
        // empty plan.
        for (int i = 0; i < c.stations; ++i)
            addStation(store, 1, 100 + 100 * i, 100 + 50 * i);
        // Links i to i+1 form a chain, so for n = 3 the farthest pair is 2 hops apart.
        for (int i = 1; i < c.stations; ++i)
            addLink(store, 1, i, i + 1);
        clearSeries(store, 1);
        dialogs.clear();
        calculate(c.coefficient, c.trials, c.rank);
        EXPECT_EQ(work<QLineEdit>("Edit1")->text(), c.shownCoefficient) << label;
        EXPECT_EQ(work<QLineEdit>("Edit3")->text(), c.shownTrials) << label;
        EXPECT_EQ(work<QLineEdit>("Edit2")->text(), c.shownRank) << label;
        EXPECT_EQ(messages(), c.messages) << label;
        EXPECT_EQ(store.TrialCount[1], c.K) << label;
        EXPECT_EQ(store.PathRank[1], c.R) << label;
        // A point is stored whatever corrections were made, and no error box appears.
        EXPECT_EQ(store.PointCount[1], 1) << label;
        EXPECT_DOUBLE_EQ(store.PointCoefficient[1][1], c.q) << label;
        EXPECT_TRUE(errors().isEmpty()) << label;
    }
}

// "9" and "90" both read as 0.9, so the second replaces the first. The 0.5 added later sits at
// index 1, ahead of 0.9.
TEST_F(WorkWindowTest, SameQuotientReplacesThePoint)
{
    makeNetwork(1, {{100, 100}, {400, 500}}, {{1, 2}});
    calculate(QStringLiteral("9"), QStringLiteral("50"), QStringLiteral("1"));
    calculate(QStringLiteral("90"), QStringLiteral("50"), QStringLiteral("1"));
    EXPECT_EQ(store.PointCount[1], 1);
    calculate(QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("1"));
    ASSERT_EQ(store.PointCount[1], 2);
    EXPECT_EQ(store.PointCoefficient[1][1], 0.5);
    EXPECT_EQ(store.PointCoefficient[1][2], 0.9);
}

// Rank 0 on a 3-station chain joins no pair within zero hops, so every count and percentage in
// StringGrid7 is 0 and no red curve leaves the chart's origin.
TEST_F(WorkWindowTest, RankZeroCountsNothingAndDrawsNoCurve)
{
    makeNetwork(1, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    // Coefficient "99999" keeps links practically always up, so the zero counts come from the rank
    // alone.
    calculate(QStringLiteral("99999"), QStringLiteral("20"), QStringLiteral("0"));
    EXPECT_TRUE(messages().isEmpty());
    const TextGrid &counts = work<StringGrid>("StringGrid7")->grid();
    EXPECT_EQ(counts.cell(0, 0), "Rang");
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(counts.cell(1, r), "0") << r;
        EXPECT_EQ(counts.cell(2, r), "0") << r;
    }
    // The frame closes right after "Цвета: Ранг =" and no curve leaves the origin.
    const QImage chart = work<TransparentImage>("Image11")->picture();
    // Pixel (175, 14) is red and (190, 14) is not, which places the legend frame's end between
    // them when only rank 1's colour is named.
    EXPECT_EQ(chart.pixelColor(175, 14), QColor(255, 0, 0));
    EXPECT_NE(chart.pixelColor(190, 14), QColor(255, 0, 0));
    EXPECT_NE(chart.pixelColor(176, 215), QColor(255, 0, 0));
    // A 4x20 block just right of and above the origin (25, 220), where every curve begins, must
    // hold no red.
    for (int x = 26; x < 30; ++x)
        for (int y = 200; y < 220; ++y)
            EXPECT_NE(chart.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

TEST_F(WorkWindowTest, CalculationFillsTablesAndDrawsTheCurve)
{
    // A chain 1-2-3 whose links always work: rank 1 counts 4, rank 2 counts 6.
    makeNetwork(1, {{100, 100}, {400, 100}, {400, 500}}, {{1, 2}, {2, 3}});
    // Rank 2 with 30 trials makes the table show figures for both ranks 1 and 2.
    calculate(QStringLiteral("99999"), QStringLiteral("30"), QStringLiteral("2"));
    EXPECT_TRUE(messages().isEmpty());

    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "38"); // 300 px * 0.127
    // "-1" marks a pair with no direct link in the distance grid, here stations 1 and 3.
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 3), "-1");
    EXPECT_EQ(work<StringGrid>("StringGrid3")->grid().cell(2, 3), "1");
    // The link table pads lengths with three spaces, so the same 38 shows as "   38".
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(1, 2), "   38");
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(2, 1), "1");
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(3, 1), "   ---");
    EXPECT_EQ(work<StringGrid>("StringGrid5")->grid().cell(1, 2), "1");
    EXPECT_EQ(work<StringGrid>("StringGrid6")->grid().cell(1, 3), "1");
    // Rank 1 reaches 4 ordered pairs (1-2, 2-1, 2-3, 3-2) out of 6, so the percent column shows
    // 67; rank 2 reaches all 6, shown as 100.
    EXPECT_EQ(work<StringGrid>("StringGrid7")->grid().cell(1, 1), "4");
    EXPECT_EQ(work<StringGrid>("StringGrid7")->grid().cell(2, 1), "67");
    EXPECT_EQ(work<StringGrid>("StringGrid7")->grid().cell(2, 2), "100");

    // Rank 1: from (25, 220) to (25 + 299, 220 - trunc(1.9 * 67)) = (324, 93).
    // Its pixels are red wherever rank 2's green line (to (324, 30)) does not cover them.
    const QImage chart = work<TransparentImage>("Image11")->picture();
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    // near accepts the colour anywhere in the 3x3 block around p, so a line drawn one pixel off
    // still matches.
    auto near = [&chart](QPoint p, const QColor &colour) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (chart.pixelColor(p + QPoint(dx, dy)) == colour)
                    return true;
        return false;
    };
    // At x offset 150 the red line rises 127 * 150 / 299 ≈ 64 px; at offset 200 it rises 127 * 200
    // / 299 ≈ 85 px.
    EXPECT_TRUE(near({25 + 150, 220 - 64}, red));
    EXPECT_TRUE(near({25 + 200, 220 - 85}, red));
    // The green rank-2 line rises 190 * 150 / 299 ≈ 95 px at the same offset.
    EXPECT_TRUE(near({25 + 150, 220 - 95}, green));
    // Only 30 px up lies well below the red line at that x, so any red found there would be a
    // stray mark.
    EXPECT_FALSE(near({25 + 150, 220 - 30}, red));
    // The legend names ranks 1 and 2; the frame ends at x = 175 + 30.
    EXPECT_EQ(chart.pixelColor(205, 14), red);
}

// Grabs the two-station link table as an image and samples each cell at its bottom-right corner to
// check the fill chosen for what the cell holds.
TEST_F(WorkWindowTest, LinkTableIsColouredByWhatEachCellHolds)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
    // grab() renders the widget offscreen, so the colours come from its own painting without a
    // shown window.
    const QImage image = work<StringGrid>("StringGrid4")->grab().toImage();
    auto fill = [&](int column, int row) {
        // The cell's bottom-right corner, away from its text.
        return image.pixelColor(
            work<StringGrid>("StringGrid4")->cellRect(column, row).bottomRight());
    };
    EXPECT_EQ(fill(1, 2), QColor(0x62, 0xFF, 0x62)); // length
    EXPECT_EQ(fill(2, 1), QColor(0x51, 0xFF, 0xFF)); // availability
    EXPECT_EQ(fill(7, 3), QColor(0x51, 0xFF, 0xFF)); // empty, above the diagonal
    EXPECT_EQ(fill(2, 2), QColor(0x80, 0x80, 0x80)); // diagonal
    EXPECT_EQ(fill(0, 4), QColor(0x9B, 0xFF, 0xC8)); // header
    EXPECT_EQ(fill(0, 0), QColor(0x9B, 0xFF, 0xC8));
    // Text is black, written from the cell's top-left corner.
    const QRect header = work<StringGrid>("StringGrid4")->cellRect(0, 1);
    bool black = false;
    // Scans the first 10 pixel columns of header cell (0, 1) and is satisfied by a single black
    // pixel.
    for (int x = header.left(); x < header.left() + 10; ++x)
        for (int y = header.top(); y < header.bottom(); ++y)
            black = black || image.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(black);
    // The diagonal hides its "   ---".
    const QRect diagonal = work<StringGrid>("StringGrid4")->cellRect(1, 1);
    // Every pixel of the diagonal cell must be the grey fill; ASSERT stops at the first miss
    // instead of reporting thousands of failures.
    for (int x = diagonal.left(); x <= diagonal.right(); ++x)
        for (int y = diagonal.top(); y <= diagonal.bottom(); ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(0x80, 0x80, 0x80));
}

// Clicks each matrix button in turn; each must set the Label2 title and leave only its own grid
// visible and enabled inside Panel3.
TEST_F(WorkWindowTest, MatrixButtonsSwitchTheVisibleGrid)
{
    const struct
    {
        QPushButton *button;
        QString title;
        StringGrid *grid;
    } cases[] = {
        {work<QPushButton>("Button5"), u"Матрица расстояний"_s, work<StringGrid>("StringGrid1")},
        {work<QPushButton>("Button6"), u"Матрица коэф-тов гот-ти"_s,
         work<StringGrid>("StringGrid3")},
        {work<QPushButton>("Button1"), u"Матрица испытаний"_s, work<StringGrid>("StringGrid5")},
        {work<QPushButton>("Button7"), u"Возведённая в ранг"_s, work<StringGrid>("StringGrid6")},
        {work<QPushButton>("Button8"), u"Кол-во связей"_s, work<StringGrid>("StringGrid7")},
        {work<QPushButton>("Button4"), u"Матрица смежности"_s, work<StringGrid>("StringGrid2")},
    };
    const QColor red(255, 0, 0);
    // Button4, the adjacency button, starts with red text, matching the adjacency grid shown at
    // start.
    EXPECT_EQ(work<QPushButton>("Button4")->palette().color(QPalette::ButtonText), red);
    // Button4 comes last in cases, so its first press follows all the others and its grey text is
    // checked after the loop.
    for (const auto &c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(work<QLabel>("Label2")->text(), c.title);
        for (StringGrid *grid :
             {work<StringGrid>("StringGrid1"), work<StringGrid>("StringGrid2"),
              work<StringGrid>("StringGrid3"), work<StringGrid>("StringGrid5"),
              work<StringGrid>("StringGrid6"), work<StringGrid>("StringGrid7")}) {
            // Visibility is judged relative to Panel3, so the window never needs to be shown.
            EXPECT_EQ(grid->isVisibleTo(work<QFrame>("Panel3")), grid == c.grid)
                << c.title.toStdString() << " " << grid->objectName().toStdString();
            EXPECT_EQ(grid->isEnabled(), grid == c.grid);
        }
    }
    // "Смежности" turns grey on its first press and stays so.
    EXPECT_EQ(work<QPushButton>("Button4")->palette().color(QPalette::ButtonText),
              QColor(0x80, 0x80, 0x80));
    // After Button5 is pressed, Button4 stays grey and Button5's text turns red.
    QTest::mouseClick(work<QPushButton>("Button5"), Qt::LeftButton);
    EXPECT_EQ(work<QPushButton>("Button4")->palette().color(QPalette::ButtonText),
              QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(work<QPushButton>("Button5")->palette().color(QPalette::ButtonText), red);
}

// Activating form4 refills the adjacency and distance grids from the current plan; after two
// stations are deleted, only the 3x3 data block is rewritten.
TEST_F(WorkWindowTest, ActivationRefillsAdjacencyAndDistance)
{
    // Five stations with links 1-2 and 4-5, so adjacency cell (4, 5) reads "1" before the shrink.
    makeNetwork(1, {{100, 100}, {400, 100}, {400, 300}, {100, 300}, {250, 200}}, {{1, 2}, {4, 5}});
    calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form4.get(), &activate);
    EXPECT_EQ(work<StringGrid>("StringGrid2")->grid().cell(4, 5), "1");
    // The network shrinks to 3 stations: old headers stay, data of the block only.
    deleteStation(store, 1, 5);
    deleteStation(store, 1, 4);
    QEvent other(QEvent::WindowActivate);
    // form5 gets its own activation between the two sent to form4, as switching windows would
    // cause.
    QApplication::sendEvent(form5.get(), &other);
    QApplication::sendEvent(form4.get(), &activate);
    const TextGrid &adjacency = work<StringGrid>("StringGrid2")->grid();
    EXPECT_EQ(adjacency.cell(2, 1), "1");
    // The 4-5 link is gone from the data, while adjacency header 5 and distance header 10 are left
    // in place.
    EXPECT_EQ(adjacency.cell(4, 5), "");
    EXPECT_EQ(adjacency.cell(5, 0), "5");
    // The 1-2 distance is still 300 px, shown as 38.
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(1, 2), "38");
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(4, 5), "");
    EXPECT_EQ(work<StringGrid>("StringGrid1")->grid().cell(10, 0), "10");
}

// Gives three experiments a point each. Pressing the editor button with experiment 2 current must
// clear only series 2, reset the data folder, switch the editor on with RadioButton1 checked, and
// mark the calculate button red with an icon.
TEST_F(WorkWindowTest, OpeningTheEditorClearsOnlyItsSeriesAndMarksTheButton)
{
    for (int e = 1; e <= 3; ++e)
        makeNetwork(e, {{100, 100}, {400, 100}}, {{1, 2}});
    for (int e = 1; e <= 3; ++e) {
        select(QStringLiteral("Опыт N%1").arg(e));
        calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
    }
    select(QStringLiteral("Опыт N2"));
    // A bad folder and the second radio button are set first, so the checks below show that the
    // press restores both.
    store.BaseFolder = "/nowhere";
    editor<QRadioButton>("RadioButton2")->setChecked(true);
    store.EditorMode = false;

    QTest::mouseClick(work<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(store.PointCount[2], 0);
    EXPECT_EQ(store.PointCount[3], 1);
    EXPECT_EQ(QDir(QString::fromStdString(store.BaseFolder)),
              QDir(QString::fromStdString(netrel::testing::dataDir())));
    EXPECT_TRUE(store.EditorMode);
    EXPECT_TRUE(editor<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_TRUE(form5->isVisible());
    EXPECT_TRUE(form5->isEnabled());
    EXPECT_EQ(form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N2)"));
    EXPECT_EQ(work<QPushButton>("BitBtn2")->palette().color(QPalette::ButtonText),
              QColor(255, 0, 0));
    // The icon is kept as an image to compare with the one after the next calculation.
    const QImage attention = work<QPushButton>("BitBtn2")->icon().pixmap(24, 24).toImage();
    EXPECT_FALSE(attention.isNull());

    // A calculation turns the button text back to black and changes its icon.
    calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_EQ(work<QPushButton>("BitBtn2")->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_NE(work<QPushButton>("BitBtn2")->icon().pixmap(24, 24).toImage(), attention);
    EXPECT_TRUE(errors().isEmpty());
}

// Points the data folder at an empty temporary directory so both pictures fail to load. Each gives
// one error box, yet the point is stored, the table is filled, the chart is left as before and the
// button text stays black.
TEST_F(WorkWindowTest, MissingPicturesAreReportedAndTheCalculationStillRuns)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    // QTemporaryDir removes the directory when it goes out of scope at the end of the test.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    store.BaseFolder = empty.path().toStdString();
    const QImage before = work<TransparentImage>("Image11")->picture();
    calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1"));
    // One box for the button's picture, one for the chart's background.
    ASSERT_EQ(errors().size(), 2);
    EXPECT_TRUE(errors()[0].contains(QStringLiteral("calc.bmp")));
    EXPECT_TRUE(errors()[1].contains(QStringLiteral("graphfon.bmp")));
    EXPECT_TRUE(store.Performed[1]);
    EXPECT_EQ(store.PointCount[1], 1);
    EXPECT_EQ(work<StringGrid>("StringGrid4")->grid().cell(1, 2), "   38");
    EXPECT_EQ(work<TransparentImage>("Image11")->picture(), before);
    EXPECT_EQ(work<QPushButton>("BitBtn2")->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
}

TEST_F(WorkWindowTest, FullSeriesRefusesANewCoefficient)
{
    makeNetwork(1, {{100, 100}, {400, 100}}, {{1, 2}});
    // Coefficients run from 0.001 to 0.100, so 0.5 is new and refused, while 0.05 is already
    // present as the 50th point.
    store.PointCount[1] = 100;
    for (int p = 1; p <= 100; ++p)
        store.PointCoefficient[1][p] = p / 1000.0;
    const ExperimentStore before = store;
    // The button's text colour is saved to show that the refusal leaves it alone.
    const QColor look = work<QPushButton>("BitBtn2")->palette().color(QPalette::ButtonText);
    // "000001" would become "5" (0.5) and 600 trials 250: nothing of it
    // happens, the fields and the button stay as they were.
    calculate(QStringLiteral("000001"), QStringLiteral("600"), QStringLiteral("1"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("В серии уже 100 точек")));
    EXPECT_TRUE(store == before);
    EXPECT_EQ(work<QLineEdit>("Edit1")->text(), QStringLiteral("000001"));
    EXPECT_EQ(work<QLineEdit>("Edit3")->text(), QStringLiteral("600"));
    EXPECT_EQ(work<QPushButton>("BitBtn2")->palette().color(QPalette::ButtonText), look);
    // A coefficient already in the series still replaces its point.
    calculate(QStringLiteral("05"), QStringLiteral("10"), QStringLiteral("1"));
    // Still only the first message: replacing 0.05 raises none.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(store.PointCount[1], 100);
    // Performed is set by the run that replaced the point.
    EXPECT_TRUE(store.Performed[1]);
}

// Calls refreshPlan directly, the same step the 100 ms timer drives, and checks that it draws the
// current experiment's lines. Experiment 2 was never given stations here, so its plan is empty.
TEST_F(WorkWindowTest, TimerDrawsThePlanOfTheCurrentExperiment)
{
    makeNetwork(1, {{100, 100}, {400, 300}}, {{1, 2}});
    form4->refreshPlan();
    EXPECT_FALSE(work<PlanView>("Panel1")->lines().empty());
    // Timer1 runs at 100 ms from construction, with no action by the test.
    EXPECT_EQ(work<QTimer>("Timer1")->interval(), 100);
    EXPECT_TRUE(work<QTimer>("Timer1")->isActive());
    select(QStringLiteral("Опыт N2"));
    form4->refreshPlan();
    EXPECT_TRUE(work<PlanView>("Panel1")->lines().empty());
}

} // namespace
} // namespace netrel::testing
