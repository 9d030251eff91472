/*
 * Lays out, paints and walks a table of texts held in a TextGrid. Column widths and row heights
 * live in two vectors kept as long as the grid's columns and rows; trackStart turns them into
 * pixel positions for cellRect, which painting, single-cell repaints and the size hint all use.
 * Changes to the texts repaint and then notify the accessibility bus through announceTexts. The
 * current cell is clamped into the data area and is framed and announced only while the grid has
 * the focus.
 */
#include "ui/stringgrid.h"

#include "ui/accessibleinterface.h"
#include "ui/colour.h"
#include "ui/focusframe.h"
#include "ui/stringgridaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <exception>

namespace netrel {

namespace {

constexpr int DefaultColumnWidth = 64;
constexpr int DefaultRowHeight = 24;

bool inRange(int value, int count)
{
    return value >= 0 && value < count;
}

// The size of one column or row; 0 for one that does not exist.
int trackSize(const std::vector<int> &sizes, int index)
{
    return inRange(index, static_cast<int>(sizes.size())) ? sizes[static_cast<std::size_t>(index)]
                                                          : 0;
}

// Where track `index` begins: a line, then each earlier track and its line.
// The end of the last track plus its line for index == sizes.size().
int trackStart(const std::vector<int> &sizes, int index)
{
    // With widths {20, 30}, index 1 starts at 1 + 21 = 22 and index 2 at 22 + 31 = 53, the total
    // width; callers keep index within 0 to sizes.size().
    int start = StringGrid::LineWidth;
    for (int i = 0; i < index; ++i)
        start += sizes[static_cast<std::size_t>(i)] + StringGrid::LineWidth;
    return start;
}

} // namespace

// Negative counts become 0. The track vectors are sized from m_grid, which works because m_grid is
// declared before them in the class.
StringGrid::StringGrid(int columns, int rows, QWidget *parent)
    : QWidget(parent), m_grid(std::max(columns, 0), std::max(rows, 0)),
      m_columnWidths(static_cast<std::size_t>(m_grid.columns()), DefaultColumnWidth),
      m_rowHeights(static_cast<std::size_t>(m_grid.rows()), DefaultRowHeight)
{
    // Nothing is edited or selected; the keyboard only walks the cells, so
    // that a screen reader can read them. The mouse does nothing here, the
    // focus included.
    useAccessibleInterface<StringGrid, StringGridAccessible>();
    // Only Tab brings the focus here; a click does not.
    setFocusPolicy(Qt::TabFocus);
    // The grid promises to paint every pixel it is asked for, which paintEvent keeps by first
    // filling the whole area with the line colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StringGrid::setTrackSize(std::vector<int> &sizes, int index, int size)
{
    // An index outside the grid is ignored and a negative size becomes 0; a 0-size track keeps its
    // grid line, but its cells get an empty rect and are not painted.
    if (!inRange(index, static_cast<int>(sizes.size())))
        return;
    sizes[static_cast<std::size_t>(index)] = std::max(size, 0);
    // The size hint is built from the track sizes, so the layout is told it changed.
    updateGeometry();
    update();
}

void StringGrid::setTrackSizes(std::vector<int> &sizes, int size)
{
    std::fill(sizes.begin(), sizes.end(), std::max(size, 0));
    updateGeometry();
    update();
}

void StringGrid::setColumnWidth(int column, int width)
{
    setTrackSize(m_columnWidths, column, width);
}

void StringGrid::setColumnWidths(int width)
{
    setTrackSizes(m_columnWidths, width);
}

int StringGrid::columnWidth(int column) const
{
    return trackSize(m_columnWidths, column);
}

void StringGrid::setRowHeight(int row, int height)
{
    setTrackSize(m_rowHeights, row, height);
}

void StringGrid::setRowHeights(int height)
{
    setTrackSizes(m_rowHeights, height);
}

int StringGrid::rowHeight(int row) const
{
    return trackSize(m_rowHeights, row);
}

void StringGrid::setFixedColumns(int count)
{
    // Clamped to the grid: 3 fixed columns on a 2-column grid give 2, which leaves no data cells
    // and makes currentCell (-1, -1).
    m_fixedColumns = std::clamp(count, 0, columnCount());
    update();
}

void StringGrid::setFixedRows(int count)
{
    m_fixedRows = std::clamp(count, 0, rowCount());
    update();
}

void StringGrid::resizeTracks()
{
    // New tracks copy the first track's size, or the default when the grid had none: widths {40,
    // 64, 64} grown to 5 columns become {40, 64, 64, 40, 40}.
    const int columnFill = m_columnWidths.empty() ? DefaultColumnWidth : m_columnWidths.front();
    const int rowFill = m_rowHeights.empty() ? DefaultRowHeight : m_rowHeights.front();
    m_columnWidths.resize(static_cast<std::size_t>(m_grid.columns()), columnFill);
    m_rowHeights.resize(static_cast<std::size_t>(m_grid.rows()), rowFill);
    // The fixed counts shrink with the grid so they never exceed its dimensions.
    m_fixedColumns = std::min(m_fixedColumns, m_grid.columns());
    m_fixedRows = std::min(m_fixedRows, m_grid.rows());
}

void StringGrid::setGrid(const TextGrid &grid)
{
    // Only a change of dimensions touches the track vectors and the layout; a grid of the same
    // size just repaints.
    const bool resized = grid.columns() != m_grid.columns() || grid.rows() != m_grid.rows();
    m_grid = grid;
    if (resized) {
        // Tracks are resized before updateGeometry because the size hint reads them.
        resizeTracks();
        updateGeometry();
    }
    update();
    // A resize is sent as a model reset, which makes StringGridAccessible drop its cached cell
    // interfaces; a same-size change keeps them, since cells read their text when asked.
    announceTexts(resized);
}

void StringGrid::setCell(int column, int row, std::string text)
{
    // Cells outside the grid are ignored, and only the changed cell is repainted.
    if (!inRange(column, columnCount()) || !inRange(row, rowCount()))
        return;
    m_grid.setCell(column, row, std::move(text));
    update(cellRect(column, row));
    announceTexts(false);
}

// Qt drops the notices when no screen reader listens.
void StringGrid::announceTexts(bool resized)
{
    // Rows and columns are counted in the table's data coordinates, which leave out the fixed
    // ones: 5 rows with 1 fixed give a last row of 3. The max keeps both at 0 when there are no
    // data cells.
    QAccessibleTableModelChangeEvent change(
        this, resized ? QAccessibleTableModelChangeEvent::ModelReset
                      : QAccessibleTableModelChangeEvent::DataChanged);
    change.setFirstRow(0);
    change.setFirstColumn(0);
    change.setLastRow(std::max(0, rowCount() - m_fixedRows - 1));
    change.setLastColumn(std::max(0, columnCount() - m_fixedColumns - 1));
    QAccessible::updateAccessibility(&change);
    // The cell being read says its new text at once.
    if (hasFocus())
        announceCurrentCell();
}

QPoint StringGrid::currentCell() const
{
    // No data cell exists when the fixed rows or columns fill the whole grid, or when the grid is
    // empty.
    if (m_fixedColumns >= columnCount() || m_fixedRows >= rowCount())
        return QPoint(-1, -1);
    // The stored position is clamped on every call, so a grid that gains fixed columns or shrinks
    // still reports a data cell: with 1 fixed column and 1 fixed row, a stored (0, 0) reads as (1,
    // 1).
    return QPoint(std::clamp(m_current.x(), m_fixedColumns, columnCount() - 1),
                  std::clamp(m_current.y(), m_fixedRows, rowCount() - 1));
}

void StringGrid::setCurrentCell(int column, int row)
{
    const QPoint before = currentCell();
    // The request is clamped through currentCell and stored clamped, so m_current never keeps an
    // out-of-range value: Right on the last column asks for columnCount(), clamps back to the same
    // cell and returns with nothing repainted or announced.
    m_current = QPoint(column, row);
    const QPoint now = currentCell();
    m_current = now;
    if (now == before)
        return;
    // The frame and the announcement exist only with the focus, so an unfocused move just records
    // the cell; the old and the new cell are both repainted to move the frame.
    if (hasFocus()) {
        update(cellRect(before.x(), before.y()));
        update(cellRect(now.x(), now.y()));
        announceCurrentCell();
    }
}

void StringGrid::announceCurrentCell()
{
    const QPoint current = currentCell();
    // The cell comes from the grid's table interface, so the same cached cell object is announced
    // each time; nothing is sent when the grid has no data cell or its interface is of another
    // type.
    auto *table = dynamic_cast<StringGridAccessible *>(QAccessible::queryAccessibleInterface(this));
    QAccessibleInterface *cell =
        table != nullptr ? table->gridCell(current.x(), current.y()) : nullptr;
    if (cell == nullptr)
        return;
    // Sent as both a focus and a selection change, matching the cell's state, which reports the
    // current cell as focused and selected.
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    const QPoint current = currentCell();
    QPoint next = current;
    switch (event->key()) {
    case Qt::Key_Left:
        next.rx() -= 1;
        break;
    case Qt::Key_Right:
        next.rx() += 1;
        break;
    case Qt::Key_Up:
        next.ry() -= 1;
        break;
    case Qt::Key_Down:
        next.ry() += 1;
        break;
    case Qt::Key_Home:
        // Home goes to the first data column and End to the last column; the rows have no such
        // keys.
        next.rx() = m_fixedColumns;
        break;
    case Qt::Key_End:
        next.rx() = columnCount() - 1;
        break;
    default:
        // Every other key, Tab included, goes to the base class to be handled as usual.
        QWidget::keyPressEvent(event);
        return;
    }
    // Without a data cell the arrow keys are passed on rather than accepted.
    if (current.x() < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrentCell(next.x(), next.y());
    event->accept();
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // A full repaint draws the focus frame; the same repaint on focus out removes it.
    update();
    announceCurrentCell();
}

void StringGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void StringGrid::setDrawCellHook(DrawCellHook hook)
{
    // The whole grid repaints so every cell is drawn with the new hook.
    m_hook = std::move(hook);
    update();
}

QRect StringGrid::cellRect(int column, int row) const
{
    if (!inRange(column, columnCount()) || !inRange(row, rowCount()))
        return QRect();
    return QRect(trackStart(m_columnWidths, column), trackStart(m_rowHeights, row),
                 columnWidth(column), rowHeight(row));
}

QSize StringGrid::contentSize() const
{
    // The end of the last track plus its line: three rows of 24 pixels give 1 + 3 * 25 = 76 pixels
    // high.
    return QSize(trackStart(m_columnWidths, columnCount()), trackStart(m_rowHeights, rowCount()));
}

QSize StringGrid::sizeHint() const
{
    return contentSize();
}

QColor StringGrid::headerColour()
{
    return buttonFaceColour();
}
QColor StringGrid::cellColour()
{
    return QColor(255, 255, 255);
}
QColor StringGrid::lineColour()
{
    return QColor(128, 128, 128);
}

void StringGrid::paintCell(QPainter &painter, int column, int row, const QRect &rect) const
{
    // A cell in any fixed row or any fixed column is a header.
    const bool header = column < m_fixedColumns || row < m_fixedRows;
    painter.fillRect(rect, header ? headerColour() : cellColour());
    // A cell 1 pixel or less wide or high gets no edge, since the edge lines would cover all of
    // it.
    if (header && rect.width() > 1 && rect.height() > 1) {
        // Raised look: light edge top and left, dark edge bottom and right.
        painter.setPen(buttonHighlightColour());
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(buttonShadowColour());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    const std::string &text = m_grid.cell(column, row);
    if (!text.empty()) {
        painter.setPen(Qt::black);
        // Text starts TextMargin pixels in from the left edge, is centred vertically, and is cut
        // off at the cell by the caller's clip rect.
        painter.drawText(rect.adjusted(TextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(text));
    }
}

void StringGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Everything that is not a cell is a grid line.
    painter.fillRect(event->rect(), lineColour());
    bool hookFailed = false;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const QRect rect = cellRect(column, row);
            // Zero-size cells and those outside the repainted area are skipped.
            if (rect.isEmpty() || !rect.intersects(event->rect()))
                continue;
            // save and restore keep the clip and any pen, brush or transform the hook sets from
            // reaching the next cell.
            painter.save();
            painter.setClipRect(rect);
            paintCell(painter, column, row, rect);
            // The hook starts with a black pen and no brush unless it sets its own.
            if (m_hook && !hookFailed) {
                painter.setPen(Qt::black);
                painter.setBrush(Qt::NoBrush);
                try {
                    m_hook(painter, column, row, rect);
                } catch (const std::exception &error) {
                    // Painting cannot show a box; the cells keep the grid's own look.
                    qWarning("StringGrid: cell drawing failed: %s", error.what());
                    // After the hook throws, it is skipped for the rest of this paint event only;
                    // the next paint tries it again.
                    hookFailed = true;
                }
            }
            painter.restore();
        }
    }
    // The current cell, framed while the keyboard is here.
    if (hasFocus()) {
        // The frame is drawn last and outside every cell's clip, so it lies over the cell's text
        // and the hook's drawing.
        const QPoint current = currentCell();
        const QRect rect = cellRect(current.x(), current.y());
        if (!rect.isEmpty())
            paintDottedFocusFrame(painter, rect);
    }
}

} // namespace netrel
