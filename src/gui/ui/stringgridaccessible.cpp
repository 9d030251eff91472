/*
 * Presents a StringGrid to assistive technology as a table with one interface per cell.
 * StringGridAccessible makes cell interfaces on demand in gridCell, registers them with Qt and
 * caches their ids under a packed (column, row) key, so repeated questions about a cell get the
 * same object; a model reset or the table's destruction deletes them all. Grid coordinates count
 * from the top-left corner with headers, while the table interface's row and column numbers count
 * only data cells, shifted by the grid's fixed rows and columns. Each StringGridCell holds a
 * guarded pointer to its grid and reads its text, position and state from it on every call.
 */
#include "ui/stringgridaccessible.h"

#include "ui/stringgrid.h"

#include <QStringList>

namespace netrel {

namespace {

quint64 cellKey(int column, int row)
{
    // Column in the high 32 bits and row in the low ones, so (2, 3) gives 0x0000000200000003;
    // indexOfChild splits the key back. Callers pass only non-negative in-grid values.
    return (static_cast<quint64>(static_cast<quint32>(column)) << 32) | static_cast<quint32>(row);
}

bool inGrid(const StringGrid &grid, int column, int row)
{
    return column >= 0 && column < grid.columnCount() && row >= 0 && row < grid.rowCount();
}

// The texts of the header cells of one column (or row), top to bottom.
QString joinedTexts(const QList<QAccessibleInterface *> &cells)
{
    // Empty header texts are skipped so they add no stray blanks: "Net", "" and "kbit" give "Net
    // kbit".
    QStringList texts;
    for (const QAccessibleInterface *cell : cells)
        if (const QString text = cell->text(QAccessible::Name); !text.isEmpty())
            texts << text;
    return texts.join(QLatin1Char(' '));
}

} // namespace

// --- The table ---------------------------------------------------------------

StringGridAccessible::StringGridAccessible(StringGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{}

StringGridAccessible::~StringGridAccessible()
{
    // The registered cells are deleted with the table so that none outlives it.
    forgetCells();
}

void StringGridAccessible::forgetCells()
{
    // Each id is released through Qt, which owns registered interfaces; the cleared hash lets
    // gridCell make fresh cells afterwards.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

StringGrid *StringGridAccessible::grid() const
{
    return static_cast<StringGrid *>(widget());
}

QAccessibleInterface *StringGridAccessible::gridCell(int column, int row) const
{
    // Checked first, so keys are only ever made from in-grid coordinates.
    if (!inGrid(*grid(), column, row))
        return nullptr;
    const quint64 key = cellKey(column, row);
    // A cached id whose interface Qt has already deleted yields null, and a new cell then replaces
    // the entry.
    if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
        if (QAccessibleInterface *cell = QAccessible::accessibleInterface(*found))
            return cell;
    auto *cell = new StringGridCell(grid(), column, row);
    // Registering hands the cell to Qt and gives the id kept in the cache; the method stays const
    // because m_cells is mutable.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void *StringGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the table interface is added here; every other type goes to QAccessibleWidget.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

int StringGridAccessible::childCount() const
{
    // Every grid cell, headers included, is a child: 4 columns by 3 rows give 12.
    return grid()->columnCount() * grid()->rowCount();
}

QAccessibleInterface *StringGridAccessible::child(int index) const
{
    const int columns = grid()->columnCount();
    // The columns == 0 test guards the division below.
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    // Children are in row-major order: with 4 columns, index 9 is column 1, row 2.
    return gridCell(index % columns, index / columns);
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // A cell can be a child only once it has been handed out, so the cache alone is searched, one
    // entry at a time.
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) != child)
            continue;
        const auto column = static_cast<int>(it.key() >> 32);
        const auto row = static_cast<int>(it.key() & 0xFFFFFFFFu);
        // The inverse of child(): column 1, row 2 with 4 columns gives 9. A cached cell left
        // outside after the grid shrank gives -1.
        return inGrid(*grid(), column, row) ? row * grid()->columnCount() + column : -1;
    }
    return -1;
}

QAccessibleInterface *StringGridAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates; a point on a grid line or past the last cell finds no cell
    // and gives null.
    const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
    for (int row = 0; row < grid()->rowCount(); ++row)
        for (int column = 0; column < grid()->columnCount(); ++column)
            if (grid()->cellRect(column, row).contains(at))
                return gridCell(column, row);
    return nullptr;
}

