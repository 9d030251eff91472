// The string grid as a screen reader reads it: a table whose fixed rows and
// columns are its headers, every cell's text, the keyboard's current cell
// and the notices of changed texts.
#include "ui/stringgrid.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

using namespace netrel;

namespace {

QString cellText(const TextGrid &grid, int column, int row)
{
    return QString::fromStdString(grid.cell(column, row)).trimmed();
}

// A grid of texts that name their own place, padded the way the fill
// routines pad numbers.
TextGrid placeGrid(int columns, int rows, const std::string &tag)
{
    TextGrid grid(columns, rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.setCell(c, r, "  " + tag + std::to_string(c) + ":" + std::to_string(r));
    return grid;
}

// Everything the table interface says about the grid, checked against the
// TextGrid it shows.
void expectTableShows(StringGrid &grid)
{
    const TextGrid &texts = grid.grid();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    const int fixedColumns = grid.fixedColumns();
    const int fixedRows = grid.fixedRows();
    ASSERT_EQ(cells->columnCount(), texts.columns() - fixedColumns);
    ASSERT_EQ(cells->rowCount(), texts.rows() - fixedRows);
    EXPECT_EQ(table->childCount(), texts.columns() * texts.rows());
    EXPECT_EQ(cells->cellAt(cells->rowCount(), 0), nullptr);
    EXPECT_EQ(cells->cellAt(0, cells->columnCount()), nullptr);

    for (int row = 0; row < cells->rowCount(); ++row) {
        for (int column = 0; column < cells->columnCount(); ++column) {
            SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
            QAccessibleInterface *cell = cells->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name),
                      cellText(texts, column + fixedColumns, row + fixedRows));
            EXPECT_EQ(cell->parent(), table);
            EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->columnIndex(), column);
            EXPECT_EQ(place->rowIndex(), row);

            const QList<QAccessibleInterface *> above = place->columnHeaderCells();
            ASSERT_EQ(above.size(), fixedRows);
            QStringList aboveTexts;
            for (int h = 0; h < fixedRows; ++h) {
                EXPECT_EQ(above[h]->role(), QAccessible::ColumnHeader);
                // A header is read, never reached or chosen as a data cell.
                EXPECT_FALSE(above[h]->state().focusable);
                EXPECT_EQ(above[h]->tableCellInterface(), nullptr);
                EXPECT_EQ(above[h]->text(QAccessible::Name),
                          cellText(texts, column + fixedColumns, h));
                aboveTexts << cellText(texts, column + fixedColumns, h);
            }
            EXPECT_EQ(cells->columnDescription(column), aboveTexts.join(QLatin1Char(' ')));

            const QList<QAccessibleInterface *> left = place->rowHeaderCells();
            ASSERT_EQ(left.size(), fixedColumns);
            QStringList leftTexts;
            for (int h = 0; h < fixedColumns; ++h) {
                EXPECT_EQ(left[h]->role(), QAccessible::RowHeader);
                // A header is read, never reached or chosen as a data cell.
                EXPECT_FALSE(left[h]->state().focusable);
                EXPECT_EQ(left[h]->tableCellInterface(), nullptr);
                EXPECT_EQ(left[h]->text(QAccessible::Name), cellText(texts, h, row + fixedRows));
                leftTexts << cellText(texts, h, row + fixedRows);
            }
            EXPECT_EQ(cells->rowDescription(row), leftTexts.join(QLatin1Char(' ')));
        }
    }
}

