/*
 * Serves as a map key that names a grid cell by row and column; the ordering makes a map run
 * through the grid row by row.
 */
#pragma once

// One cell of the motion detector grid, ordered by row, then by column.
class CVideoPlayerMeshIndex
{
public:
    CVideoPlayerMeshIndex(int row = 0, int column = 0)
        : m_row(row), m_column(column)
    {
    }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int column() const { return m_column; }
    void setColumn(int column) { m_column = column; }

    // The column decides just between equal rows, so (1, 9) comes before (2, 0). Two different
    // cells must not compare as equivalent, or a map would merge them.
    bool operator<(const CVideoPlayerMeshIndex &other) const
    {
        return m_row != other.m_row ? m_row < other.m_row : m_column < other.m_column;
    }
    bool operator>(const CVideoPlayerMeshIndex &other) const { return other < *this; }
    bool operator==(const CVideoPlayerMeshIndex &other) const
    {
        return m_row == other.m_row && m_column == other.m_column;
    }
    bool operator!=(const CVideoPlayerMeshIndex &other) const { return !(*this == other); }

private:
    int m_row;
    int m_column;
};
