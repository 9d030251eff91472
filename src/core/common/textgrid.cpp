/*
 * Keeps cell texts in one row-major vector, so cell (column, row) sits at row * columns + column.
 * Bounds are checked only by assert, which release builds leave out.
 */
#include "common/textgrid.h"

#include <cassert>

namespace netrel {

TextGrid::TextGrid(int columns, int rows)
    : m_columns(columns), m_rows(rows),
      m_cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
{}

std::size_t TextGrid::index(int column, int row) const
{
    assert(column >= 0 && column < m_columns && row >= 0 && row < m_rows);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
           static_cast<std::size_t>(column);
}

const std::string &TextGrid::cell(int column, int row) const
{
    return m_cells[index(column, row)];
}

void TextGrid::setCell(int column, int row, std::string text)
{
    m_cells[index(column, row)] = std::move(text);
}

} // namespace netrel