TEST(StringGridAccessible, TheTableReadsTheTextsWithTheFixedCellsAsHeaders)
{
    struct Case
    {
        int columns;
        int rows;
        int fixedColumns;
        int fixedRows;
    };
    // The work window's matrices (one fixed row and column), its count
    // table, a grid with no headers and one with two header rows.
    for (const Case &c : {Case{11, 11, 1, 1}, Case{3, 11, 1, 1}, Case{4, 3, 0, 0}, Case{5, 4, 1, 2},
                          Case{2, 2, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " fixed " << c.fixedColumns
                                        << "," << c.fixedRows);
        StringGrid grid(c.columns, c.rows);
        grid.setFixedColumns(c.fixedColumns);
        grid.setFixedRows(c.fixedRows);
        grid.setGrid(placeGrid(c.columns, c.rows, "a"));
        expectTableShows(grid);
    }
}

TEST(StringGridAccessible, TheTableFollowsNewTextsAndNewDimensions)
{
    StringGrid grid(4, 4);
    grid.setFixedColumns(1);
    grid.setFixedRows(1);
    grid.setGrid(placeGrid(4, 4, "a"));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
    // Interfaces handed out before a change read the texts after it.
    QAccessibleInterface *kept = table->tableInterface()->cellAt(1, 2);
    QAccessibleInterface *header = kept->tableCellInterface()->columnHeaderCells().front();

    grid.setCell(3, 2, "changed");
    grid.setCell(3, 0, "  head");
    EXPECT_EQ(kept->text(QAccessible::Name), QStringLiteral("changed"));
    EXPECT_EQ(header->text(QAccessible::Name), QStringLiteral("head"));
    expectTableShows(grid);

    grid.setGrid(placeGrid(3, 6, "b"));
    expectTableShows(grid);
    grid.setGrid(placeGrid(2, 2, "c"));
    expectTableShows(grid);
    // A cell that is gone reads nothing rather than another's text.
    EXPECT_TRUE(kept->text(QAccessible::Name).isEmpty());
}

class FocusedGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        grid = new StringGrid(4, 3, &window);
        grid->setFixedColumns(1);
        grid->setFixedRows(1);
        grid->setGrid(placeGrid(4, 3, "a"));
        grid->setColumnWidths(40);
        grid->setRowHeights(20);
        grid->resize(grid->contentSize());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    StringGrid *grid = nullptr;
};

TEST_F(FocusedGrid, TabReachesTheGridAndArrowsMoveTheCurrentCellWithinTheData)
{
    EXPECT_TRUE(grid->focusPolicy() & Qt::TabFocus);
    // A click takes no focus: the mouse does what it did.
    EXPECT_FALSE(grid->focusPolicy() & Qt::ClickFocus);
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->currentCell(), QPoint(1, 1));

    struct Step
    {
        Qt::Key key;
        QPoint current;
    };
    // Never onto a header, never off the grid.
    for (const Step &step :
         {Step{Qt::Key_Left, {1, 1}}, Step{Qt::Key_Up, {1, 1}}, Step{Qt::Key_Right, {2, 1}},
          Step{Qt::Key_Down, {2, 2}}, Step{Qt::Key_Down, {2, 2}}, Step{Qt::Key_End, {3, 2}},
          Step{Qt::Key_Right, {3, 2}}, Step{Qt::Key_Home, {1, 2}}}) {
        QTest::keyClick(grid, step.key);
        EXPECT_EQ(grid->currentCell(), step.current) << step.key;
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        QAccessibleInterface *focused = table->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused,
                  table->tableInterface()->cellAt(step.current.y() - 1, step.current.x() - 1));
        EXPECT_TRUE(focused->state().focused);
        EXPECT_EQ(table->tableInterface()->selectedCells(), QList{focused});
    }
}

TEST_F(FocusedGrid, TheCurrentCellStaysInTheDataWhenTheGridShrinks)
{
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_End);
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->currentCell(), QPoint(3, 2));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);

    struct Case
    {
        int columns;
        int rows;
        QPoint current; // (-1, -1): no data cell left
    };
    // The fixed column and row stay; the last data cell holds the current one.
    for (const Case &c :
         {Case{3, 3, {2, 2}}, Case{2, 2, {1, 1}}, Case{1, 2, {-1, -1}}, Case{3, 1, {-1, -1}}}) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
        grid->setGrid(placeGrid(c.columns, c.rows, "s"));
        EXPECT_EQ(grid->currentCell(), c.current);
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(grid->currentCell(), c.current);
        if (c.current.x() < 0) {
            EXPECT_EQ(table->focusChild(), nullptr);
        } else {
            ASSERT_NE(table->focusChild(), nullptr);
            EXPECT_EQ(table->focusChild(),
                      table->tableInterface()->cellAt(c.current.y() - 1, c.current.x() - 1));
        }
    }
}

TEST_F(FocusedGrid, TheCurrentCellIsFramedOnlyWhileTheGridHasTheFocus)
{
    grid->clearFocus();
    ASSERT_FALSE(grid->hasFocus());
    const QImage before = grid->grab().toImage();
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    const QImage focused = grid->grab().toImage();
    // A dotted frame on the current cell's edge; nothing else changes.
    const QRect current = grid->cellRect(1, 1);
    const QRect inner = current.adjusted(1, 1, -1, -1);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != focused.pixel(x, y)) {
                EXPECT_TRUE(current.contains(x, y) && !inner.contains(x, y)) << x << "," << y;
                ++changed;
            }
    EXPECT_GT(changed, (current.width() + current.height()) / 2);
    grid->clearFocus();
    EXPECT_TRUE(grid->grab().toImage() == before);
}

} // namespace
