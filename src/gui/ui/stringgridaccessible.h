#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace netrel {

class StringGrid;

// A StringGrid as a screen reader meets it: a table whose fixed rows are
// the column headers and whose fixed columns are the row headers. Every cell
// of the grid, headers included, is a child in reading order (row by row);
// the table's rows and columns are the data cells'.
class StringGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit StringGridAccessible(StringGrid *grid);
    ~StringGridAccessible() override;

    StringGrid *grid() const;
    // The interface of the grid's cell (column, row), counted from the grid's
    // top-left corner, headers included; null outside the grid.
    QAccessibleInterface *gridCell(int column, int row) const;
    // The header cells above a grid column and left of a grid row.
    QList<QAccessibleInterface *> columnHeaders(int gridColumn) const;
    QList<QAccessibleInterface *> rowHeaders(int gridRow) const;

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    void forgetCells();

    // The cells made so far, by (column, row); Qt owns them once registered.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

// One cell of a StringGrid. A data cell is a table cell with its headers;
// a header cell is a column or row header and no more.
class StringGridCell final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    StringGridCell(StringGrid *grid, int column, int row);

    // QAccessibleInterface
    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

private:
    bool isHeader() const;
    StringGridAccessible *tableInterface() const;

    QPointer<StringGrid> m_grid;
    int m_column;
    int m_row;
};

} // namespace netrel
