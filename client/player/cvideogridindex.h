#pragma once

// The position of a cell of the observer grid: its top-left row and column
// and the rows and columns it spans. Ordered by the position only, so two
// indexes with the same top-left corner are the same key of a map.
class CVideoGridIndex
{
public:
    CVideoGridIndex() = default;
    CVideoGridIndex(int row, int column, int rowCount, int columnCount)
        : row(row)
        , column(column)
        , rowCount(rowCount)
        , columnCount(columnCount)
    {
    }

    bool operator<(const CVideoGridIndex &other) const
    {
        return row != other.row ? row < other.row : column < other.column;
    }

    int row = 0;
    int column = 0;
    int rowCount = 1;
    int columnCount = 1;
};
