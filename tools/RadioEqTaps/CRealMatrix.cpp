/*
 * Keeps the values in one block, row after row, beside a table of pointers to the row starts. The
 * constructors and the assignment end in Link, which points that table into the object's own
 * block; copied pointers would lead into the other matrix.
 */
#include "RadioEqTaps/CRealMatrix.h"

#include <algorithm>

CRealMatrix::CRealMatrix(int rows, int cols)
    : m_rowCount(rows), m_colCount(cols),
      m_values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0)
{
    Link();
}

CRealMatrix::CRealMatrix(const CRealMatrix& other)
    : m_rowCount(other.m_rowCount), m_colCount(other.m_colCount), m_values(other.m_values)
{
    Link();
}

CRealMatrix& CRealMatrix::operator=(const CRealMatrix& other)
{
    if (this != &other) {
        m_rowCount = other.m_rowCount;
        m_colCount = other.m_colCount;
        m_values = other.m_values;
        // Assigning m_values may move its storage, so the pointers are rebuilt after it.
        Link();
    }
    return *this;
}

void CRealMatrix::CopyTo(double** target) const
{
    for (int r = 0; r < m_rowCount; ++r)
        std::copy_n(m_rows[static_cast<std::size_t>(r)], m_colCount, target[r]);
}

void CRealMatrix::Link()
{
    m_rows.resize(static_cast<std::size_t>(m_rowCount));
    for (int r = 0; r < m_rowCount; ++r)
        m_rows[static_cast<std::size_t>(r)] = m_values.data() + static_cast<std::size_t>(r) * m_colCount;
}