QAccessibleInterface *StringGridAccessible::focusChild() const
{
    // Only a focused grid has a focus child, and a grid without data cells gives null because
    // gridCell rejects (-1, -1).
    if (!grid()->hasFocus())
        return nullptr;
    const QPoint current = grid()->currentCell();
    return gridCell(current.x(), current.y());
}

QAccessibleInterface *StringGridAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface *StringGridAccessible::summary() const
{
    return nullptr;
}

QAccessibleInterface *StringGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Table coordinates count only data cells, so they are shifted past the headers: with 1 fixed
    // column and 1 fixed row, cellAt(0, 0) is grid cell (1, 1). The arguments come row first,
    // while gridCell takes the column first.
    return gridCell(column + grid()->fixedColumns(), row + grid()->fixedRows());
}

// The current cell is the selection while the grid has the focus.
int StringGridAccessible::selectedCellCount() const
{
    // 0 or 1, counted from selectedCells.
    return selectedCells().size();
}

QList<QAccessibleInterface *> StringGridAccessible::selectedCells() const
{
    if (QAccessibleInterface *cell = focusChild())
        return {cell};
    return {};
}

QList<QAccessibleInterface *> StringGridAccessible::columnHeaders(int gridColumn) const
{
    QList<QAccessibleInterface *> headers;
    // The cell of every fixed row in that grid column, top to bottom.
    for (int row = 0; row < grid()->fixedRows(); ++row)
        if (QAccessibleInterface *cell = gridCell(gridColumn, row))
            headers << cell;
    return headers;
}

QList<QAccessibleInterface *> StringGridAccessible::rowHeaders(int gridRow) const
{
    QList<QAccessibleInterface *> headers;
    for (int column = 0; column < grid()->fixedColumns(); ++column)
        if (QAccessibleInterface *cell = gridCell(column, gridRow))
            headers << cell;
    return headers;
}

QString StringGridAccessible::columnDescription(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    // A data column is described by its header texts joined with spaces, after the column is
    // shifted past the fixed ones.
    return joinedTexts(columnHeaders(column + grid()->fixedColumns()));
}

QString StringGridAccessible::rowDescription(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return joinedTexts(rowHeaders(row + grid()->fixedRows()));
}

int StringGridAccessible::selectedColumnCount() const
{
    return 0;
}

int StringGridAccessible::selectedRowCount() const
{
    return 0;
}

int StringGridAccessible::columnCount() const
{
    // Only data columns count: 5 columns with 1 fixed give 4.
    return grid()->columnCount() - grid()->fixedColumns();
}

int StringGridAccessible::rowCount() const
{
    return grid()->rowCount() - grid()->fixedRows();
}

QList<int> StringGridAccessible::selectedColumns() const
{
    return {};
}

QList<int> StringGridAccessible::selectedRows() const
{
    return {};
}

bool StringGridAccessible::isColumnSelected(int) const
{
    return false;
}

bool StringGridAccessible::isRowSelected(int) const
{
    return false;
}

// Whole rows and columns are never selected: the grid has one current cell.
bool StringGridAccessible::selectRow(int)
{
    return false;
}

bool StringGridAccessible::selectColumn(int)
{
    return false;
}

bool StringGridAccessible::unselectRow(int)
{
    return false;
}

bool StringGridAccessible::unselectColumn(int)
{
    return false;
}

void StringGridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Cells read their texts as they are asked; only a grid of other
    // dimensions makes the ones handed out stale.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        forgetCells();
}

// --- One cell ----------------------------------------------------------------

StringGridCell::StringGridCell(StringGrid *grid, int column, int row)
    : m_grid(grid), m_column(column), m_row(row)
{}

bool StringGridCell::isValid() const
{
    // m_grid is guarded and turns null once the grid is destroyed; a cell also turns invalid when
    // the grid shrinks past it, and the queries that check isValid then return empty values.
    return m_grid != nullptr && inGrid(*m_grid, m_column, m_row);
}

QObject *StringGridCell::object() const
{
    // A cell has no QObject of its own; it is reached through its table.
    return nullptr;
}

