#pragma once

#include <string>
#include <vector>

namespace netrel {

// A plain grid of cell texts addressed as (column, row) from 0, the way the
// work window's tables are filled. The grid widget only shows it.
class TextGrid
{
public:
    TextGrid(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    const std::string &cell(int column, int row) const;
    void setCell(int column, int row, std::string text);

private:
    std::size_t index(int column, int row) const;

    int m_columns;
    int m_rows;
    std::vector<std::string> m_cells;
};

} // namespace netrel
