// The string grid: cell layout from widths and heights, header and data cell
// colours, text, and the per-cell draw hook, checked on the grabbed widget.
#include "ui/stringgrid.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <set>
#include <utility>

using namespace netrel;

namespace {

// Returns true as soon as any pixel in the rectangle is darker than grey level 100. QRect's
// right() and bottom() are inclusive, so the loops visit every pixel of the cell. The tests use it
// to tell whether a text was drawn there.
bool darkPixelIn(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                return true;
        }
    }
    return false;
}

// A one-pixel line comes before every cell and one more follows the last. Eleven columns of 20
// give 11·20 + 12 = 232, and eleven rows of 15 give 177. Cell (3, 2) starts at x = 1 + 3·21 = 64
// and y = 1 + 2·16 = 33.
TEST(StringGrid, CellRectanglesFollowWidthsAndHeights)
{
    struct Case
    {
        const char *name;
        std::vector<int> widths;
        int rowHeight;
        QSize content;
        int column;
        int row;
        QRect rect;
    };
    // The tables of the work window.
    const std::vector<Case> cases = {
        {"adjacency", std::vector<int>(11, 20), 15, {232, 177}, 3, 2, {64, 33, 20, 15}},
        {"distance", std::vector<int>(11, 25), 15, {287, 177}, 0, 0, {1, 1, 25, 15}},
        {"trial", std::vector<int>(11, 15), 15, {177, 177}, 10, 10, {161, 161, 15, 15}},
        {"links", std::vector<int>(11, 30), 15, {342, 177}, 10, 1, {311, 17, 30, 15}},
        {"counts", {50, 55, 97}, 15, {206, 177}, 2, 1, {108, 17, 97, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has eleven rows, so every height is 177 and only the widths vary. For counts
        // that is 50 + 55 + 97 + 4 lines = 206.
        StringGrid grid(static_cast<int>(c.widths.size()), 11);
        for (int column = 0; column < static_cast<int>(c.widths.size()); ++column)
            grid.setColumnWidth(column, c.widths[static_cast<std::size_t>(column)]);
        grid.setRowHeights(c.rowHeight);

        EXPECT_EQ(grid.contentSize(), c.content);
        EXPECT_EQ(grid.cellRect(c.column, c.row), c.rect);
        // A column equal to the column count, or a negative row, lies outside the grid and gives a
        // null rectangle.
        EXPECT_TRUE(grid.cellRect(static_cast<int>(c.widths.size()), 0).isNull());
        EXPECT_TRUE(grid.cellRect(0, -1).isNull());
    }
}

class PaintedGridTest : public ::testing::Test
{
protected:
    // Resizing to contentSize (232 × 177 here) makes the grabbed image hold exactly the cells and
    // their lines, so cellRect coordinates index it directly.
    PaintedGridTest() : grid(11, 11)
    {
        grid.setColumnWidths(20);
        grid.setRowHeights(15);
        grid.resize(grid.contentSize());
    }

    // Samples a single pixel at the cell's centre, away from its edges and text.
    QColor centre(const QImage &shot, int column, int row) const
    {
        return QColor(shot.pixel(grid.cellRect(column, row).center()));
    }

    StringGrid grid;
};

TEST_F(PaintedGridTest, HeaderCellsInHeaderColourDataCellsWhite)
{
    grid.setFixedColumns(1);
    grid.setFixedRows(1);

    const QImage shot = grid.grab().toImage();

    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(centre(shot, 0, i), StringGrid::headerColour()) << i;
        EXPECT_EQ(centre(shot, i, 0), StringGrid::headerColour()) << i;
    }
    EXPECT_EQ(centre(shot, 1, 1), StringGrid::cellColour());
    EXPECT_EQ(centre(shot, 10, 10), StringGrid::cellColour());
    // Lines between the cells and along the outer edge.
    EXPECT_EQ(QColor(shot.pixel(0, 0)), StringGrid::lineColour());
    // x = 21 lies between column 0, which covers pixels 1 to 20, and column 1, which starts at 22.
    EXPECT_EQ(QColor(shot.pixel(21, 8)), StringGrid::lineColour());
    // Raised edge of a header cell: light top-left, dark bottom-right.
    const QRect header = grid.cellRect(0, 3);
    // Only checks that the two corners differ, not which of them is lighter.
    EXPECT_NE(QColor(shot.pixel(header.topLeft())), QColor(shot.pixel(header.bottomRight())));
}

TEST_F(PaintedGridTest, WithoutFixedCellsEveryCellIsWhite)
{
    const QImage shot = grid.grab().toImage();
    EXPECT_EQ(centre(shot, 0, 0), StringGrid::cellColour());
    EXPECT_EQ(centre(shot, 0, 5), StringGrid::cellColour());
}

TEST_F(PaintedGridTest, ShowsTheTextGrid)
{
    TextGrid texts(11, 11);
    texts.setCell(0, 0, "АТС");
    texts.setCell(4, 7, "-1");
    grid.setGrid(texts);

    const QImage shot = grid.grab().toImage();

    EXPECT_EQ(grid.grid().cell(4, 7), "-1");
    EXPECT_TRUE(darkPixelIn(shot, grid.cellRect(0, 0)));
    EXPECT_TRUE(darkPixelIn(shot, grid.cellRect(4, 7)));
    EXPECT_FALSE(darkPixelIn(shot, grid.cellRect(5, 7)));

    // The grid can change its dimensions with its texts.
    grid.setGrid(TextGrid(3, 11));
    EXPECT_EQ(grid.columnCount(), 3);
    // The remaining columns keep their width of 20, so column 2 starts at x = 1 + 2·21 = 43.
    EXPECT_EQ(grid.cellRect(2, 0), QRect(43, 1, 20, 15));
}

TEST_F(PaintedGridTest, DrawHookRunsForEveryCellAfterTheGrid)
{
    grid.setFixedColumns(1);
    grid.setFixedRows(1);
    TextGrid texts(11, 11);
    texts.setCell(5, 2, "0,95");
    grid.setGrid(texts);
    // Collects each (column, row) the hook is called with. 121 entries means all 11 × 11 cells,
    // the fixed ones included.
    std::set<std::pair<int, int>> seen;
    bool rectsMatch = true;
    grid.setDrawCellHook([&](QPainter &painter, int column, int row, const QRect &rect) {
        seen.insert({column, row});
        rectsMatch = rectsMatch && rect == grid.cellRect(column, row);
        // Colour by position the way the link table does; a fill wider than
        // the cell must stay inside it.
        const QColor fill = row == column  ? QColor(0x80, 0x80, 0x80)
                            : row < column ? QColor(0x51, 0xFF, 0xFF)
                                           : QColor(0x62, 0xFF, 0x62);
        // The fill is grown by 5 pixels on every side, so the line-pixel check below shows that
        // the grid clips the hook's painting to the cell.
        painter.fillRect(rect.adjusted(-5, -5, 5, 5), fill);
    });

    const QImage shot = grid.grab().toImage();

    EXPECT_EQ(seen.size(), 121u);
    EXPECT_TRUE(rectsMatch);
    // The hook's fill covers the grid's own drawing, header cells included.
    EXPECT_EQ(centre(shot, 5, 2), QColor(0x51, 0xFF, 0xFF));
    EXPECT_FALSE(darkPixelIn(shot, grid.cellRect(5, 2)));
    EXPECT_EQ(centre(shot, 2, 5), QColor(0x62, 0xFF, 0x62));
    // (0, 3) is a header cell. Row 3 > column 0 selects green in place of the header colour.
    EXPECT_EQ(centre(shot, 0, 3), QColor(0x62, 0xFF, 0x62));
    EXPECT_EQ(centre(shot, 4, 4), QColor(0x80, 0x80, 0x80));
    // Grid lines are not painted over.
    EXPECT_EQ(QColor(shot.pixel(grid.cellRect(5, 2).right() + 1, grid.cellRect(5, 2).center().y())),
              StringGrid::lineColour());
}

TEST_F(PaintedGridTest, FailingHookDoesNotStopPainting)
{
    // The hook throws on every cell. The grab must still return, and the grid's own white fill of
    // (10, 10) must remain.
    grid.setDrawCellHook(
        [](QPainter &, int, int, const QRect &) { throw std::runtime_error("drawing failed"); });
    const QImage shot = grid.grab().toImage();
    EXPECT_EQ(centre(shot, 10, 10), StringGrid::cellColour());
}

} // namespace