QWindow *StringGridCell::window() const
{
    QAccessibleInterface *table = parent();
    // The window is the table's, so a cell whose grid is gone has none.
    return table != nullptr ? table->window() : nullptr;
}

StringGridAccessible *StringGridCell::tableInterface() const
{
    if (m_grid == nullptr)
        return nullptr;
    // queryAccessibleInterface finds or creates the grid's interface; the cast gives null if that
    // interface is of another type.
    return dynamic_cast<StringGridAccessible *>(QAccessible::queryAccessibleInterface(m_grid));
}

QAccessibleInterface *StringGridCell::parent() const
{
    return tableInterface();
}

QAccessibleInterface *StringGridCell::child(int) const
{
    return nullptr;
}

int StringGridCell::childCount() const
{
    return 0;
}

int StringGridCell::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *StringGridCell::childAt(int, int) const
{
    return nullptr;
}

QString StringGridCell::text(QAccessible::Text t) const
{
    // Only the Name text exists; a cell holding "  12" is read as "12".
    if (t != QAccessible::Name || !isValid())
        return {};
    // The fill routines pad numbers with blanks to line them up.
    return QString::fromStdString(m_grid->grid().cell(m_column, m_row)).trimmed();
}

void StringGridCell::setText(QAccessible::Text, const QString &)
{
    // Nothing in the grid is editable.
}

QRect StringGridCell::rect() const
{
    if (!isValid())
        return {};
    // cellRect is in grid coordinates, and mapping its corner gives screen coordinates: a cell at
    // (22, 1) in a grid whose corner is at (100, 200) on screen is reported at (122, 201).
    const QRect cell = m_grid->cellRect(m_column, m_row);
    return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
}

bool StringGridCell::isHeader() const
{
    return m_column < m_grid->fixedColumns() || m_row < m_grid->fixedRows();
}

QAccessible::Role StringGridCell::role() const
{
    if (!isValid())
        return QAccessible::Cell;
    // Fixed rows are checked first, so a corner cell lying in both a fixed row and a fixed column
    // is a column header.
    if (m_row < m_grid->fixedRows())
        return QAccessible::ColumnHeader;
    if (m_column < m_grid->fixedColumns())
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QAccessible::State StringGridCell::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    // Every cell is read-only, and its visibility and enabling follow the whole grid.
    state.readOnly = true;
    state.invisible = !m_grid->isVisible();
    state.disabled = !m_grid->isEnabled();
    // Only data cells can take the focus or the selection, and both follow isSelected, matching
    // the events announceCurrentCell sends.
    if (!isHeader()) {
        state.focusable = true;
        state.selectable = true;
        state.focused = isSelected();
        state.selected = isSelected();
    }
    return state;
}

void *StringGridCell::interface_cast(QAccessible::InterfaceType type)
{
    // Only valid data cells act as table cells; header cells and stale cells offer no table cell
    // interface.
    if (type == QAccessible::TableCellInterface && isValid() && !isHeader())
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

bool StringGridCell::isSelected() const
{
    // True only for the current cell of a focused grid.
    return isValid() && m_grid->hasFocus() && m_grid->currentCell() == QPoint(m_column, m_row);
}

QList<QAccessibleInterface *> StringGridCell::columnHeaderCells() const
{
    StringGridAccessible *table = tableInterface();
    // The headers come from the table, so they are the same cached objects the table hands out.
    return table != nullptr && isValid() ? table->columnHeaders(m_column)
                                         : QList<QAccessibleInterface *>();
}

QList<QAccessibleInterface *> StringGridCell::rowHeaderCells() const
{
    StringGridAccessible *table = tableInterface();
    return table != nullptr && isValid() ? table->rowHeaders(m_row)
                                         : QList<QAccessibleInterface *>();
}

int StringGridCell::columnIndex() const
{
    // Counted past the fixed columns: grid column 3 with 1 fixed column is table column 2.
    return isValid() ? m_column - m_grid->fixedColumns() : -1;
}

int StringGridCell::rowIndex() const
{
    return isValid() ? m_row - m_grid->fixedRows() : -1;
}

int StringGridCell::columnExtent() const
{
    // No cell spans more than one column or row.
    return 1;
}

int StringGridCell::rowExtent() const
{
    return 1;
}

QAccessibleInterface *StringGridCell::table() const
{
    return tableInterface();
}

} // namespace netrel
