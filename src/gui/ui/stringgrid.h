#pragma once

#include "common/textgrid.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace netrel {

// A table of texts with fixed numbers of columns and rows, shown from a
// TextGrid. Cells are laid out from the top-left: a 1-pixel line, then each
// column's width followed by a 1-pixel line, likewise for rows, so a grid of
// 11 columns of 20 pixels is 1 + 11 * 21 = 232 pixels wide. Leading fixed
// rows and columns are header cells in the button-face colour with a raised
// edge; the other cells are white with black text. Nothing scrolls and
// nothing is editable; cells beyond the widget's edge are cut off.
// For the keyboard and a screen reader the grid is a table whose fixed rows
// and columns are its headers: Tab reaches it, the arrow keys move a current
// cell framed while the grid has the focus, and every change of the texts is
// told to the accessibility bus.
class StringGrid final : public QWidget
{
    Q_OBJECT

public:
    // Called after the grid's own drawing of each cell, clipped to the cell.
    using DrawCellHook =
        std::function<void(QPainter &painter, int column, int row, const QRect &rect)>;

    static constexpr int LineWidth = 1;
    static constexpr int TextMargin = 2;

    StringGrid(int columns, int rows, QWidget *parent = nullptr);

    int columnCount() const { return m_grid.columns(); }
    int rowCount() const { return m_grid.rows(); }

    void setColumnWidth(int column, int width);
    void setColumnWidths(int width);
    int columnWidth(int column) const;
    void setRowHeight(int row, int height);
    void setRowHeights(int height);
    int rowHeight(int row) const;

    void setFixedColumns(int count);
    void setFixedRows(int count);
    int fixedColumns() const { return m_fixedColumns; }
    int fixedRows() const { return m_fixedRows; }

    // Replaces the texts; a grid of other dimensions changes the table's
    // dimensions too (new columns and rows take the first one's size).
    void setGrid(const TextGrid &grid);
    const TextGrid &grid() const { return m_grid; }
    void setCell(int column, int row, std::string text);

    void setDrawCellHook(DrawCellHook hook);

    // The cell the arrow keys move, always one of the data cells (right of
    // and below the fixed ones); (-1, -1) when the grid has none.
    QPoint currentCell() const;
    void setCurrentCell(int column, int row);

    QRect cellRect(int column, int row) const;
    // The size that shows every cell.
    QSize contentSize() const;
    QSize sizeHint() const override;

    static QColor headerColour();
    static QColor cellColour();
    static QColor lineColour();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setTrackSize(std::vector<int> &sizes, int index, int size);
    void setTrackSizes(std::vector<int> &sizes, int size);
    void paintCell(QPainter &painter, int column, int row, const QRect &rect) const;
    void resizeTracks();
    void announceCurrentCell();
    void announceTexts(bool resized);

    TextGrid m_grid;
    std::vector<int> m_columnWidths;
    std::vector<int> m_rowHeights;
    int m_fixedColumns = 0;
    int m_fixedRows = 0;
    DrawCellHook m_hook;
    QPoint m_current{0, 0};
};

} // namespace netrel
